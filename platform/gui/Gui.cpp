/*
 * Forwards each GUI call to the context whose pass is running on this thread, filling in the
 * skin's style when the caller gives none. Without a pass nothing is drawn and the result is
 * neutral: false, a clamped value, white or a zero size. Most calls then log a warning, but
 * eventType, color and skin stay silent, so code can use them to find out whether a pass is
 * running.
 */
#include "platform/gui/Gui.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Log.h"

namespace platform {

namespace {
GuiContext* context(const char* call) {
    GuiContext* c = GuiContext::current();
    if (!c) {
        // One flag serves all the calls, so only the first misplaced one is logged. The atomic
        // exchange keeps that true when several threads get here together.
        static std::atomic<bool> warned{false};
        if (!warned.exchange(true))
            logWarning(std::string("Gui::") + call +
                       " called outside a GUI pass (GUI calls belong in onGui); it does nothing");
    }
    return c;
}

// The ends may come in either order: (5, 3, -3) gives 3. NaN fails the comparison and becomes the
// lower end.
float clampedValue(float v, float a, float b) {
    const float lo = std::min(a, b), hi = std::max(a, b);
    return v >= lo ? std::min(v, hi) : lo;
}
}  // namespace

bool Gui::button(const Rect& r, const GuiContent& c) {
    GuiContext* g = context("button");
    // The && matters: the skin is read only once g is known to be non-null.
    return g && g->button(r, c, g->skin().button);
}
bool Gui::button(const Rect& r, const GuiContent& c, const GuiStyle& s) {
    GuiContext* g = context("button");
    return g && g->button(r, c, s);
}
bool Gui::repeatButton(const Rect& r, const GuiContent& c) {
    GuiContext* g = context("repeatButton");
    return g && g->repeatButton(r, c, g->skin().button);
}
bool Gui::repeatButton(const Rect& r, const GuiContent& c, const GuiStyle& s) {
    GuiContext* g = context("repeatButton");
    return g && g->repeatButton(r, c, s);
}
void Gui::label(const Rect& r, const GuiContent& c) {
    if (GuiContext* g = context("label")) g->label(r, c, g->skin().label);
}
void Gui::label(const Rect& r, const GuiContent& c, const GuiStyle& s) {
    if (GuiContext* g = context("label")) g->label(r, c, s);
}
void Gui::box(const Rect& r, const GuiContent& c) {
    if (GuiContext* g = context("box")) g->box(r, c, g->skin().box);
}
void Gui::box(const Rect& r, const GuiContent& c, const GuiStyle& s) {
    if (GuiContext* g = context("box")) g->box(r, c, s);
}
void Gui::drawTexture(const Rect& r, const TextureHandle& t, ScaleMode mode) {
    if (GuiContext* g = context("drawTexture")) g->drawTexture(r, t, mode);
}
void Gui::drawTexture(const Rect& r, const AssetRef& t, ScaleMode mode) {
    // An AssetRef holds a path, so the context first turns it into a texture handle; an empty path
    // skips that lookup.
    if (GuiContext* g = context("drawTexture"); g && !t.empty())
        g->drawTexture(r, g->texture(t.path), mode);
}

float Gui::horizontalSlider(const Rect& r, float value, float left, float right) {
    GuiContext* g = context("horizontalSlider");
    // A script that stores the result back in its variable keeps its setting when called outside a
    // pass, merely brought into range.
    if (!g) return clampedValue(value, left, right);
    return g->slider(r, value, left, right, true, g->skin().horizontalSlider,
                     g->skin().horizontalSliderThumb);
}
float Gui::horizontalSlider(const Rect& r, float value, float left, float right,
                            const GuiStyle& track, const GuiStyle& thumb) {
    GuiContext* g = context("horizontalSlider");
    return g ? g->slider(r, value, left, right, true, track, thumb)
             : clampedValue(value, left, right);
}
float Gui::verticalSlider(const Rect& r, float value, float top, float bottom) {
    GuiContext* g = context("verticalSlider");
    if (!g) return clampedValue(value, top, bottom);
    // The value for the upper end goes in as the slider's start, so it may be the larger one: with
    // top 10 and bottom 0, the thumb at the upper edge gives 10.
    return g->slider(r, value, top, bottom, false, g->skin().verticalSlider,
                     g->skin().verticalSliderThumb);
}
float Gui::verticalSlider(const Rect& r, float value, float top, float bottom,
                          const GuiStyle& track, const GuiStyle& thumb) {
    GuiContext* g = context("verticalSlider");
    return g ? g->slider(r, value, top, bottom, false, track, thumb)
             : clampedValue(value, top, bottom);
}

void Gui::beginGroup(const Rect& r) {
    if (GuiContext* g = context("beginGroup")) g->beginGroup(r);
}
void Gui::endGroup() {
    if (GuiContext* g = context("endGroup")) g->endGroup();
}

GuiEventType Gui::eventType() {
    // Asks for the context directly rather than through context(), which would log a warning.
    GuiContext* g = GuiContext::current();
    return g ? g->eventType() : GuiEventType::None;
}
Color Gui::color() {
    GuiContext* g = GuiContext::current();
    // White is the neutral tint: multiplying a colour by it changes nothing.
    return g ? g->color() : Color{1.f};
}
void Gui::setColor(const Color& c) {
    if (GuiContext* g = context("setColor")) g->setColor(c);
}

Vec2 Gui::calcSize(const GuiContent& c, const GuiStyle& s) {
    GuiContext* g = context("calcSize");
    return g ? g->calcSize(c, s) : Vec2{0.f};
}
float Gui::calcHeight(const GuiContent& c, const GuiStyle& s, float width) {
    GuiContext* g = context("calcHeight");
    return g ? g->calcHeight(c, s, width) : 0.f;
}

void Gui::pushId(std::string_view name) {
    if (GuiContext* g = context("pushId")) g->pushId(name);
}
void Gui::pushId(int64_t number) {
    if (GuiContext* g = context("pushId")) g->pushId(number);
}
void Gui::popId() {
    if (GuiContext* g = context("popId")) g->popId();
}

GuiSkin* Gui::skin() {
    GuiContext* g = GuiContext::current();
    // Points at the context's own skin, so a change made through it affects later calls that name
    // no style.
    return g ? &g->skin() : nullptr;
}

}  // namespace platform
