#pragma once
// The device side of the app: a window with a GL context and the input devices, or
// nothing at all in headless runs. The app asks the host for events before every frame
// and hands it the finished frame afterwards.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/PadBindings.h"

namespace platform {

struct GuiDrawList;
class Renderer;
class World;

/// How the window shows the game: the player's display settings.
struct DisplayOptions {
    bool vsync = true;
    int frameCap = 0;          ///< frames a second at most; 0 for no limit
    float renderScale = 1.f;   ///< the 3D view's size per window pixel, 0.5 to 1
    int antiAliasSamples = 0;  ///< 0: off
};

struct HostOptions {
    int width = 1280;  ///< initial window size (and the screen size in headless runs)
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool drawGui = true;  ///< false: the 3D view only (pictures of a scene)
    std::string title = "Corvane Vektorun";
    std::string iconFile;  ///< PNG of the window's icon ("" for none)
};

/// Whether a scene's files are on hand: a page fetches each mission's files when they are
/// first asked for, everything else has them all from the start.
enum class SceneData { Ready, Coming, Unavailable };

class Host {
  public:
    virtual ~Host() = default;
    /// Opens the window (and GL, audio device...). False with `error` when it cannot.
    virtual bool open(const HostOptions& options, std::string& error) = 0;
    /// Called once per frame before the input snapshot: feeds device events into the
    /// world's Input, updates world.screen() to the drawable size, reports focus changes to
    /// scripts. Returns false when the user closed the window.
    virtual bool pumpEvents(World& world) = 0;
    /// Which keys and pad controls press which touch zones (the game's, from the app).
    virtual void setPadBindings(const PadBindings& bindings) = 0;
    /// A key from outside the host's own devices (an input script): it goes where the
    /// host's keyboard sends its keys, to the key state and to the virtual fingers and
    /// tilt, so a scripted W flies like a real one in every host.
    virtual void keyEvent(World& world, Key key, bool down) = 0;
    /// The window lost or regained the focus, or the app went to the background or came
    /// back (a device's event or an input script's): held keys and fingers are let go on
    /// a loss, then every live script hears of it (onFocusChanged).
    virtual void focusEvent(World& world, bool focused);
    /// Called after World::frame: draws the GUI of the frame on top and shows it.
    /// The window takes a new size (an input script's resize); headless, the screen does.
    /// A window's drawable size reaches world.screen() at the next pumpEvents.
    virtual void resize(World& world, int w, int h);
    virtual void present(World& world) = 0;
    /// Writes the last presented frame as PNG; false (and a log line) when it cannot.
    virtual bool screenshot(const std::string& file) = 0;
    /// Opens a URL in the desktop's browser (never through a shell).
    virtual void openLink(const std::string& url) = 0;
    /// Hands a text to the system's share function. The desktop has no share sheet: the
    /// text goes to the clipboard.
    virtual void share(const std::string& text) = 0;
    virtual bool headless() const = 0;
    /// A key as the player's keyboard labels it. Keys are bound by their place on the
    /// keyboard; the desktop asks the layout what that place prints.
    virtual std::string keyLabel(Key key) const { return keyName(key); }
    /// The 3D view's render scale a first start gets (the display settings' default): 1,
    /// except where a screen's pixels are too many for a phone's GPU to fill at 60 frames a
    /// second (a page on a dense phone screen).
    virtual float defaultRenderScale() const { return 1.f; }
    /// The languages the player's system asks for, most wanted first ("de_DE.UTF-8",
    /// "pt-BR"): the locale of the environment on a desktop and headless, the browser's
    /// languages in a page (SystemLanguages).
    virtual std::vector<std::string> languages() const;
    /// The display settings, at once (a window without a renderer yet keeps them for it).
    virtual void setDisplay(const DisplayOptions& display) { (void)display; }
    /// Whether the host's driver can multisample (false without a window).
    virtual bool antiAliasingAvailable() const { return false; }
    virtual void setFullscreen(bool on) { (void)on; }
    virtual bool fullscreen() const { return false; }
    /// Whether the host can ask the player for a file of their own (the page's file
    /// picker); what is chosen or dropped on the page arrives through `fileReceived`.
    virtual bool canPickFile() const { return false; }
    virtual void pickFile() {}
    /// A file the player handed in: its plain name (no folder) and at most
    /// kMaxReceivedBytes of its bytes (a longer file arrives cut, and is refused for its
    /// size). Set by the app; called between frames.
    std::function<void(const std::string& name, const std::string& bytes)> fileReceived;
    static constexpr size_t kMaxReceivedBytes = 1024 * 1024;
    /// Runs frames until `frame` returns false, then calls `ended` (the end-of-run
    /// outputs; it returns the exit status). A window loops right here; a browser page
    /// must not block, so its host hands `frame` to the page's animation frames, calls
    /// `ended` from the last of them and never returns (the app lives on while the page
    /// does).
    virtual void runFrames(const std::function<bool()>& frame, const std::function<int()>& ended) {
        while (frame()) {
        }
        ended();
    }

    /// Whether the scene's files are here; asking starts their fetch where they are not
    /// (the browser's mission packages). Unavailable when the fetch failed (offline and
    /// never fetched); asking again tries again.
    virtual SceneData sceneData(const std::string& scene) {
        (void)scene;
        return SceneData::Ready;
    }

    /// Whether a link may be opened: http, https and mailto only, no spaces or controls.
    static bool acceptableLink(const std::string& url);
    /// A link as a log line may show it: quoted, control characters escaped, cut short.
    static std::string quoteLink(const std::string& url);

  protected:
    /// Every live script's onFocusChanged.
    static void tellScripts(World& world, bool focused);
    /// Draws the last frame again (the world unchanged, the GUI list when given), reads it
    /// back and writes it as PNG; false with a log line when it cannot.
    static bool writeFrame(Renderer& renderer, const GuiDrawList* gui, const std::string& file);
};

}  // namespace platform
