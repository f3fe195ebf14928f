/*
 * Offers the same two actions through keys polled in onUpdate and buttons drawn in onGui. Both
 * routes end in explode() and toggleWireframe(), so a change to either action belongs there. The
 * click sound is left to the callers, and F2 toggles without it.
 */
#include "game/scene/ShowcasePanel.h"

#include "platform/audio/AudioSource.h"
#include "platform/gui/Gui.h"
#include "platform/render/Camera.h"
#include "platform/world/World.h"

using namespace platform;

void ShowcasePanel::describe(Fields& f) {
    f("explosion", explosion);
    f("target", target);
    f("clickSound", clickSound);
    describeStyle(f, "buttonStyle", buttonStyle);
    describeStyle(f, "textStyle", textStyle);
    f("explosions", explosions);
}

void ShowcasePanel::click() {
    if (auto* source = object().getComponent<AudioSource>()) source->playOneShot(clickSound);
}

void ShowcasePanel::explode() {
    // An unset target puts the blast at the panel's own object.
    const Vec3 at = target ? target->transform().position() : transform().position();
    if (explosion) world().spawn(explosion, at, identityQuat());
    ++explosions;
}

// The flag lives on the camera, not here, so the toggle starts from whatever other code last set.
// Without a main camera nothing happens.
void ShowcasePanel::toggleWireframe() {
    if (Camera* cam = Camera::main(world())) cam->wireframe = !cam->wireframe;
}

void ShowcasePanel::onUpdate() {
    if (input().keyDown(Key::E)) {
        click();
        explode();
    }
    if (input().keyDown(Key::F2)) toggleWireframe();
}

void ShowcasePanel::onGui() {
    const float W = static_cast<float>(world().screen().width);
    const float H = static_cast<float>(world().screen().height);
    if (Gui::button({0.02f * W, 0.03f * H, 0.17f * W, 0.08f * H}, "Explode", buttonStyle)) {
        click();
        explode();
    }
    if (Gui::button({0.21f * W, 0.03f * H, 0.17f * W, 0.08f * H}, "Wireframe", buttonStyle)) {
        click();
        toggleWireframe();
    }
    Gui::label({0.02f * W, 0.12f * H, 0.5f * W, 0.05f * H},
               "Click the buttons, or press E and F2. Explosions: " + std::to_string(explosions), textStyle);
}
