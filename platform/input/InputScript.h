#pragma once
// The scripted input device: one event a line, "<time> <command> [args]", '#' comments.
// Time is seconds of frame time since the run began ("1.5") or a frame number ("f90",
// frames counted from 0). An event acts in the first frame that starts at or after its
// time. Commands:
//   touch ID down X Y | touch ID move X Y | touch ID up | touch ID cancel
//        (X, Y fractions of the screen from the top-left)
//   accel X Y Z (g) | key NAME down|up | mouse down|up X Y | axis NAME V
//   focus lost|gained (the window loses or regains the focus; the app goes to the
//   background or comes back) | resize WxH (the window or the screen takes that size) |
//   dump FILE | scene NAME|INDEX | quit
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace platform {

struct ScriptEvent {
    bool byFrame = false;
    double time = 0.0;  // seconds
    long frame = 0;
    int line = 0;
    std::string command;  // "touch", "accel", "key", "mouse", "axis", "dump", "scene", "quit",
                          // "focus", "resize"
    std::string action;   // touch: down/move/up/cancel; key, mouse: down/up; focus: lost/gained
    int id = 0;
    Key key = Key::A;
    Vec3 values{0.f};
    std::string text;  // dump file, scene name or index, axis name
};

class InputScript {
  public:
    /// Parses a script; false with "file:line: reason" in `error` on the first bad line.
    bool parse(const std::string& text, const std::string& fileName, std::string& error);
    bool load(const std::string& file, std::string& error);

    /// What the app does for the commands that are not input.
    struct Actions {
        std::function<void(const std::string& file)> dump;
        std::function<void(const std::string& scene)> scene;
        std::function<void()> quit;
        /// The host's focus path (false: lost).
        std::function<void(bool focused)> focus;
        /// The window (or the headless screen) takes a new size in pixels.
        std::function<void(int w, int h)> resize;
        /// Where keys go (the host's keyboard path); without it, to `input` alone.
        std::function<void(Key key, bool down)> key;
    };
    /// Feeds every event due at a frame that starts at `frameStart` seconds and has
    /// number `frame`; call before the input snapshot. Screen size converts fractions.
    void apply(long frame, double frameStart, int screenW, int screenH, Input& input,
               const Actions& actions);
    bool finished() const {
        return nextByFrame_ >= byFrame_.size() && nextByTime_ >= byTime_.size();
    }
    const std::vector<ScriptEvent>& events() const { return events_; }

  private:
    std::vector<ScriptEvent> events_;       // in file order
    std::vector<size_t> byFrame_, byTime_;  // indices into events_ in due order
    size_t nextByFrame_ = 0, nextByTime_ = 0;
};

}  // namespace platform
