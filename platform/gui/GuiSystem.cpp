/*
 * Turns the frame's touches into calls of the scripts' onGui and rebuilds the draw list.
 * guiPasses() drives it: eventPass() runs the scripts with one pointer event and no list, then
 * paintPass() runs them with the list and no event. Both go through the same context_, which
 * carries the pointer state from one pass to the next. The image and text lists hold plain
 * pointers to components, so an element has to be removed before it dies.
 */
#include "platform/gui/GuiSystem.h"

#include <algorithm>

#include "platform/assets/Resources.h"
#include "platform/gui/GuiText.h"
#include "platform/gui/GuiTexture.h"
#include "platform/world/World.h"

namespace platform {

namespace {
// Gives the world's Resources, or makes one that `own` keeps alive. The constructor calls this
// while it initialises context_, so ownResources_ has to be declared before context_: members are
// initialised in declaration order, and a later ownResources_ would lose what was stored here.
Resources* resourcesOf(World& world, std::unique_ptr<Resources>& own) {
    if (Resources* r = world.service<Resources>()) return r;
    own = std::make_unique<Resources>(Resources::defaultRoot());
    return own.get();
}

Vec2 screenSizeOf(const World& w) {
    return {static_cast<float>(w.screen().width), static_cast<float>(w.screen().height)};
}
}  // namespace

GuiSystem::GuiSystem(World& world) : world_(world), context_(resourcesOf(world, ownResources_)) {
    world_.addSystem(this);
    world_.setService<GuiSystem>(this);
    world_.setService<GuiDrawList>(&list_);
    world_.setService<GuiNotice>(&notice_);
    // A GuiTexture enabled before the service was set found no GuiSystem in its onEnable(), so
    // live elements are gathered here.
    for (GuiTexture* t : world_.findComponents<GuiTexture>())
        if (t->isLive()) addElement(t);
    for (GuiText* t : world_.findComponents<GuiText>())
        if (t->isLive()) addElement(t);
}

namespace {
// Skips an element already listed, so registering twice does not draw it twice. The list stays
// sorted by order(), with equals in order of arrival: a new 3 in 1, 3, 3, 7 goes just before the
// 7.
template <class T>
void insertInOrder(std::vector<T*>& list, T* e) {
    if (std::find(list.begin(), list.end(), e) != list.end()) return;
    auto before = [](const T* a, const T* b) { return a->object().order() < b->object().order(); };
    list.insert(std::upper_bound(list.begin(), list.end(), e, before), e);
}
}  // namespace

void GuiSystem::addElement(GuiTexture* e) {
    insertInOrder(textures_, e);
}
void GuiSystem::addElement(GuiText* e) {
    insertInOrder(texts_, e);
}
// The caller does not say which kind it removes, so both lists are searched by address; an element
// in neither changes nothing.
void GuiSystem::removeElement(const Component* e) {
    std::erase_if(textures_, [e](const GuiTexture* t) { return t == e; });
    std::erase_if(texts_, [e](const GuiText* t) { return t == e; });
}

GuiSystem::~GuiSystem() {
    world_.removeSystem(this);
    // Each service is cleared only while it still points here, so one set later by someone else
    // survives.
    if (world_.service<GuiSystem>() == this) world_.setService<GuiSystem>(nullptr);
    if (world_.service<GuiDrawList>() == &list_) world_.setService<GuiDrawList>(nullptr);
    if (world_.service<GuiNotice>() == &notice_) world_.setService<GuiNotice>(nullptr);
}

void GuiSystem::runScripts() {
    world_.runGuiPass([this](Script& s) {
        // The key belongs to the script, not to its place in this loop, so its scope does not
        // depend on which scripts run before it.
        context_.beginScript(s.creationSequence());
        s.onGui();
        context_.endScript();
    });
}

void GuiSystem::sceneClearing() {
    // lastFingers_ is left alone on purpose: guiPasses() needs it to tell a finger pressed before
    // the change from a new tap.
    context_.forgetPointers();
}

void GuiSystem::eventPass(const GuiContext::PointerEvent& e) {
    context_.beginPass(&e, nullptr, screenSizeOf(world_));
    runScripts();
    context_.endPass();
}

bool GuiSystem::wasDown(int finger) const {
    return std::find(lastFingers_.begin(), lastFingers_.end(), finger) != lastFingers_.end();
}

bool GuiSystem::guiPasses() {
    Input& in = world_.input();
    const float screenH = static_cast<float>(world_.screen().height);
    // Input measures y from the bottom, the GUI from the top: on a screen 720 high, y = 700
    // becomes 20.
    auto flip = [screenH](Vec2 p) { return Vec2{p.x, screenH - p.y}; };

    // A mouse hovers once it has been seen; a resting pointer at the origin is no mouse.
    const Vec2 pointer = in.pointerPosition();
    if (in.pointerHeld() || pointer != Vec2{0.f}) context_.setHover(flip(pointer));

    std::vector<int> present;
    for (const Touch& t : in.touches()) {
        present.push_back(t.fingerId);
        GuiContext::PointerEvent e;
        e.pointer = t.fingerId;
        e.position = flip(t.position);
        // Read before this touch's own passes, so it tells whether the context knew the finger
        // beforehand.
        const bool known = context_.knowsPointer(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began:
                e.type = GuiEventType::PointerDown;
                eventPass(e);
                break;
            case TouchPhase::Moved:
                // A moving finger the context does not know, as after sceneClearing(), is adopted
                // and not sent as PointerDown, so it presses nothing.
                if (!known) context_.adoptPointer(t.fingerId, e.position);
                e.type = GuiEventType::PointerMove;
                eventPass(e);
                break;
            case TouchPhase::Stationary:
                if (!known) context_.adoptPointer(t.fingerId, e.position);
                break;
            case TouchPhase::Ended:
                // Down and up within one frame: a tap, so it presses first. A finger that
                // was down in the last frame and is unknown now was pressed before the
                // scene changed: its lift is no tap.
                if (!known && !wasDown(t.fingerId)) {
                    e.type = GuiEventType::PointerDown;
                    eventPass(e);
                }
                e.type = GuiEventType::PointerUp;
                eventPass(e);
                break;
            case TouchPhase::Canceled:
                // An unknown finger has no press to take back, so its cancel makes no pass.
                if (known) {
                    e.type = GuiEventType::PointerUp;
                    e.canceled = true;
                    eventPass(e);
                }
                break;
        }
    }
    context_.keepOnly(present);
    // Rebuilt only after the loop, since wasDown() must see the previous frame's fingers until the
    // last touch is handled.
    lastFingers_.clear();
    for (const Touch& t : in.touches())
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            lastFingers_.push_back(t.fingerId);
    paintPass();
    return true;
}

void GuiSystem::paintPass() {
    list_.clear();
    context_.trimFonts();
    context_.beginPass(nullptr, &list_, screenSizeOf(world_));
    paintElements();
    runScripts();
    notice_.paint(context_, screenSizeOf(world_), world_.time().unscaledTime);
    context_.endPass();
}

void GuiSystem::paintElements() {
    const Vec2 screen = screenSizeOf(world_);
    Resources* res = world_.service<Resources>();
    if (!res) res = ownResources_.get();
    for (GuiTexture* t : textures_) {
        TextureHandle tex = t->texture;
        // The loaded handle stays in the local variable, so the component's own texture remains
        // unset and a changed path shows at the next paint.
        if (!tex && !t->texturePath.empty() && res) tex = res->texture(t->texturePath.path);
        context_.drawImage(Rect(t->pixelRect), tex,
                           t->crop ? ScaleMode::ScaleAndCrop : ScaleMode::StretchToFill, t->color);
    }
    for (GuiText* t : texts_) {
        if (t->text.empty()) continue;
        Rect area(t->pixelRect);
        // With a screen 1280 wide, x = 100 and width 0 give a width of 1180.
        if (area.width <= 0.f) area.width = screen.x - area.x;
        if (area.height <= 0.f) area.height = screen.y - area.y;
        context_.drawText(area, t->text, t->style, t->style.normal.textColor);
    }
}

}  // namespace platform
