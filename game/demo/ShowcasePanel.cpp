/*
 * Drives a small demo in which keys and on-screen buttons lead to the same private actions. Key
 * presses are polled in the update step and buttons are tested while the GUI is drawn; both paths
 * feed one explosion counter, which the help label prints.
 */
#include "game/demo/ShowcasePanel.h"

#include "game/text/Strings.h"

void ShowcasePanel::click() {
    if (auto* source = object().getComponent<AudioSource>()) source->playOneShot(clickSound);
}

void ShowcasePanel::explode() {
    // Without a target the blast appears at the panel's own position. The counter rises even when
    // no explosion template is set.
    const Vec3 at = target ? target->transform().position() : transform().position();
    if (explosion) world().spawn(explosion, at, identityQuat());
    ++explosions;
}

void ShowcasePanel::toggleWireframe() {
    if (Camera* cam = Camera::main(world())) cam->wireframe = !cam->wireframe;
}

void ShowcasePanel::onUpdate() {
    if (input().keyDown(Key::E)) {
        click();
        explode();
    }
    // Unlike the button, the key switches the view without a click sound.
    if (input().keyDown(Key::F2)) toggleWireframe();
}

void ShowcasePanel::onGui() {
    if (Gui::button(screenRect(0.02f, 0.03f, 0.17f, 0.08f), Strings::Text("showcase.explode"),
                    buttonStyle)) {
        click();
        explode();
    }
    if (Gui::button(screenRect(0.21f, 0.03f, 0.17f, 0.08f), Strings::Text("showcase.wireframe"),
                    buttonStyle)) {
        click();
        toggleWireframe();
    }
    // Drawn after the buttons, so a press handled in this pass is already in the number shown.
    Gui::label(screenRect(0.02f, 0.12f, 0.5f, 0.05f),
               Strings::Text("showcase.help", {{"n", std::to_string(explosions)}}), textStyle);
}
