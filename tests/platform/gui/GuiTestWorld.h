#pragma once
// A real world with input and a GUI system, and one script whose onGui runs whatever
// the test gives it. Positions here are GUI pixels from the top-left; they are turned
// into the input's bottom-left pixels on the way in.
#include <functional>
#include <memory>

#include "platform/assets/Resources.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/Input.h"
#include "platform/world/World.h"

namespace guitest {

using namespace platform;

class GuiProbe final : public Script {
    CORVANE_COMPONENT(GuiProbe)
  public:
    std::function<void()> gui;
    void onGui() override {
        if (gui) gui();
    }
};

struct GuiTestWorld {
    static constexpr int kWidth = 800, kHeight = 600;

    Resources resources{CORVANE_ASSET_DIR};
    Input input;
    World world;
    std::unique_ptr<GuiSystem> gui;
    GuiProbe* probe = nullptr;

    GuiTestWorld() {
        world.setService<Resources>(&resources);
        world.setInput(&input);
        world.screen().width = kWidth;
        world.screen().height = kHeight;
        gui = std::make_unique<GuiSystem>(world);
        probe = &world.createObject("ui").addComponent<GuiProbe>();
    }

    static Vec2 toInput(Vec2 p) { return {p.x, static_cast<float>(kHeight) - p.y}; }
    void down(int finger, Vec2 p) { input.fingerDown(finger, toInput(p)); }
    void move(int finger, Vec2 p) { input.fingerMove(finger, toInput(p)); }
    void up(int finger) { input.fingerUp(finger); }
    void cancel(int finger) { input.fingerCancel(finger); }
    void hover(Vec2 p) { input.pointerMove(toInput(p)); }
    void frame() {
        input.beginFrame();
        world.frame(1.f / 60.f);
    }
    const std::vector<GuiQuad>& quads() const { return gui->drawList().quads; }
};

}  // namespace guitest
