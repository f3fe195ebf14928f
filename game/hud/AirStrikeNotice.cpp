#include "game/hud/AirStrikeNotice.h"

#include "game/data/AppLevelData.h"
#include "game/hud/BracketView.h"
#include "game/hud/ConvoyClock.h"
#include "game/hud/HudText.h"
#include "game/hud/MissionView.h"
#include "game/text/Strings.h"
#include "game/weapons/Allied_Fighters_AI.h"
#include "game/weapons/Helicopter_Weapon_Script.h"

namespace {
constexpr float kJetSpeed = 150.5f;    // metres a second, the jet's
constexpr float kReached = 2.f;        // metres: a waypoint counts as reached closer than this
constexpr float kBombingReach = 10.f;  // metres from the bombing point at which the stick starts
}  // namespace

float AirStrikeNotice::SecondsToFirstBomb(World& world, const Allied_Fighters_AI& a) {
    if (a.Bomb_Count > 0 || a.StartFire) return -1.f;
    const Vec3 p = a.transform().position();
    Vec3 entry{0.f}, bombing = a.TargetPos, heading = a.Destination;
    if (a.StartingPos) {
        entry = a.StartingPos->transform().position();
    } else {
        // Called this frame: its first frame, which takes these, is still to come.
        Object* s = world.find("JetStartingPos");
        if (!s) return -1.f;
        entry = heading = s->transform().position();
        const Helicopter_Weapon_Script* flown = MissionView::FlownWeapons(world);
        bombing = flown ? Vec3(flown->CrossHairTargetPos.x, p.y, flown->CrossHairTargetPos.z) : p;
    }
    if (!world.find("JetEndPos")) return -1.f;
    // On its way to the entry point it flies there first; from there (it reaches the
    // point exactly) level to the bombing point.
    float metres = 0.f;
    if (heading == entry && glm::distance(p, entry) >= kReached)
        metres = glm::distance(p, entry) + glm::distance(entry, bombing);
    else
        metres = glm::distance(p, bombing);
    return std::max(0.f, metres - kBombingReach) / kJetSpeed;
}

void AirStrikeNotice::onGui() {
    if (Gui::eventType() != platform::GuiEventType::Paint) return;
    secondsLeft = -1.f;
    shown.clear();
    jet = {};
    jetCentre = Vec3(0.f);
    jetSide = 0.f;
    if (!MissionView::InPlay()) return;
    const float W = screenWidth(), H = screenHeight();
    Camera* cam = MissionView::ViewCamera(world());
    const Helicopter_Weapon_Script* flown = MissionView::FlownWeapons(world());
    for (Allied_Fighters_AI* a : world().components<Allied_Fighters_AI>()) {
        if (!a->isLive() || a->object().isRemoved() || !a->object().activeInHierarchy()) continue;
        jet = a->object().ref();
        const float s = SecondsToFirstBomb(world(), *a);
        if (s >= 0.f && (secondsLeft < 0.f || s < secondsLeft)) secondsLeft = s;
        if (!cam || jetSide > 0.f) continue;
        const BracketView::Look look =
            BracketView::LookAt(world(), *cam, a->object(), W, H, minSide * W, maxSide * W,
                                flown ? &flown->object() : nullptr);
        if (!look.onScreen || look.hidden) continue;
        BracketView::Draw(look.centre, look.side, std::max(2.f, lineWidth * W),
                          BracketView::ColourOf(BracketView::Kind::Ally));
        jetCentre = Vec3(look.centre, 0.f);
        jetSide = look.side;
    }
    if (secondsLeft < 0.f) return;
    shown = Strings::Text("hud.airStrike", {{"time", ConvoyClock::ClockText(secondsLeft)}});
    TextStyle.fontSize = AppLevelData::FrameFontSize(std::max(1, fontDivisor), world().screen());
    TextStyle.alignment = TextAnchor::MiddleLeft;
    GuiStyle style = TextStyle;
    style.normal.textColor = BracketView::ColourOf(BracketView::Kind::Ally);
    // The line under the convoy clock's, in the same corner.
    const float line = 1.6f * static_cast<float>(style.fontSize);
    HudText::Shadowed({0.02f * W, 0.02f * H + line, 0.4f * W, line}, shown, style);
}
