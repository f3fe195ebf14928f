#pragma once
// The showcase scene's control panel: buttons that set off an explosion at a target and
// switch the wireframe view, with a click sound. Mouse, touch and keys (E, F2) all work,
// so the scene doubles as a check of the GUI, audio and particles together.
#include "platform/gui/GuiStyle.h"
#include "platform/world/Script.h"

class ShowcasePanel : public platform::Script {
    CORVANE_COMPONENT(ShowcasePanel)

    platform::TemplateRef explosion;
    platform::Ref<platform::Object> target;
    platform::AssetRef clickSound{platform::AssetKind::Sound};
    platform::GuiStyle buttonStyle;
    platform::GuiStyle textStyle;
    int explosions = 0;  ///< how many were set off; the dump shows it

    void describe(platform::Fields& f) override;
    void onUpdate() override;
    void onGui() override;

private:
    void explode();
    void toggleWireframe();
    void click();
};
