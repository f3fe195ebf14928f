// Fuzz target: the input-script parser, and a short play of what it accepts.
#include <string>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "tests/fuzz/FuzzTarget.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputScript script;
    std::string error;
    if (!script.parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", error)) {
        // A refusal is one line naming the file and the line.
        if (error.rfind("fuzz.txt:", 0) != 0 || error.find('\n') != std::string::npos)
            __builtin_trap();
        return 0;
    }
    Input input;
    InputScript::Actions actions;
    actions.dump = [](const std::string&) {};
    actions.scene = [](const std::string&) {};
    actions.quit = [] {};
    for (long frame = 0; frame < 120 && !script.finished(); ++frame) {
        script.apply(frame, frame / 60.0, 1280, 720, input, actions);
        input.beginFrame();
        for (const Touch& t : input.touches())
            if (!(t.position.x >= 0.f && t.position.x <= 1280.f && t.position.y >= 0.f &&
                  t.position.y <= 720.f))
                __builtin_trap();  // a touch off the screen (or NaN) came through
    }
    return 0;
}
