#pragma once
// The state behind the immediate-mode GUI of one world: the pointers (every finger is
// one), which control each pointer pressed, the group stack of the running pass, the
// fonts, and the draw list that paint passes fill. Scripts use it through Gui (Gui.h);
// GuiSystem runs the passes.
//
// Controls are known by an id, so a control keeps its identity while it moves (a sliding
// button can be clicked mid-slide). A control's id is the next number of the innermost id
// scope: each script's onGui runs in a scope of its own (a button that comes and goes in
// one script changes no other script's ids), and pushId/popId open a scope named by the
// caller, so a control inside it keeps its id whatever the same script drew before it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/gui/GuiContent.h"
#include "platform/gui/GuiSkin.h"
#include "platform/gui/GuiStyle.h"
#include "platform/gui/TextLayout.h"
#include "platform/render/GuiDrawList.h"

namespace platform {

class Font;
class Resources;

enum class GuiEventType {
    None,         ///< no pass is running
    Paint,        ///< draws; reports no clicks
    PointerDown,  ///< a finger (or the mouse button) went down
    PointerMove,
    PointerUp,  ///< a finger lifted or was cancelled
};

enum class ScaleMode {
    StretchToFill,  ///< fills the rect, ignoring the image's aspect
    ScaleAndCrop,   ///< fills the rect keeping the aspect; the overflow is cut off
    ScaleToFit,     ///< fits inside the rect keeping the aspect, centred
};

class GuiContext {
  public:
    explicit GuiContext(Resources* resources = nullptr);
    ~GuiContext();
    GuiContext(const GuiContext&) = delete;
    GuiContext& operator=(const GuiContext&) = delete;

    /// The context whose pass is running, or null.
    static GuiContext* current();

    // Pointers, in screen pixels from the top-left.
    struct PointerEvent {
        GuiEventType type = GuiEventType::PointerDown;
        int pointer = 0;
        Vec2 position{0.f};
        bool canceled = false;  ///< for PointerUp: no click
    };
    /// A pointer already down that this GUI never saw press (it presses nothing).
    void adoptPointer(int pointer, Vec2 position);
    bool knowsPointer(int pointer) const;
    /// Forgets pointers not in `present` (lost without a release).
    void keepOnly(const std::vector<int>& present);
    void forgetPointers() { pointers_.clear(); }
    /// Where a mouse hovers (null when no mouse has been seen).
    void setHover(std::optional<Vec2> position) { hover_ = position; }

    // Passes. An event pass delivers one pointer event; a paint pass (event null) fills
    // `list`. The context is current() between begin and end.
    void beginPass(const PointerEvent* event, GuiDrawList* list, Vec2 screenSize);
    void endPass();
    GuiEventType eventType() const { return type_; }

    // Controls (rects relative to the enclosing group).
    bool button(const Rect& r, const GuiContent& c, const GuiStyle& s);
    bool repeatButton(const Rect& r, const GuiContent& c, const GuiStyle& s);
    void label(const Rect& r, const GuiContent& c, const GuiStyle& s);
    void box(const Rect& r, const GuiContent& c, const GuiStyle& s);
    void drawTexture(const Rect& r, const TextureHandle& t, ScaleMode mode);
    float slider(const Rect& r, float value, float start, float end, bool horizontal,
                 const GuiStyle& track, const GuiStyle& thumb);
    void beginGroup(const Rect& r);
    void endGroup();

    // Control ids.
    using Id = uint64_t;
    /// Opens an id scope named by `name` (or a number) inside the current one; the
    /// controls in it are numbered afresh. Close it with popId in the same onGui.
    void pushId(std::string_view name);
    void pushId(int64_t number);
    void popId();
    /// The scope of one script's onGui (the GUI system opens it); leaving it closes what
    /// the script left open.
    void beginScript(uint64_t script);
    void endScript();

    /// Multiplies the colour of everything drawn after it in this pass (white at the start
    /// of each pass).
    void setColor(const Color& c) { color_ = c; }
    Color color() const { return color_; }

    /// Size of the content drawn in a style: widest line by the lines' height, plus padding.
    Vec2 calcSize(const GuiContent& c, const GuiStyle& s);
    /// Height of a text wrapped at `width` (padding included).
    float calcHeight(const GuiContent& c, const GuiStyle& s, float width);

    GuiSkin& skin() { return skin_; }
    /// The font of a style's path; falls back to the default font; null if none loads.
    Font* font(const std::string& path);
    /// The font for the characters the game's fonts lack (Chinese, Japanese, Korean); null if none.
    Font* fallbackFont();
    static constexpr const char* kFallbackFont = "DroidSansFallback";
    /// The texture at a resource path (null, reported once, when missing).
    TextureHandle texture(const std::string& path);
    /// Called before a paint pass: restarts fonts whose atlas ran full.
    void trimFonts();

    /// What the last paint pass drew, for the world dump and the tests of layouts: every
    /// button (its rect), every text (the extent of its letters) and every picture, in
    /// screen pixels, each with the clip it was drawn in.
    struct Piece {
        enum class Kind { Button, Label, Picture };
        Kind kind = Kind::Picture;
        Rect rect;
        Rect clip;
        std::string image;  ///< resource path of the picture or of the button's look
        std::string text;
        /// The drawn aspect over the picture's own: 1 when its shape is kept.
        float shape = 1.f;
        /// A text's box: the rect it was laid out in (its letters should stay inside).
        Rect box;
    };
    const std::vector<Piece>& pieces() const { return pieces_; }

    /// Draws text into the draw list in screen pixels (used by screen text elements too).
    void drawText(const Rect& absolute, std::string_view text, const GuiStyle& s, Color color);
    void drawImage(const Rect& absolute, const TextureHandle& t, ScaleMode mode, Color color);

  private:
    static constexpr Id kNoControl = 0;                ///< a pointer that pressed nothing yet
    static constexpr Id kInert = ~static_cast<Id>(0);  ///< pressed outside every control
    struct Pointer {
        int id = 0;
        Vec2 position{0.f};
        Id captured = kNoControl;  ///< control it pressed
        float grab = 0.f;          ///< slider: pointer offset from the thumb's start
        unsigned long serial = 0;  ///< order of arrival
    };
    struct Group {
        Vec2 offset{0.f};
        Rect clip;
    };
    struct Interaction {
        bool hover = false, active = false, clicked = false, pressedNow = false;
        Pointer* dragger = nullptr;  ///< the pointer holding this control
    };

    struct IdScope {
        Id seed;
        uint32_t next = 0;
    };
    Id nextControlId();
    void pushScope(Id key);

    Interaction interact(Id id, const Rect& absolute, bool needInside);
    /// A button of either kind: its interaction this pass, drawn in the paint pass.
    Interaction pressable(const Rect& r, const GuiContent& c, const GuiStyle& s);
    Rect toScreen(const Rect& r) const { return r.translated(groups_.back().offset); }
    const Rect& clip() const { return groups_.back().clip; }
    bool visible(const Rect& absolute) const;
    Pointer* find(int id);
    void addPointer(int id, Vec2 position, Id captured);
    const GuiStyleState& stateFor(const GuiStyle& s, const Interaction& in) const;
    void drawBox(const Rect& absolute, const GuiStyle& s, const GuiStyleState& st);
    void drawContent(const Rect& absolute, const GuiContent& c, const GuiStyle& s, Color text);
    void addQuad(const Rect& r, const Vec4& uv, Color color, const TextureHandle& tex,
                 const std::shared_ptr<GuiImage>& atlas);
    TextureHandle resolve(const GuiStyleState& st);
    void syncAtlas(const std::shared_ptr<GuiImage>& atlas);
    bool painting() const { return list_ != nullptr; }
    void warnOnce(const std::string& key, const std::string& text);

    Resources* resources_;
    GuiSkin skin_;
    std::map<std::string, std::unique_ptr<Font>> fonts_;  // null entry: failed to load
    std::map<int, Pointer> pointers_;                     // by id: a pass looks each finger up
    unsigned long pointerSerial_ = 0;
    std::optional<Vec2> hover_;

    // The running pass.
    GuiEventType type_ = GuiEventType::None;
    PointerEvent event_;
    bool eventUsed_ = false;
    GuiDrawList* list_ = nullptr;
    std::vector<Group> groups_;
    std::vector<IdScope> ids_;
    size_t scriptDepth_ = 0;  // ids_ size when the running script's scope opened
    Color color_{1.f};
    GuiContext* previous_ = nullptr;
    TextLayout layout_;
    std::vector<std::pair<const GuiImage*, int>> atlasHeights_;  // height its quads use
    std::vector<std::string> warned_;
    std::vector<Piece> pieces_;
};

}  // namespace platform
