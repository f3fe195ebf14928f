#pragma once
// The showcase scene's control panel: buttons that set off an explosion at a target and
// switch the wireframe view, with a click sound. Mouse, touch and keys (E, F2) all work,
// so the scene doubles as a check of the GUI, audio and particles together.
#include "game/Prelude.h"

class ShowcasePanel : public GameScript {
    CORVANE_COMPONENT(ShowcasePanel)

    TemplateRef explosion;
    Ref<Object> target;
    AssetRef clickSound{AssetKind::Sound};
    GuiStyle buttonStyle;
    GuiStyle textStyle;
    int explosions = 0;  ///< how many were set off; the dump shows it

    CORVANE_FIELDS(explosion, target, clickSound, buttonStyle, textStyle, explosions)

    void onUpdate() override;
    void onGui() override;

  private:
    void explode();
    void toggleWireframe();
    void click();
};
