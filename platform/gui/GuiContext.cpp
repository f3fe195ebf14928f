/*
 * Runs GUI passes: beginPass sets the event or draw list, the screen-wide group and the root id
 * scope, the script's controls run, and endPass settles the finger. Controls are known only by ids
 * derived from call order and scopes. Between passes a pointer remembers the id of the control it
 * pressed, so a script has to number its controls alike in every pass. Event passes update
 * pointers and slider values; paint passes append quads for the renderer and pieces that describe
 * what was drawn.
 */
#include "platform/gui/GuiContext.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/gui/Font.h"

namespace platform {

namespace {
// One per thread. beginPass saves the former value and endPass restores it, so a pass of another
// context can run inside this one.
thread_local GuiContext* tCurrent = nullptr;

// Padding is ordered left, right, top, bottom. Padding larger than the rect leaves size 0, not a
// negative one: width 10 with 8 on both sides gives 0.
Rect inset(const Rect& r, const Vec4& pad) {
    return {r.x + pad.x, r.y + pad.z, std::max(0.f, r.width - pad.x - pad.y),
            std::max(0.f, r.height - pad.z - pad.w)};
}

// Ids of nested scopes and of the controls in them: a 64-bit mix, so that two scopes or
// controls meet by chance about never.
uint64_t mix(uint64_t seed, uint64_t value) {
    // The shifted copies of the seed make the two arguments unequal, so the order of nesting
    // counts. The rounds below spread each bit over the word, so the consecutive numbers 1, 2, 3
    // give unrelated ids.
    uint64_t x = seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

uint64_t hashName(std::string_view s) {
    uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// A constant, so that the same calls yield the same ids in each pass.
constexpr uint64_t kRootSeed = 0x243f6a8885a308d3ull;

// Where a box of `size` sits inside `area` for an anchor.
Vec2 anchored(const Rect& area, Vec2 size, TextAnchor anchor) {
    // Anchors count row by row, three to a row. Anchor 5 has column 2 and row 1, so fx = 1 and fy
    // = 0.5: the right edge, halfway down.
    const int a = static_cast<int>(anchor);
    const float fx = static_cast<float>(a % 3) * 0.5f, fy = static_cast<float>(a / 3) * 0.5f;
    return {area.x + (area.width - size.x) * fx, area.y + (area.height - size.y) * fy};
}
}  // namespace

GuiContext::GuiContext(Resources* resources)
    : resources_(resources), skin_(GuiSkin::makeDefault()) {}

GuiContext::~GuiContext() {
    // Covers a context destroyed during its own pass; current() would otherwise return a dangling
    // pointer.
    if (tCurrent == this) tCurrent = previous_;
}

GuiContext* GuiContext::current() {
    return tCurrent;
}

GuiContext::Pointer* GuiContext::find(int id) {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

void GuiContext::addPointer(int id, Vec2 position, Id captured) {
    // The serial rises with each entry, which lets interact pick the most recent of several
    // fingers on one control.
    pointers_[id] = Pointer{id, position, captured, 0.f, ++pointerSerial_};
}

// A known finger only moves and keeps its capture. An unknown one enters as inert: it is tracked,
// but interact captures only from kNoControl, so it cannot press anything until it lifts and
// presses again.
void GuiContext::adoptPointer(int pointer, Vec2 position) {
    if (Pointer* p = find(pointer)) {
        p->position = position;
        return;
    }
    addPointer(pointer, position, kInert);
}

bool GuiContext::knowsPointer(int pointer) const {
    return pointers_.count(pointer) != 0;
}

// A control whose finger is dropped here is let go without a click, since clicks arise only in a
// PointerUp pass.
void GuiContext::keepOnly(const std::vector<int>& present) {
    const std::unordered_set<int> keep(present.begin(), present.end());
    std::erase_if(pointers_, [&](const auto& entry) { return keep.count(entry.first) == 0; });
}

void GuiContext::beginPass(const PointerEvent* event, GuiDrawList* list, Vec2 screenSize) {
    previous_ = tCurrent;
    tCurrent = this;
    type_ = event ? event->type : GuiEventType::Paint;
    event_ = event ? *event : PointerEvent{};
    eventUsed_ = false;
    // An event pass has no list, so the drawing functions return early and the script can make the
    // same calls in both kinds of pass.
    list_ = event ? nullptr : list;
    groups_.clear();
    groups_.push_back({{0.f, 0.f}, Rect(0.f, 0.f, screenSize.x, screenSize.y)});
    ids_.clear();
    ids_.push_back({kRootSeed});
    scriptDepth_ = 0;
    color_ = Color{1.f};
    atlasHeights_.clear();
    // Event passes leave the pieces of the last paint in place.
    if (list_) pieces_.clear();
    // Done before the script runs, so its controls see the finger where the event puts it. A move
    // or lift of an unknown finger adds no pointer; only a press does.
    if (event) {
        if (Pointer* p = find(event->pointer))
            p->position = event->position;
        else if (event->type == GuiEventType::PointerDown)
            addPointer(event->pointer, event->position, kNoControl);
    }
}

void GuiContext::endPass() {
    if (groups_.size() != 1)
        warnOnce(
            "group",
            "a GUI pass ended with an open group: call Gui::endGroup for each Gui::beginGroup");
    if (ids_.size() != 1)
        warnOnce("id",
                 "a GUI pass ended with an open id scope: call Gui::popId for each Gui::pushId");
    // The lifted finger is erased only now, because the controls needed its capture to report the
    // click.
    if (type_ == GuiEventType::PointerUp) {
        pointers_.erase(event_.pointer);
    } else if (type_ == GuiEventType::PointerDown) {
        // A finger that pressed no control stays inert until it lifts: sliding onto a
        // button later does not press it.
        if (Pointer* p = find(event_.pointer); p && p->captured == kNoControl) p->captured = kInert;
    }
    type_ = GuiEventType::None;
    list_ = nullptr;
    groups_.clear();
    ids_.clear();
    tCurrent = previous_;
    previous_ = nullptr;
}

void GuiContext::warnOnce(const std::string& key, const std::string& text) {
    // The keys outlive the pass, so a mistake repeated each frame is logged once per context.
    // Messages that share a key, such as the two for open id scopes, silence each other.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    logWarning(text);
}

bool GuiContext::visible(const Rect& absolute) const {
    return absolute.width > 0.f && absolute.height > 0.f && absolute.overlaps(clip());
}

void GuiContext::pushScope(Id key) {
    if (ids_.empty()) return;  // outside a pass
    // The seed depends on the parent's seed and the key, not on how many controls came before, so
    // ids inside the scope hold when earlier controls come and go. Sibling scopes with the same
    // key would repeat ids, so their keys must differ.
    ids_.push_back({mix(ids_.back().seed, key)});
}

void GuiContext::pushId(std::string_view name) {
    pushScope(hashName(name));
}
void GuiContext::pushId(int64_t number) {
    // The extra constant keeps numbered scopes apart from scopes whose name happens to hash to
    // that number.
    pushScope(mix(0x51ed270b27cb1f2dull, static_cast<uint64_t>(number)));
}

void GuiContext::popId() {
    // The root scope and the running script's own scope cannot be popped. Inside a script
    // scriptDepth_ is 2, so a pop needs at least three scopes.
    if (ids_.size() <= std::max<size_t>(1, scriptDepth_)) {
        warnOnce("popId", "Gui::popId without a matching Gui::pushId in the same onGui; ignored");
        return;
    }
    ids_.pop_back();
}

void GuiContext::beginScript(uint64_t script) {
    if (ids_.empty()) return;
    // Each script's scope hangs directly off the root, so its ids depend on its own key and not on
    // the scripts that ran before it.
    ids_.resize(1);
    pushScope(mix(0x0b4611a5f00dcafeull, script));
    scriptDepth_ = ids_.size();
}

void GuiContext::endScript() {
    if (ids_.empty()) return;
    if (ids_.size() > scriptDepth_)
        warnOnce("id",
                 "an onGui ended with an open id scope: call Gui::popId for each Gui::pushId");
    // Closes scopes the script left open, so they cannot leak into what runs next.
    ids_.resize(1);
    scriptDepth_ = 0;
}

GuiContext::Id GuiContext::nextControlId() {
    if (ids_.empty()) ids_.push_back({kRootSeed});  // a control drawn outside any pass
    IdScope& scope = ids_.back();
    Id id = mix(scope.seed, ++scope.next);
    // A hash equal to one of the reserved capture values would read as a free or inert finger, so
    // it is replaced.
    if (id == kNoControl || id == kInert) id = 1;
    return id;
}

// Links fingers to a control through the captured id. Hits are tested against the clipped rect, so
// a part cut off by a group cannot be pressed. With needInside, as for buttons, a finger counts as
// active only while over the control; sliders pass false and stay active when it strays outside.
GuiContext::Interaction GuiContext::interact(Id id, const Rect& absolute, bool needInside) {
    Interaction in;
    const Rect vis = absolute.intersect(clip());
    auto inside = [&vis](Vec2 p) { return vis.width > 0.f && vis.height > 0.f && vis.contains(p); };
    // Only one control takes a press. Where controls overlap, it is the one the script calls
    // first, as eventUsed_ stops the later ones.
    if (type_ == GuiEventType::PointerDown && !eventUsed_) {
        Pointer* p = find(event_.pointer);
        if (p && p->captured == kNoControl && inside(event_.position)) {
            p->captured = id;
            eventUsed_ = true;
            in.pressedNow = true;
        }
    } else if (type_ == GuiEventType::PointerUp) {
        Pointer* p = find(event_.pointer);
        if (p && p->captured == id) {
            // A canceled lift releases the control without a click, as does a lift outside it.
            in.clicked = !event_.canceled && inside(event_.position);
            eventUsed_ = true;
        }
    }
    for (auto& [pointerId, p] : pointers_) {
        if (p.captured != id) continue;
        // The lifting finger is still in the table during this pass. Skipping it makes a repeat
        // button report false at once, unless another finger holds it.
        if (type_ == GuiEventType::PointerUp && p.id == event_.pointer) continue;  // lifting
        if (!in.dragger || in.dragger->serial < p.serial) in.dragger = &p;  // the latest press
        if (!needInside || inside(p.position)) in.active = true;
    }
    in.hover = in.active || (hover_ && inside(*hover_));
    return in;
}

// A state is used only if it has a background, falling from active to hover to normal. An active
// state that sets just a text colour is passed over.
const GuiStyleState& GuiContext::stateFor(const GuiStyle& s, const Interaction& in) const {
    if (in.active && s.active.hasBackground()) return s.active;
    if ((in.hover || in.active) && s.hover.hasBackground()) return s.hover;
    return s.normal;
}

GuiContext::Interaction GuiContext::pressable(const Rect& r, const GuiContent& c,
                                              const GuiStyle& s) {
    // Taken in every pass, even when the button is clipped away; otherwise the controls after it
    // would change ids between the press and the lift.
    const Id id = nextControlId();
    const Rect abs = toScreen(r);
    const Interaction in = interact(id, abs, true);
    // Recorded even for a button with no look or outside the clip. The path comes from the normal
    // state, so it stays the same while the button is pressed.
    if (painting()) {
        const TextureHandle look = resolve(s.normal);
        pieces_.push_back(
            {Piece::Kind::Button, abs, clip(), look ? look->path() : std::string(), {}, 1.f, {}});
    }
    if (painting() && visible(abs)) {
        const GuiStyleState& st = stateFor(s, in);
        drawBox(abs, s, st);
        drawContent(abs, c, s, st.textColor);
    }
    return in;
}

bool GuiContext::button(const Rect& r, const GuiContent& c, const GuiStyle& s) {
    return pressable(r, c, s).clicked;
}

bool GuiContext::repeatButton(const Rect& r, const GuiContent& c, const GuiStyle& s) {
    return pressable(r, c, s).active;
}

void GuiContext::label(const Rect& r, const GuiContent& c, const GuiStyle& s) {
    // Labels take no id, so adding or removing one does not renumber the controls after it.
    if (!painting()) return;
    const Rect abs = toScreen(r);
    drawBox(abs, s, s.normal);
    drawContent(abs, c, s, s.normal.textColor);
}

void GuiContext::box(const Rect& r, const GuiContent& c, const GuiStyle& s) {
    label(r, c, s);
}

void GuiContext::drawTexture(const Rect& r, const TextureHandle& t, ScaleMode mode) {
    if (!painting()) return;
    drawImage(toScreen(r), t, mode, Color{1.f});
}

float GuiContext::slider(const Rect& r, float value, float start, float end, bool horizontal,
                         const GuiStyle& track, const GuiStyle& thumb) {
    const Id id = nextControlId();
    const Rect abs = toScreen(r);
    const float lo = std::min(start, end), hi = std::max(start, end);
    if (!(value >= lo)) value = lo;  // NaN too
    if (value > hi) value = hi;
    const float length = horizontal ? abs.width : abs.height;
    const float thick = horizontal ? abs.height : abs.width;
    // The thumb is as long as the slider is thick, up to half the length: a 200 x 40 slider has a
    // thumb of 40 and a travel of 160.
    const float thumbLen = std::max(0.f, std::min(thick, length * 0.5f));
    const float travel = length - thumbLen;
    // Works for reversed ends too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25. Equal ends
    // would divide by zero, so t is 0.
    float t = end != start ? (value - start) / (end - start) : 0.f;

    const Interaction in = interact(id, abs, false);
    const bool moving = type_ == GuiEventType::PointerDown || type_ == GuiEventType::PointerMove;
    // The value changes only in an event of the finger that pressed last. Other passes return the
    // caller's value, clamped.
    if (in.dragger && moving && in.dragger->id == event_.pointer) {
        const float along = horizontal ? event_.position.x - abs.x : event_.position.y - abs.y;
        if (in.pressedNow) {
            // On the thumb: keep the grip; on the track: the thumb jumps under the finger.
            const float thumbStart = t * travel;
            const bool onThumb = along >= thumbStart && along < thumbStart + thumbLen;
            // Take length 200, thumb 40, range -1 to 1 and value 0, so the thumb starts at 80. A
            // press at 90 grips it at 10 and leaves the value at 0. A press at 150 is on the
            // track: grab is 20, t = 130 / 160 = 0.8125 and the value becomes 0.625.
            in.dragger->grab = onThumb ? along - thumbStart : thumbLen * 0.5f;
        }
        t = travel > 0.f ? std::clamp((along - in.dragger->grab) / travel, 0.f, 1.f) : 0.f;
        value = end != start ? start + t * (end - start) : start;
    }
    if (painting() && visible(abs)) {
        drawBox(abs, track, stateFor(track, in));
        // Only the drawn position is rounded to whole pixels; the returned value keeps its
        // precision.
        const float at = std::round(t * travel);
        const Rect knob = horizontal ? Rect(abs.x + at, abs.y, thumbLen, abs.height)
                                     : Rect(abs.x, abs.y + at, abs.width, thumbLen);
        drawBox(knob, thumb, stateFor(thumb, in));
    }
    return value;
}

void GuiContext::beginGroup(const Rect& r) {
    if (groups_.empty()) return;
    const Rect abs = toScreen(r);
    // Stores the offset in screen pixels and a clip already cut by the parents', so only the top
    // entry needs reading. Event passes need groups too, since hit tests use both.
    groups_.push_back({abs.position(), clip().intersect(abs)});
}

void GuiContext::endGroup() {
    // The bottom entry is the screen itself and has to stay for the rest of the pass.
    if (groups_.size() <= 1) {
        warnOnce("endGroup", "Gui::endGroup without a matching Gui::beginGroup (ignored)");
        return;
    }
    groups_.pop_back();
}

Vec2 GuiContext::calcSize(const GuiContent& c, const GuiStyle& s) {
    Vec2 size{0.f};
    if (c.image)
        size = {static_cast<float>(c.image->width()), static_cast<float>(c.image->height())};
    if (!c.text.empty()) {
        if (Font* f = font(s.fontPath())) {
            layout_.build(*f, s.effectiveFontSize(), c.text, 0.f);
            // Text is drawn over the image, not beside it, so the larger extent on each axis
            // counts rather than the sum.
            size = glm::max(size, Vec2{layout_.width(), layout_.height()});
        }
    }
    return size + Vec2{s.padding.x + s.padding.y, s.padding.z + s.padding.w};
}

float GuiContext::calcHeight(const GuiContent& c, const GuiStyle& s, float width) {
    float h = 0.f;
    if (!c.text.empty()) {
        if (Font* f = font(s.fontPath())) {
            // A wrap width of 0 means no wrapping, so a style that wraps gets at least 1 even when
            // padding uses up the width.
            const float wrap = s.wordWrap ? std::max(1.f, width - s.padding.x - s.padding.y) : 0.f;
            layout_.build(*f, s.effectiveFontSize(), c.text, wrap);
            h = layout_.height();
        }
    }
    return h + s.padding.z + s.padding.w;
}

Font* GuiContext::font(const std::string& path) {
    auto it = fonts_.find(path);
    if (it == fonts_.end()) {
        std::unique_ptr<Font> f;
        if (!resources_) {
            warnOnce("noresources", "the GUI has no resources: text is not drawn");
        } else if (!resources_->exists(AssetKind::Font, path)) {
            logError("missing font \"" + path + "\" (" +
                     resources_->filePath(AssetKind::Font, path) +
                     "); text in it uses the default font");
        } else {
            f = Font::load(resources_->filePath(AssetKind::Font, path));
            if (f && path != kFallbackFont) f->setFallback([this] { return fallbackFont(); });
        }
        // A failed load is stored as null, so the file is tried and the error logged once per
        // path, not on each draw.
        it = fonts_.emplace(path, std::move(f)).first;
    }
    if (it->second) return it->second.get();
    static const std::string kDefault = GuiStyle{}.fontPath();
    // Returning null for the default font's own path ends the recursion when that font is the one
    // that failed.
    return path == kDefault ? nullptr : font(kDefault);
}

Font* GuiContext::fallbackFont() {
    // Where the package is not there (the browser's download leaves it out), characters
    // the game's fonts lack draw as their missing-glyph box.
    if (!resources_ || !resources_->exists(AssetKind::Font, kFallbackFont)) return nullptr;
    // font() loads the entry but would hand back the default font on failure. Reading the map
    // afterwards gives null instead, which means no fallback.
    font(kFallbackFont);
    return fonts_[kFallbackFont].get();
}

void GuiContext::trimFonts() {
    // Belongs between passes: a reset wipes the pixels and glyphs that quads and layouts of a
    // running pass still refer to.
    for (auto& [path, f] : fonts_)
        if (f && f->full()) f->reset();
}

TextureHandle GuiContext::texture(const std::string& path) {
    return resources_ && !path.empty() ? resources_->texture(path) : nullptr;
}

TextureHandle GuiContext::resolve(const GuiStyleState& st) {
    // A texture set directly wins over the path.
    return st.background ? st.background : texture(st.backgroundPath.path);
}

void GuiContext::addQuad(const Rect& r, const Vec4& uv, Color color, const TextureHandle& tex,
                         const std::shared_ptr<GuiImage>& atlas) {
    // Quads with no area, outside the clip or fully transparent are dropped here, so callers need
    // not test for them. One that is partly outside keeps its full rect and carries the clip
    // along.
    if (!list_ || r.width <= 0.f || r.height <= 0.f || !r.overlaps(clip())) return;
    color *= color_;
    if (color.a <= 0.f) return;
    GuiQuad q;
    q.rect = r.toVec4();
    q.uv = uv;
    q.color = color;
    q.texture = tex;
    q.atlas = atlas;
    q.clip = clip().toVec4();
    list_->quads.push_back(std::move(q));
}

void GuiContext::drawBox(const Rect& r, const GuiStyle& s, const GuiStyleState& st) {
    if (!list_) return;
    if (st.fill.a > 0.f) addQuad(r, {0.f, 0.f, 1.f, 1.f}, st.fill, nullptr, nullptr);
    const TextureHandle tex = resolve(st);
    if (!tex) return;
    const Vec4& b = s.border;
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    // Also takes textures without a size, which would divide by zero in the slice coordinates
    // below.
    if ((b.x <= 0.f && b.y <= 0.f && b.z <= 0.f && b.w <= 0.f) || tw <= 0.f || th <= 0.f) {
        addQuad(r, {0.f, 0.f, 1.f, 1.f}, Color{1.f}, tex, nullptr);
        return;
    }
    // Nine slices: corners keep their pixel size (shrunk when the rect is too small),
    // edges stretch along one axis, the middle along both.
    const float sx = std::min(1.f, r.width / std::max(1.f, b.x + b.y));
    // Borders of 20 and 20 in a rect 30 high give 0.75: the corners shrink to 15 each and the
    // middle row has no height, so addQuad drops it.
    const float sy = std::min(1.f, r.height / std::max(1.f, b.z + b.w));
    const float xs[4] = {r.x, r.x + b.x * sx, r.xMax() - b.y * sx, r.xMax()};
    const float ys[4] = {r.y, r.y + b.z * sy, r.yMax() - b.w * sy, r.yMax()};
    // Texture coordinates use the unshrunk border, so a shrunken corner still shows its whole
    // image.
    const float us[4] = {0.f, b.x / tw, 1.f - b.y / tw, 1.f};
    const float vs[4] = {0.f, b.z / th, 1.f - b.w / th, 1.f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            addQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                    {us[i], vs[j], us[i + 1], vs[j + 1]}, Color{1.f}, tex, nullptr);
}

void GuiContext::drawContent(const Rect& r, const GuiContent& c, const GuiStyle& s, Color text) {
    const Rect area = inset(r, s.padding);
    if (c.image && c.image->width() > 0 && c.image->height() > 0) {
        // An image as content keeps its aspect and fits the content area.
        const float tw = static_cast<float>(c.image->width()),
                    th = static_cast<float>(c.image->height());
        // The smaller ratio fits both axes: a 100 x 50 image in a 200 x 200 area gets k = 2 and is
        // drawn 200 x 100.
        const float k = std::min(area.width / tw, area.height / th);
        const Vec2 size{tw * k, th * k};
        const Vec2 at = anchored(area, size, s.alignment);
        addQuad({at.x, at.y, size.x, size.y}, {0.f, 0.f, 1.f, 1.f}, Color{1.f}, c.image, nullptr);
    }
    if (!c.text.empty()) drawText(area, c.text, s, text);
}

void GuiContext::drawImage(const Rect& r, const TextureHandle& t, ScaleMode mode, Color color) {
    if (!t || !list_) return;
    const float tw = static_cast<float>(t->width()), th = static_cast<float>(t->height());
    // The piece records how far the picture is distorted: a square texture in a 200 x 50 rect
    // gives 4, and 1 means its own proportions.
    const bool stretched =
        mode == ScaleMode::StretchToFill && tw > 0.f && th > 0.f && r.height > 0.f;
    pieces_.push_back({Piece::Kind::Picture,
                       r,
                       clip(),
                       t->path(),
                       {},
                       stretched ? (r.width / r.height) / (tw / th) : 1.f,
                       {}});
    if (mode == ScaleMode::StretchToFill || tw <= 0.f || th <= 0.f || r.width <= 0.f ||
        r.height <= 0.f) {
        addQuad(r, {0.f, 0.f, 1.f, 1.f}, color, t, nullptr);
        return;
    }
    if (mode == ScaleMode::ScaleToFit) {
        const float k = std::min(r.width / tw, r.height / th);
        const Vec2 size{tw * k, th * k};
        addQuad({r.x + (r.width - size.x) * 0.5f, r.y + (r.height - size.y) * 0.5f, size.x, size.y},
                {0.f, 0.f, 1.f, 1.f}, color, t, nullptr);
        return;
    }
    // The larger ratio covers the rect and the surplus is cropped evenly. A 100 x 50 texture in a
    // 100 x 100 rect gets k = 2 and uw = 0.5, so u runs from 0.25 to 0.75.
    const float k = std::max(r.width / tw, r.height / th);
    const float uw = r.width / (tw * k), vh = r.height / (th * k);
    addQuad(r, {(1.f - uw) * 0.5f, (1.f - vh) * 0.5f, (1.f + uw) * 0.5f, (1.f + vh) * 0.5f}, color,
            t, nullptr);
}

void GuiContext::syncAtlas(const std::shared_ptr<GuiImage>& atlas) {
    auto it = std::find_if(atlasHeights_.begin(), atlasHeights_.end(),
                           [&](const auto& e) { return e.first == atlas.get(); });
    if (it == atlasHeights_.end()) {
        atlasHeights_.emplace_back(atlas.get(), atlas->height);
        return;
    }
    if (it->second == atlas->height) return;
    // The atlas grew (it only ever doubles in height, keeping glyph pixels where they
    // were): the quads already made this pass need their v rescaled.
    const float k = static_cast<float>(it->second) / static_cast<float>(atlas->height);
    // A glyph at row 64 of 256 has v = 0.25. When the atlas grows to 512, k = 0.5 turns that into
    // 0.125, which is row 64 again.
    for (GuiQuad& q : list_->quads)
        if (q.atlas == atlas) {
            q.uv.y *= k;
            q.uv.w *= k;
        }
    it->second = atlas->height;
}

void GuiContext::drawText(const Rect& area, std::string_view text, const GuiStyle& s, Color color) {
    if (!list_ || text.empty() || color.a <= 0.f) return;
    Font* f = font(s.fontPath());
    if (!f) return;
    const int size = s.effectiveFontSize();
    // Laying out rasterises every glyph the text needs, so the atlases (the font's and its
    // fallback's) have their final size for this text before any of its quads is made.
    layout_.build(*f, size, text, s.wordWrap ? std::max(1.f, area.width) : 0.f);
    layout_.place(area, s.alignment);
    syncAtlas(f->atlas());
    for (const TextLayout::Glyph& g : layout_.glyphs())
        if (g.font != f) {
            syncAtlas(g.font->atlas());  // the fallback's
            break;
        }
    const bool clipped = s.clipText;
    // Clips by pushing a group with the same offset and a smaller clip, which addQuad then picks
    // up. The matching pop at the end must be reached, or the script's groups would be off by one.
    if (clipped) groups_.push_back({groups_.back().offset, clip().intersect(area)});
    // The rect grows to enclose the glyphs actually placed, while the last field keeps the area
    // the text was given.
    Piece letters{Piece::Kind::Label, {}, clip(), {}, std::string(text), 1.f, area};
    bool any = false;
    const std::vector<TextLayout::Glyph>& glyphs = layout_.glyphs();
    for (const TextLayout::Line& line : layout_.lines()) {
        const float baseline = line.origin.y + layout_.ascent();
        for (size_t k = line.glyphBegin; k < line.glyphEnd; ++k) {
            const TextLayout::Glyph& placed = glyphs[k];
            const Font::Glyph& g = *placed.bitmap;
            // Spaces and glyphs that found no room in the atlas have no bitmap; their advance is
            // already part of the layout.
            if (g.width <= 0) continue;
            const std::shared_ptr<GuiImage>& atlas = placed.font->atlas();
            const float iw = 1.f / static_cast<float>(atlas->width),
                        ih = 1.f / static_cast<float>(atlas->height);
            // Whole-pixel positions keep the bitmaps sharp. Each glyph rounds its own full
            // position, so the errors do not add up along the line.
            const float x =
                std::round(line.origin.x + placed.pen + placed.offset.x) + static_cast<float>(g.x0);
            const float y = baseline + placed.offset.y + static_cast<float>(g.y0);
            const Rect glyph{x, y, static_cast<float>(g.width), static_cast<float>(g.height)};
            if (!any) {
                letters.rect = glyph;
                any = true;
            } else {
                const float x0 = std::min(letters.rect.x, glyph.x),
                            y0 = std::min(letters.rect.y, glyph.y);
                letters.rect = {x0, y0, std::max(letters.rect.xMax(), glyph.xMax()) - x0,
                                std::max(letters.rect.yMax(), glyph.yMax()) - y0};
            }
            addQuad(glyph,
                    {g.atlasX * iw, g.atlasY * ih, (g.atlasX + g.width) * iw,
                     (g.atlasY + g.height) * ih},
                    color, nullptr, atlas);
        }
    }
    // Text that drew no glyph, such as spaces alone, leaves no piece.
    if (any) pieces_.push_back(std::move(letters));
    if (clipped) groups_.pop_back();
}

}  // namespace platform
