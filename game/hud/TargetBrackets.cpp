/*
 * In each paint pass, looks at every object tagged target through the view camera and draws a
 * bracket in its kind's colour round those on the screen and not hidden. The public lists record
 * the result: the four bracket lists share one index, while hidden targets go to a list of their
 * own.
 */
#include "game/hud/TargetBrackets.h"

#include "game/hud/BracketView.h"
#include "game/hud/MissionView.h"
#include "game/weapons/Helicopter_Weapon_Script.h"
#include "platform/app/PlayerSettings.h"
#include "platform/prefs/Settings.h"

bool TargetBrackets::wanted() const {
    const platform::Settings* s = world().service<platform::Settings>();
    // With no settings service the brackets stay on.
    return !s || s->flag(platform::PlayerSettings::kTargetBrackets);
}

void TargetBrackets::clear() {
    bracketTargets.clear();
    bracketCentres.clear();
    bracketSides.clear();
    bracketKinds.clear();
    hiddenTargets.clear();
}

void TargetBrackets::onGui() {
    // Event passes draw nothing that is seen; the paint pass looks and draws once a frame.
    if (Gui::eventType() != platform::GuiEventType::Paint) return;
    // Cleared before the checks below, so a paused or switched-off pass leaves the lists empty
    // rather than stale.
    clear();
    if (!MissionView::InPlay() || !wanted()) return;
    Camera* cam = MissionView::ViewCamera(world());
    if (!cam) return;
    const float W = screenWidth(), H = screenHeight();
    const Helicopter_Weapon_Script* flown = MissionView::FlownWeapons(world());
    const Object* own = flown ? &flown->object() : nullptr;
    for (Object* t : world().findAllWithTag("target")) {
        const BracketView::Look look =
            BracketView::LookAt(world(), *cam, *t, W, H, minSide * W, maxSide * W, own);
        if (!look.onScreen) continue;
        if (look.hidden) {
            hiddenTargets.push_back(t->ref());
            continue;
        }
        const BracketView::Kind kind = BracketView::KindOf(*t);
        // On a screen under 800 pixels wide the default line would be thinner than 2 pixels, so 2
        // is the floor.
        BracketView::Draw(look.centre, look.side, std::max(2.f, lineWidth * W),
                          BracketView::ColourOf(kind));
        bracketTargets.push_back(t->ref());
        bracketCentres.emplace_back(look.centre, 0.f);
        bracketSides.push_back(look.side);
        bracketKinds.emplace_back(BracketView::NameOf(kind));
    }
}
