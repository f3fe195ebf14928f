// clang-format off
// (This file is the page's host: most of it is JavaScript inside EM_ASM, which the C++
// formatter would break apart, "===" into "== =". It keeps the layout it is written in.)
#include "platform/app/BrowserHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/FramePacer.h"
#include "platform/app/PlayerSettings.h"
#include "platform/app/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/input/DomInput.h"
#include "platform/input/VirtualControls.h"
#include "platform/input/VirtualPad.h"
#include "platform/render/GuiDrawList.h"
#include "platform/render/Renderer.h"
#include "platform/world/World.h"


namespace platform {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr int kMouseFinger = 0;
// Touches are numbered from 1000 up so that none can share an id with the mouse, which acts as
// finger 0.
constexpr int kTouchFingerBase = 1000;

// One page event, kept until the next frame reads it: the page calls us between frames
// and the world must see its input at the start of one.
struct PageEvent {
    enum class Kind { Key, MouseDown, MouseUp, MouseMove, TouchDown, TouchMove, TouchUp, TouchCancel, Motion, Blur };
    Kind kind;
    // The page's own touch identifier; applyEvents() maps it to a finger number. Set for touch
    // events only.
    long id = 0;
    float x = 0.f, y = 0.f;  // CSS pixels from the canvas' top-left
    Key key = Key::A;
    bool down = false;
    Vec3 accel{0.f};
};

// Zones belong to the scene that registered them (as on the desktop).
struct SceneWatch final : EngineSystem {
    // Must be set before the system is added to the world, as sceneClearing() uses it unchecked.
    World* world = nullptr;
    void sceneClearing() override {
        if (auto* c = world->service<VirtualControls>()) c->clear();
    }
};

}  // namespace

struct BrowserHost::Page {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::vector<PageEvent> events;
    VirtualPad pad;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<VirtualControls> ownControls;
    std::unique_ptr<SceneWatch> sceneWatch;
    std::map<long, int> touchFingers;  // page touch id -> our finger
    long primaryTouch = -1;
    bool mouseDown = false;
    int drawW = 1, drawH = 1;
    double cssW = 1, cssH = 1;
    float renderScale = 1.f;  // of the 3D view, in the canvas' device pixels
    /// The page's safe-area insets (left, top, right, bottom) in CSS pixels, read when the
    /// canvas changes size (a turn of the phone changes both).
    double safe[4] = {0, 0, 0, 0};
    double lastFrame = 0;
    double lastPersistCheck = 0;
    std::string dataStamp;
    std::function<bool()> frame;
    std::function<int()> ended;
    long framesRun = 0;
    dom::PadReader padReader;
    dom::MotionSign motionSign;
    // The browser took the GPU away (phones do when apps are switched), or gave it back.
    bool contextLost = false;
    bool contextRestored = false;
    World* world = nullptr;
    std::string sceneShown;  // the scene the page was last told of
    FramePacer pacer;        // the frame-rate cap over the animation frames
    std::map<Key, std::string> printed;  // what the player's own presses printed
    std::vector<std::pair<std::string, std::string>> received;  // files the page was given
};

namespace {

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto* page = static_cast<BrowserHost::Page*>(user);
    Key k;
    if (!dom::keyFromCode(e->code, k)) return EM_FALSE;
    if (e->repeat) return EM_TRUE;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // What the layout prints on this place, for the labels (a shifted or combined press
    // prints something else).
    if (down && !e->shiftKey && !e->altKey && !e->ctrlKey && !e->metaKey && !dom::codeOf(k).empty())
        page->printed[k] = e->key;
    if (dom::togglesFullscreen(e->code, e->altKey, page->pad.bindings())) {
        // Only the press switches; the browser allows fullscreen only inside the handler
        // of a key or a click, which this is.
        if (!down) return EM_TRUE;
        EmscriptenFullscreenChangeEvent fs;
        if (emscripten_get_fullscreen_status(&fs) == EMSCRIPTEN_RESULT_SUCCESS && fs.isFullscreen)
            emscripten_exit_fullscreen();
        else
            emscripten_request_fullscreen(kCanvas, EM_TRUE);
        return EM_TRUE;
    }
    PageEvent ev{PageEvent::Kind::Key};
    ev.key = k;
    ev.down = down;
    page->events.push_back(ev);
    return EM_TRUE;  // the page must not scroll on arrows and space
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* page = static_cast<BrowserHost::Page*>(user);
    // The button field says nothing useful for a move, so only presses and releases are limited to
    // the main button.
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
    PageEvent ev{type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PageEvent::Kind::MouseDown
                 : type == EMSCRIPTEN_EVENT_MOUSEUP ? PageEvent::Kind::MouseUp
                                                    : PageEvent::Kind::MouseMove};
    ev.x = static_cast<float>(e->targetX);
    ev.y = static_cast<float>(e->targetY);
    page->events.push_back(ev);
    return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* page = static_cast<BrowserHost::Page*>(user);
    const PageEvent::Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART ? PageEvent::Kind::TouchDown
                                 : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PageEvent::Kind::TouchMove
                                 : type == EMSCRIPTEN_EVENT_TOUCHEND  ? PageEvent::Kind::TouchUp
                                                                      : PageEvent::Kind::TouchCancel;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list can also hold touches that did not change; queueing those would press or lift
        // the wrong fingers.
        if (!t.isChanged) continue;
        PageEvent ev{kind};
        ev.id = t.identifier;
        ev.x = static_cast<float>(t.targetX);
        ev.y = static_cast<float>(t.targetY);
        page->events.push_back(ev);
    }
    return EM_TRUE;  // no mouse events made up from touches, no scrolling or zoom
}

// How far the screen is turned from the device's natural orientation, in degrees
// counter-clockwise: 90 in the usual landscape. emscripten_get_orientation_status would
// give the position of the orientation's name in a list instead (-1 in today's browsers).
int screenAngle() {
    return EM_ASM_INT({
        const o = typeof screen !== "undefined" ? screen.orientation : null;
        if (o && typeof o.angle === "number") return o.angle;
        return typeof window.orientation === "number" ? window.orientation : 0;
    });
}

EM_BOOL onMotion(int, const EmscriptenDeviceMotionEvent* e, void* user) {
    auto* page = static_cast<BrowserHost::Page*>(user);
    // Not supportedFields: this emscripten reports it as 0 even with a full reading. A
    // missing axis arrives as NaN, which screenAcceleration turns away.
    PageEvent ev{PageEvent::Kind::Motion};
    const int angle = screenAngle();
    const Vec3 a = page->motionSign.correct(e->accelerationIncludingGravityX, e->accelerationIncludingGravityY,
                                            e->accelerationIncludingGravityZ);
    if (!dom::screenAcceleration(a.x, a.y, a.z, angle, ev.accel)) return EM_FALSE;
    page->events.push_back(ev);
    return EM_TRUE;
}

// Not queued: the angles go straight into motionSign, which onMotion() uses to correct later
// readings.
EM_BOOL onOrientation(int, const EmscriptenDeviceOrientationEvent* e, void* user) {
    static_cast<BrowserHost::Page*>(user)->motionSign.orientation(e->beta, e->gamma);
    return EM_FALSE;
}

// The host whose data a hidden page writes back (one game a page).
BrowserHost* gPageHost = nullptr;

// A phone that switches to another app hides the page, often without a blur first; a
// hidden page runs no frames, so what was saved goes to the browser's storage now.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    if (!e->hidden) return EM_FALSE;
    static_cast<BrowserHost::Page*>(user)->events.push_back(PageEvent{PageEvent::Kind::Blur});
    if (gPageHost) gPageHost->persistData(true);
    return EM_FALSE;
}

// The canvas' context is lost with everything the GPU held; accepting the loss (true:
// the event's default is prevented) lets the browser restore it later.
EM_BOOL onContextLost(int, const void*, void* user) {
    auto* page = static_cast<BrowserHost::Page*>(user);
    page->contextLost = true;
    page->contextRestored = false;
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void* user) {
    static_cast<BrowserHost::Page*>(user)->contextRestored = true;
    return EM_TRUE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* user) {
    static_cast<BrowserHost::Page*>(user)->events.push_back(PageEvent{PageEvent::Kind::Blur});
    return EM_FALSE;
}

double nowSeconds();

void pageFrame(void* user) {
    auto* page = static_cast<BrowserHost::Page*>(user);
    // The browser offers a frame at each repaint of the display; the cap skips some.
    if (!page->pacer.due(nowSeconds())) return;
    const bool more = page->frame();
    // Frames run so far, for the page: a measurement times them, a test waits on them.
    EM_ASM({ Module.corvaneFrame = $0; }, ++page->framesRun);
    // And the scene it runs, for a test to wait on.
    if (const SceneManager* scenes = page->world ? page->world->service<SceneManager>() : nullptr;
        scenes && scenes->sceneName() != page->sceneShown) {
        page->sceneShown = scenes->sceneName();
        EM_ASM({ Module.corvaneScene = UTF8ToString($0); }, page->sceneShown.c_str());
    }
    if (more) return;
    emscripten_cancel_main_loop();
    const int status = page->ended();
    logInfo("the game ended (exit status " + std::to_string(status) + ")");
    // The page (and a test driving it) sees the end and its status.
    EM_ASM({ Module.corvaneExit = $0; }, status);
}

double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

BrowserHost::BrowserHost() : page_(std::make_unique<Page>()) {}

BrowserHost::~BrowserHost() {
    if (gPageHost == this) gPageHost = nullptr;
    page_->renderer.reset();
    if (page_->context) emscripten_webgl_destroy_context(page_->context);
}

bool BrowserHost::open(const HostOptions& options, std::string& error) {
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 2;
    a.minorVersion = 0;
    a.depth = EM_TRUE;
    a.antialias = EM_FALSE;
    // The test and the screenshot button read the canvas after the frame was shown.
    a.preserveDrawingBuffer = EM_TRUE;
    page_->context = emscripten_webgl_create_context(kCanvas, &a);
    if (page_->context <= 0) {
        error = "this browser offers no WebGL 2 context";
        return false;
    }
    emscripten_webgl_make_context_current(page_->context);
    Page* p = page_.get();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, p, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, p, EM_TRUE, onKey);
    emscripten_set_mousedown_callback(kCanvas, p, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, p, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, p, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(kCanvas, p, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, p, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, p, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, p, EM_TRUE, onTouch);
    emscripten_set_devicemotion_callback(p, EM_TRUE, onMotion);
    emscripten_set_deviceorientation_callback(p, EM_TRUE, onOrientation);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, p, EM_TRUE, onBlur);
    emscripten_set_visibilitychange_callback(p, EM_TRUE, onVisibility);
    emscripten_set_webglcontextlost_callback(kCanvas, p, EM_TRUE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, p, EM_TRUE, onContextRestored);
    // A page being closed or left (also for the browser's back-forward cache) may get
    // no visibility change first.
    gPageHost = this;
    EM_ASM({ window.addEventListener("pagehide", function() { Module._corvane_page_hidden(); }); });
    page_->lastFrame = nowSeconds();
    // The page asks for fullscreen again at the visit's first gesture when the player
    // left the game in it (a browser goes fullscreen only from a gesture); and it reads the
    // keyboard's layout for the key labels where the browser tells it.
    EM_ASM({
        Module.corvaneFullscreenWanted = !!$0;
        if (navigator.keyboard && typeof navigator.keyboard.getLayoutMap === "function")
            navigator.keyboard.getLayoutMap().then(function(map) {
                var layout = {};
                map.forEach(function(printed, code) { layout[code] = printed; });
                Module.corvaneLayout = layout;
            }).catch(function() {});
    }, options.fullscreen ? 1 : 0);
    return true;
}

void BrowserHost::startRenderer(World& world) {
    page_->renderer = std::make_unique<Renderer>(world);
    if (!page_->renderer->ok()) {
        logError(page_->renderer->error());
        page_->renderer.reset();
    } else {
        world.addSystem(page_->renderer.get());
        world.setService<Renderer>(page_->renderer.get());
        page_->renderer->setRenderScale(page_->renderScale);
    }
}

void BrowserHost::stopRenderer(World& world) {
    if (!page_->renderer) return;
    world.removeSystem(page_->renderer.get());
    if (world.service<Renderer>() == page_->renderer.get()) world.setService<Renderer>(nullptr);
    page_->renderer.reset();
}

void BrowserHost::followContext(World& world) {
    if (page_->contextLost && page_->renderer) {
        // What the GPU held is gone: the renderer's names for it go too (a lost context
        // takes their deletion as a no-op). The meshes, textures and glyphs stay with the
        // game, and a mission in play pauses as it does when the page is left.
        logWarning("the WebGL context was lost: drawing stops until the browser restores it");
        stopRenderer(world);
        tellScripts(world, false);
    }
    if (page_->contextLost && page_->contextRestored) {
        page_->contextLost = page_->contextRestored = false;
        emscripten_webgl_make_context_current(page_->context);
        // The context's extensions are enabled afresh, as for a new one.
        EM_ASM({
            const c = GL.currentContext;
            if (c && typeof GL.initExtensions === "function") {
                c.initExtensionsDone = false;
                GL.initExtensions(c);
            }
        });
        startRenderer(world);
        if (page_->renderer) logInfo("the WebGL context is back: everything it held was built again");
    }
}

void BrowserHost::attach(World& world) {
    if (world_ == &world) return;
    detach();
    world_ = &world;
    page_->world = &world;
    if (!page_->contextLost) startRenderer(world);
    // A phone or tablet flies by touch until the player presses a key or a pad's button.
    if (world.input().inputKind() == InputKind::Unknown && EM_ASM_INT({ return navigator.maxTouchPoints > 0 ? 1 : 0; }))
        world.input().setInputKind(InputKind::Touch);
    if (!world.service<VirtualControls>()) {
        page_->ownControls = std::make_unique<VirtualControls>();
        world.setService<VirtualControls>(page_->ownControls.get());
    }
    page_->sceneWatch = std::make_unique<SceneWatch>();
    page_->sceneWatch->world = &world;
    world.addSystem(page_->sceneWatch.get());
}

void BrowserHost::detach() {
    if (!world_) return;
    page_->world = nullptr;
    stopRenderer(*world_);
    if (page_->sceneWatch) world_->removeSystem(page_->sceneWatch.get());
    if (page_->ownControls && world_->service<VirtualControls>() == page_->ownControls.get())
        world_->setService<VirtualControls>(nullptr);
    world_ = nullptr;
}

float BrowserHost::defaultRenderScale() const {
    // The frame time of the 3D view grows with its pixels; for a mid-range phone we
    // allow it about a million a frame at 60 frames a second (README, "The render scale
    // in the browser"): 1.5 device pixels per CSS pixel of a 915x412 landscape page, 0.85
    // million, where a 2.6 ratio would draw 2.6 million. A first start gets the scale
    // that caps the ratio there, in the settings page's steps of a tenth; the player may
    // raise it.
    constexpr double kPixelRatioCap = 1.5;
    const double ratio = EM_ASM_DOUBLE({ return window.devicePixelRatio || 1; });
    if (!(ratio > kPixelRatioCap)) return 1.f;
    const float scale = static_cast<float>(std::round(kPixelRatioCap / ratio * 10.0) / 10.0);
    return std::clamp(scale, PlayerSettings::kMinRenderScale, 1.f);
}

void BrowserHost::setDisplay(const DisplayOptions& d) {
    // The canvas keeps the device's pixels, so the interface stays sharp; the 3D view is
    // drawn at the render scale of them (a phone at ratio 2.6 and 50 % draws it at 1.3
    // pixels a CSS pixel). The page's frames follow the browser's animation frames.
    page_->renderScale = d.renderScale;
    if (page_->renderer) page_->renderer->setRenderScale(d.renderScale);
    if (d.frameCap != page_->pacer.cap()) page_->pacer.setCap(d.frameCap);
}

std::string BrowserHost::keyLabel(Key key) const {
    const std::string code = dom::codeOf(key);
    if (code.empty()) return keyName(key);
    auto it = page_->printed.find(key);
    if (it != page_->printed.end()) return dom::labelFromPrinted(key, it->second);
    char* text = reinterpret_cast<char*>(EM_ASM_INT({
        const l = Module.corvaneLayout;
        const p = l && typeof l[UTF8ToString($0)] === "string" ? l[UTF8ToString($0)] : "";
        const n = lengthBytesUTF8(p) + 1;
        const out = _malloc(n);
        stringToUTF8(p, out, n);
        return out;
    }, code.c_str()));
    const std::string printed = text ? text : "";
    free(text);
    return dom::labelFromPrinted(key, printed);
}

void BrowserHost::setFullscreen(bool on) {
    // From the display page's press: the page's gesture of a moment ago still allows it.
    EM_ASM({
        const c = document.getElementById("canvas");
        if ($0 && !document.fullscreenElement && c && c.requestFullscreen) c.requestFullscreen().catch(function() {});
        if (!$0 && document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function() {});
    }, on ? 1 : 0);
}

bool BrowserHost::fullscreen() const { return EM_ASM_INT({ return document.fullscreenElement ? 1 : 0; }) != 0; }

void BrowserHost::pickFile() {
    EM_ASM({ if (typeof Module.corvanePickFile === "function") Module.corvanePickFile(); });
}

void BrowserHost::receiveFile(const std::string& name, const std::string& bytes) {
    page_->received.emplace_back(name, bytes);
}

void BrowserHost::updateScreen(World& world) {
    // The canvas fills the page in CSS pixels; it draws in device pixels.
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    if (w != page_->drawW || h != page_->drawH) {
        emscripten_set_canvas_element_size(kCanvas, w, h);
        page_->drawW = w;
        page_->drawH = h;
        // The shell's hidden #safe-area element is padded by env(safe-area-inset-*).
        const char* sides[4] = {"paddingLeft", "paddingTop", "paddingRight", "paddingBottom"};
        for (int i = 0; i < 4; ++i)
            page_->safe[i] = std::max(0.0, EM_ASM_DOUBLE({
                var e = document.getElementById("safe-area");
                var v = e ? parseFloat(getComputedStyle(e)[UTF8ToString($0)]) : 0;
                return isFinite(v) ? v : 0;
            }, sides[i]));
    }
    page_->cssW = std::max(1.0, cssW);
    page_->cssH = std::max(1.0, cssH);
    Screen screen{w, h};
    const auto px = [&](double css) { return static_cast<float>(css * ratio); };
    screen.safeLeft = px(page_->safe[0]);
    screen.safeTop = px(page_->safe[1]);
    screen.safeRight = px(page_->safe[2]);
    screen.safeBottom = px(page_->safe[3]);
    screen.cssPixel = static_cast<float>(ratio);
    world.screen() = screen;
}

void BrowserHost::applyEvents(World& world) {
    Input& input = world.input();
    const float sx = static_cast<float>(page_->drawW / page_->cssW);
    const float sy = static_cast<float>(page_->drawH / page_->cssH);
    auto pos = [&](const PageEvent& e) { return Vec2(e.x * sx, static_cast<float>(page_->drawH) - e.y * sy); };
    std::vector<PageEvent> events;
    events.swap(page_->events);
    for (const PageEvent& e : events) {
        switch (e.kind) {
            case PageEvent::Kind::Key:
                input.keyEvent(e.key, e.down);
                page_->pad.keyEvent(e.key, e.down);
                if (e.down) input.setInputKind(InputKind::Keys);
                break;
            case PageEvent::Kind::MouseDown:
                input.pointerEvent(true, pos(e));
                input.fingerDown(kMouseFinger, pos(e));
                page_->mouseDown = true;
                break;
            case PageEvent::Kind::MouseUp:
                if (!page_->mouseDown) break;
                input.pointerEvent(false, pos(e));
                input.fingerMove(kMouseFinger, pos(e));
                input.fingerUp(kMouseFinger);
                page_->mouseDown = false;
                break;
            case PageEvent::Kind::MouseMove:
                input.pointerMove(pos(e));
                if (page_->mouseDown) input.fingerMove(kMouseFinger, pos(e));
                break;
            case PageEvent::Kind::TouchDown: {
                int id = kTouchFingerBase;
                for (bool taken = true; taken; ++id) {
                    taken = false;
                    for (auto& [k, v] : page_->touchFingers) taken = taken || v == id;
                    if (!taken) break;
                }
                page_->touchFingers[e.id] = id;
                input.fingerDown(id, pos(e));
                input.setInputKind(InputKind::Touch);
                if (page_->primaryTouch < 0) {
                    page_->primaryTouch = e.id;
                    input.pointerEvent(true, pos(e));
                }
                break;
            }
            case PageEvent::Kind::TouchMove: {
                auto it = page_->touchFingers.find(e.id);
                if (it == page_->touchFingers.end()) break;
                input.fingerMove(it->second, pos(e));
                if (e.id == page_->primaryTouch) input.pointerMove(pos(e));
                break;
            }
            case PageEvent::Kind::TouchUp:
            case PageEvent::Kind::TouchCancel: {
                auto it = page_->touchFingers.find(e.id);
                if (it == page_->touchFingers.end()) break;
                input.fingerMove(it->second, pos(e));
                if (e.kind == PageEvent::Kind::TouchUp)
                    input.fingerUp(it->second);
                else
                    input.fingerCancel(it->second);
                page_->touchFingers.erase(it);
                if (e.id == page_->primaryTouch) {
                    input.pointerEvent(false, pos(e));
                    page_->primaryTouch = -1;
                }
                break;
            }
            case PageEvent::Kind::Motion: input.setAcceleration(e.accel); break;
            case PageEvent::Kind::Blur:
                // Keys and fingers held while the page lost focus never see their release.
                input.reset();
                page_->pad.releaseAll();
                page_->touchFingers.clear();
                page_->primaryTouch = -1;
                page_->mouseDown = false;
                // A mission in play pauses itself, as it does for a desktop window.
                tellScripts(world, false);
                break;
        }
    }
}

namespace {

// The first connected pad of the browser's standard mapping.
dom::PadSample samplePad() {
    // The sample is returned as constructed when the browser gives no gamepad data or no pad is
    // connected. Buttons the pad lacks also keep their initial values.
    dom::PadSample s;
    // The browser's pad state has to be sampled before the count and status calls below can read
    // it.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return s;
    for (int i = 0; i < emscripten_get_num_gamepads(); ++i) {
        EmscriptenGamepadEvent g;
        if (emscripten_get_gamepad_status(i, &g) != EMSCRIPTEN_RESULT_SUCCESS || !g.connected) continue;
        s.connected = true;
        for (int b = 0; b < dom::PadSample::kButtons && b < g.numButtons; ++b) {
            s.pressed[b] = g.digitalButton[b];
            s.value[b] = static_cast<float>(g.analogButton[b]);
        }
        s.stickX = g.numAxes > 0 ? static_cast<float>(g.axis[0]) : 0.f;
        s.stickY = g.numAxes > 1 ? static_cast<float>(g.axis[1]) : 0.f;
        break;
    }
    return s;
}

// The data directory's files with their sizes and times: a change means a save.
std::string dataStamp(const std::string& dir) {
    std::string stamp;
    std::error_code ec;
    // The folders in it too (missions/ holds the player's recipes).
    for (const auto& f : std::filesystem::recursive_directory_iterator(dir, ec)) {
        if (!f.is_regular_file(ec)) continue;
        stamp += f.path().lexically_relative(dir).string() + ":" + std::to_string(static_cast<unsigned long long>(f.file_size(ec))) + ":" +
                 std::to_string(static_cast<long long>(f.last_write_time(ec).time_since_epoch().count())) + ";";
    }
    return stamp;
}

}  // namespace

bool BrowserHost::pumpEvents(World& world) {
    attach(world);
    followContext(world);
    updateScreen(world);
    applyEvents(world);
    std::vector<std::pair<std::string, std::string>> files;
    files.swap(page_->received);
    for (const auto& [name, bytes] : files)
        if (fileReceived) fileReceived(name, bytes);
    page_->padReader.apply(samplePad(), page_->pad, world.input());
    const double now = nowSeconds();
    const float dt = static_cast<float>(now - page_->lastFrame);
    page_->lastFrame = now;
    page_->pad.apply(world.input(), world.service<VirtualControls>(), world.screen().width, world.screen().height,
                     std::min(dt, 0.25f));
    // (The browser may refuse it: a pad's button is no gesture to it.)
    if (page_->pad.takeFullscreenPress()) setFullscreen(!fullscreen());
    if (now - page_->lastPersistCheck > 0.5) {
        page_->lastPersistCheck = now;
        persistData();
    }
    return true;
}

std::vector<std::string> BrowserHost::languages() const {
    // One line per language: tags hold letters, digits and '-' only.
    char* list = reinterpret_cast<char*>(EM_ASM_INT({
        const l = (navigator.languages && navigator.languages.length) ? navigator.languages
                                                                      : [navigator.language || ""];
        const d = Array.prototype.join.call(l, "\n");
        const n = lengthBytesUTF8(d) + 1;
        const p = _malloc(n);
        stringToUTF8(d, p, n);
        return p;
    }));
    std::vector<std::string> out;
    std::string all = list ? list : "";
    free(list);
    for (size_t at = 0; at <= all.size();) {
        const size_t end = std::min(all.find('\n', at), all.size());
        if (end > at) out.push_back(all.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

void BrowserHost::persistData(bool atOnce) {
    // A run the address set up keeps its data in memory (corvane.js): nothing to write back.
    if (!EM_ASM_INT({ return Module.corvaneDataKept ? 1 : 0; })) return;
    // The page mounts its persistent storage here and tells us where (corvane.js).
    char* dir = reinterpret_cast<char*>(EM_ASM_INT({
        const d = Module.corvaneDataDir || "";
        const n = lengthBytesUTF8(d) + 1;
        const p = _malloc(n);
        stringToUTF8(d, p, n);
        return p;
    }));
    const std::string dataDir = dir ? dir : "";
    free(dir);
    if (dataDir.empty()) return;
    const std::string stamp = dataStamp(dataDir);
    if (stamp == page_->dataStamp) return;
    page_->dataStamp = stamp;
    // A page being hidden or closed may run nothing after this: its files are handed to the
    // storage before returning (corvane.js). Otherwise the file system's own sync, which
    // also takes away what was removed.
    if (atOnce && EM_ASM_INT({ return Module.corvaneStoreNow() ? 1 : 0; })) return;
    EM_ASM({
        FS.syncfs(false, function(err) {
            if (err) console.warn("corvane: saving the preferences to the browser failed", err);
            Module.corvaneSaved = (Module.corvaneSaved || 0) + 1;
        });
    });
}

void BrowserHost::setPadBindings(const PadBindings& bindings) { page_->pad.setBindings(bindings); }

void BrowserHost::keyEvent(World& world, Key key, bool down) {
    attach(world);
    // An input script's fullscreen key, as a real one (the page may refuse it outside a gesture).
    if (page_->pad.bindings().togglesFullscreen(key)) {
        if (down) setFullscreen(!fullscreen());
        return;
    }
    world.input().keyEvent(key, down);
    page_->pad.keyEvent(key, down);
}

void BrowserHost::present(World& world) {
    if (page_->renderer) {
        // The interface goes on top of the rendered view; a world without a GuiDrawList service
        // shows the view alone.
        if (const GuiDrawList* gui = world.service<GuiDrawList>()) page_->renderer->drawGui(*gui);
    }
    // The browser shows the canvas when the animation frame returns.
}

bool BrowserHost::screenshot(const std::string& file) {
    if (!page_->renderer || !world_) {
        logError("no screenshot (" + file + "): nothing has been drawn yet");
        return false;
    }
    // The same picture the canvas shows: the last frame drawn again, unchanged world and
    // all, and read back before the page shows it.
    return writeFrame(*page_->renderer, world_->service<GuiDrawList>(), file);
}

void BrowserHost::openLink(const std::string& url) {
    if (!acceptableLink(url)) {
        logWarning("not opening " + quoteLink(url) + ": only plain http, https and mailto links are opened");
        return;
    }
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
}

SceneData BrowserHost::sceneData(const std::string& scene) {
    // The page holds each mission's files in a package of its own, fetched on the first
    // ask (web/corvane.js): 1 here, 0 coming, -1 the fetch failed.
    const int state = EM_ASM_INT({ return Module.corvaneScenePackages(UTF8ToString($0)); }, scene.c_str());
    if (state > 0) return SceneData::Ready;
    return state == 0 ? SceneData::Coming : SceneData::Unavailable;
}

void BrowserHost::share(const std::string& text) {
    // Sharing here means copying the text to the clipboard. Where the browser offers no clipboard,
    // or refuses the write, nothing happens and the caller is not told.
    EM_ASM(
        {
            const t = UTF8ToString($0);
            if (navigator.clipboard) navigator.clipboard.writeText(t).catch(function() {});
        },
        text.c_str());
}

// Both functions are stored before the loop starts, because pageFrame() calls them through the
// page. Nothing placed after the loop call would run, so the closing work belongs in ended.
void BrowserHost::runFrames(const std::function<bool()>& frame, const std::function<int()>& ended) {
    page_->frame = frame;
    page_->ended = ended;
    // 0 fps: the browser's animation frames; the last argument keeps main's stack (and the
    // app on it) alive while the page runs.
    emscripten_set_main_loop_arg(pageFrame, page_.get(), 0, EM_TRUE);
}

// Creating the host does not touch the canvas yet; that waits for open().
std::unique_ptr<Host> createWindowHost() { return std::make_unique<BrowserHost>(); }

extern "C" EMSCRIPTEN_KEEPALIVE void corvane_page_hidden() {
    if (gPageHost) gPageHost->persistData(true);
}

// A file the page was given (corvane.js): its plain name and at most
// Host::kMaxReceivedBytes of it.
extern "C" EMSCRIPTEN_KEEPALIVE void corvane_file_received(const char* name, const char* bytes, int size) {
    if (!gPageHost || !name || !bytes || size < 0) return;
    gPageHost->receiveFile(name, std::string(bytes, std::min(static_cast<size_t>(size), Host::kMaxReceivedBytes)));
}

// The page writes stderr to the browser's console and shows the status itself.
void showErrorBox(const std::string&, const std::string&) {}

}  // namespace platform
// clang-format on
