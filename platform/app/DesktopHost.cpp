#include "platform/app/DesktopHost.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/core/UsableCores.h"
#include "platform/input/SdlInputDevice.h"
#include "platform/input/VirtualControls.h"
#include "platform/render/GuiDrawList.h"
#include "platform/render/Renderer.h"
#include "platform/world/World.h"

namespace platform {

struct DesktopHost::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool initialised = false;
};

// Zones belong to the scene that registered them: a menu must not inherit the mission's
// buttons, or W would press whatever menu button lies where "forward" was.
struct DesktopHost::SceneWatch final : EngineSystem {
    World* world = nullptr;
    void sceneClearing() override {
        if (auto* c = world->service<VirtualControls>()) c->clear();
    }
};

namespace {

// The software rasteriser (Mesa's llvmpipe, where there is no GPU) starts a drawing thread
// per core by default, and the game's thread, which hands it every triangle, then shares a
// core with one of them. Leaving that thread a core (and the display server one, on more
// than four) measured 5 to 10 % faster in the busiest mission views. The cores counted are
// the ones the game may run on (a game pinned to four cores of a bigger machine starts
// three threads, not one per core of the machine). Other drivers do not read the setting,
// and a value set by whoever started the game is kept.
void leaveTheGameThreadACore() {
    const unsigned cores = usableCores();
    if (cores < 2) return;
    const unsigned threads = cores - (cores > 4 ? 2 : 1);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

}  // namespace

DesktopHost::DesktopHost()
    : sdl_(std::make_unique<Sdl>()), input_(std::make_unique<SdlInputDevice>()) {}

DesktopHost::~DesktopHost() {
    // GL objects go while their context still exists; the world is not touched here
    // (it may be gone already: the app clears it first).
    renderer_.reset();
    sceneWatch_.reset();
    input_.reset();
    if (sdl_->context) SDL_GL_DeleteContext(sdl_->context);
    if (sdl_->window) SDL_DestroyWindow(sdl_->window);
    if (sdl_->initialised) SDL_Quit();
}

bool DesktopHost::open(const HostOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Our own mouse handling is the finger 0; SDL must not invent touches from it.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    drawGui_ = options.drawGui;
    leaveTheGameThreadACore();
    // The window's class (X11) and app id (Wayland) name the desktop entry, so the menu's
    // icon and name go with the window; a value set by whoever started the game is kept.
    setenv("SDL_VIDEO_X11_WMCLASS", CORVANE_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", CORVANE_APP_ID, 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError() +
                " (no display? run with --headless or under xvfb-run)";
        return false;
    }
    sdl_->initialised = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        logInfo(std::string("no gamepad support: ") + SDL_GetError());

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    sdl_->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, options.width), std::max(1, options.height), flags);
    if (!sdl_->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    if (!options.iconFile.empty()) setIcon(options.iconFile);
    sdl_->context = SDL_GL_CreateContext(sdl_->window);
    if (!sdl_->context) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(sdl_->window, sdl_->context);
    display_.vsync = options.vsync;
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
        logInfo("no vsync on this display; frames are not paced by it");
    }
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, this context offers " +
                std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    lastTicks_ = SDL_GetTicks();
    return true;
}

void DesktopHost::setIcon(const std::string& file) {
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!pixels) {
        logWarning("no window icon: " + file + " is missing or is not an image");
        return;
    }
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
        SDL_SetWindowIcon(sdl_->window, icon);  // SDL keeps a copy
        SDL_FreeSurface(icon);
    } else {
        logWarning(std::string("no window icon: ") + SDL_GetError());
    }
    stbi_image_free(pixels);
}

void DesktopHost::attach(World& world) {
    if (world_ == &world) return;
    detach();
    world_ = &world;
    renderer_ = std::make_unique<Renderer>(world);
    if (!renderer_->ok()) {
        logError(renderer_->error());
        renderer_.reset();
    } else {
        world.addSystem(renderer_.get());
        world.setService<Renderer>(renderer_.get());
        renderer_->setRenderScale(display_.renderScale);
        renderer_->setAntiAliasing(display_.antiAliasSamples);
    }
    if (!world.service<VirtualControls>()) {
        // The app may provide the zones service; keyboards work without it too.
        ownControls_ = std::make_unique<VirtualControls>();
        world.setService<VirtualControls>(ownControls_.get());
    }
    sceneWatch_ = std::make_unique<SceneWatch>();
    sceneWatch_->world = &world;
    world.addSystem(sceneWatch_.get());
}

void DesktopHost::detach() {
    if (!world_) return;
    if (renderer_) {
        world_->removeSystem(renderer_.get());
        if (world_->service<Renderer>() == renderer_.get()) world_->setService<Renderer>(nullptr);
    }
    if (sceneWatch_) world_->removeSystem(sceneWatch_.get());
    if (ownControls_ && world_->service<VirtualControls>() == ownControls_.get())
        world_->setService<VirtualControls>(nullptr);
    world_ = nullptr;
}

void DesktopHost::updateScreen(World& world) {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(sdl_->window, &dw, &dh);
    SDL_GetWindowSize(sdl_->window, &ww, &wh);
    if (dw > 0 && dh > 0) world.screen() = Screen{dw, dh};
    input_->setSizes(dw, dh, ww, wh);
}

void DesktopHost::focusChanged(World& world, bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    // Keys and fingers held while the window lost focus never see their release.
    if (!focused) input_->releaseAll(world.input());
    tellScripts(world, focused);
}

void DesktopHost::focusEvent(World& world, bool focused) {
    attach(world);
    focusChanged(world, focused);
}

bool DesktopHost::pumpEvents(World& world) {
    if (!sdl_->window) return false;
    attach(world);
    updateScreen(world);
    bool keepGoing = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                keepGoing = false;
                break;
            // A phone sends the app to the background without a window event first.
            case SDL_APP_WILLENTERBACKGROUND:
                focusChanged(world, false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                focusChanged(world, true);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusChanged(world, true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    focusChanged(world, false);
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreen(world);
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat &&
                    (togglesFullscreen(e.key.keysym.scancode) ||
                     (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                    setFullscreen(!fullscreen());
                    updateScreen(world);
                    break;
                }
                input_->handle(e, world.input());
                break;
            default:
                input_->handle(e, world.input());
                break;
        }
    }
    const unsigned now = SDL_GetTicks();
    const float dt = static_cast<float>(now - lastTicks_) / 1000.f;
    lastTicks_ = now;
    input_->pad().apply(world.input(), world.service<VirtualControls>(), world.screen().width,
                        world.screen().height, std::min(dt, 0.25f));
    if (input_->pad().takeFullscreenPress()) {
        setFullscreen(!fullscreen());
        updateScreen(world);
    }
    return keepGoing;
}

void DesktopHost::setPadBindings(const PadBindings& bindings) {
    if (input_) input_->pad().setBindings(bindings);
}

bool DesktopHost::togglesFullscreen(int scancode) const {
    Key k;
    return input_ && SdlInputDevice::mapScancode(scancode, k) &&
           input_->pad().bindings().togglesFullscreen(k);
}

void DesktopHost::keyEvent(World& world, Key key, bool down) {
    attach(world);
    // An input script's fullscreen key switches the window as a real one does.
    if (input_ && input_->pad().bindings().togglesFullscreen(key)) {
        if (down) {
            setFullscreen(!fullscreen());
            updateScreen(world);
        }
        return;
    }
    world.input().keyEvent(key, down);
    input_->pad().keyEvent(key, down);
}

std::string DesktopHost::keyLabel(Key key) const {
    return SdlInputDevice::layoutLabel(key);
}

void DesktopHost::resize(World& world, int w, int h) {
    if (!sdl_->window) return Host::resize(world, w, h);
    if (fullscreen()) setFullscreen(false);
    SDL_SetWindowSize(sdl_->window, w, h);
    updateScreen(world);
}

void DesktopHost::present(World& world) {
    if (!sdl_->window) return;
    if (renderer_) {
        if (const GuiDrawList* gui = world.service<GuiDrawList>(); gui && drawGui_)
            renderer_->drawGui(*gui);
    }
    SDL_GL_SwapWindow(sdl_->window);
    pacer_.wait();
}

void DesktopHost::setDisplay(const DisplayOptions& d) {
    if (sdl_->window && d.vsync != display_.vsync && SDL_GL_SetSwapInterval(d.vsync ? 1 : 0) != 0 &&
        d.vsync)
        logInfo("no vsync on this display; frames are not paced by it");
    display_ = d;
    pacer_.setCap(d.frameCap);
    if (renderer_) {
        renderer_->setRenderScale(d.renderScale);
        renderer_->setAntiAliasing(d.antiAliasSamples);
    }
}

bool DesktopHost::antiAliasingAvailable() const {
    if (!sdl_->context) return false;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return most > 1;
}

bool DesktopHost::screenshot(const std::string& file) {
    if (!renderer_ || !world_) {
        logError("no screenshot (" + file + "): nothing has been drawn yet");
        return false;
    }
    // The back buffer is undefined after a swap: draw the last frame again, unchanged
    // world and all, and read it before it is shown.
    const GuiDrawList* gui = drawGui_ ? world_->service<GuiDrawList>() : nullptr;
    return writeFrame(*renderer_, gui, file);
}

void DesktopHost::openLink(const std::string& url) {
    if (!acceptableLink(url)) {
        logWarning("not opening " + quoteLink(url) +
                   ": only plain http, https and mailto links are opened");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0)
        logWarning("cannot open " + quoteLink(url) + ": " + SDL_GetError());
}

void DesktopHost::setFullscreen(bool on) {
    if (!sdl_->window) return;
    SDL_SetWindowFullscreen(sdl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool DesktopHost::fullscreen() const {
    return sdl_->window && (SDL_GetWindowFlags(sdl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

std::string DesktopHost::clipboardText() const {
    if (!SDL_HasClipboardText()) return "";
    char* t = SDL_GetClipboardText();
    std::string s = t ? t : "";
    SDL_free(t);
    return s;
}

void DesktopHost::setClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
        logWarning(std::string("clipboard: ") + SDL_GetError());
}

std::unique_ptr<Host> createWindowHost() {
    return std::make_unique<DesktopHost>();
}

void showErrorBox(const std::string& title, const std::string& message) {
    if (const char* off = std::getenv("CORVANE_NO_MESSAGE_BOX");
        off && *off && std::string(off) != "0")
        return;
    // Works before SDL_Init and after SDL_Quit; without a display it fails at once, and
    // the stderr line and the log file are all there is.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace platform
