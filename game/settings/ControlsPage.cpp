/*
 * Draws the controls page, listens for one new key or pad control, and puts the changed bindings
 * into effect. Pressing a slot records its action, slot and frame; in a later frame the Paint pass
 * or Back() calls take(), which edits a copy of the live bindings and hands it to apply() to be
 * stored, saved and installed. An empty listenId_ means nothing is listened to. tookFrame_ marks
 * the frame a listening was answered in, so that the same press does not also work a button or
 * count as a fresh back press.
 */
#include "game/settings/ControlsPage.h"

#include <algorithm>

#include "game/GameScripts.h"
#include "game/data/AppLevelData.h"
#include "game/settings/ControlBindings.h"
#include "game/settings/ControlScheme.h"
#include "game/settings/SettingsLook.h"
#include "game/text/Strings.h"
#include "platform/app/Host.h"
#include "platform/app/LiveBindings.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiNotice.h"
#include "platform/gui/ScreenLayout.h"
#include "platform/input/Input.h"
#include "platform/prefs/Settings.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

const Color &kGold = SettingsLook::kGold, &kWhite = SettingsLook::kWhite,
            &kSteel = SettingsLook::kSteel;

std::string label(World& world, Key k) {
    const Host* host = world.service<Host>();
    return host ? host->keyLabel(k) : std::string(keyName(k));
}

}  // namespace

// Runs its body once, on the first Draw(). Font sizes are left out here because they depend on the
// screen, and Draw() sets them on each pass.
void ControlsPage::styles() {
    if (styled_) return;
    styled_ = true;
    slot_ = SettingsLook::Plain();
    listening_ = SettingsLook::Lit();
    // The words on a slot, over its button.
    slotText_ = SettingsLook::Words(kWhite);
    listeningText_ = SettingsLook::Words(SettingsLook::kInk);
    text_ = SettingsLook::Words(kWhite);
    text_.alignment = TextAnchor::MiddleLeft;
}

// The frame is kept because the press that opened the slot is still down in this frame's input;
// take() would otherwise bind Return to the slot the player opened with Return.
void ControlsPage::Listen(World& world, const std::string& id, int slot) {
    listenId_ = id;
    listenSlot_ = slot;
    listenFrame_ = world.time().frameCount;
}

bool ControlsPage::Back(World& world) {
    // A key taken or a listening cancelled in this frame already answered the press.
    if (!Listening()) return world.time().frameCount == tookFrame_;
    // take() goes first so that a back press can itself become the binding: pad B is taken while
    // the pad slot listens. While a key slot listens, pad B is no key, take() returns false and
    // the listening is cancelled.
    if (!take(world, true)) cancel(world);
    return true;
}

// Marking the frame makes a later Back() in it return true, so the press that cancelled does not
// also leave the page.
void ControlsPage::cancel(World& world) {
    listenId_.clear();
    tookFrame_ = world.time().frameCount;
}

// Stores and saves the bindings, then installs them in the running world. Without a Settings
// service they still take effect but are not saved; without a GuiNotice service, or with an empty
// note, no message is shown.
void ControlsPage::apply(World& world, const PadBindings& b, const std::string& note) {
    if (Settings* s = world.service<Settings>()) {
        ControlBindings::Write(*s, b);
        s->save();
    }
    LiveBindings::install(world, b);
    if (GuiNotice* n = world.service<GuiNotice>(); n && !note.empty())
        n->show(note, world.time().unscaledTime);
}

// Listening ends first, so a slot that was waiting does not take a key after the reset.
void ControlsPage::ResetToDefaults(World& world) {
    listenId_.clear();
    apply(world, gamePadBindings(), Strings::Text("controls.reset.done"));
}

// Gives the listened slot the first control, in enum order, that went down this frame. True means
// the listening has ended, whether by a new binding, a cancel, or a press that changed nothing;
// false means it goes on.
bool ControlsPage::take(World& world, bool escapeCancels) {
    // If listening began in frame 100, frame 101 is the first whose input counts.
    if (world.time().frameCount <= listenFrame_) return false;
    const PadBindings* live = world.service<PadBindings>();
    if (!live) return false;
    const Input& in = world.input();
    // The edit is made on a copy, so the live bindings stay as they are until apply() installs the
    // result.
    PadBindings b = *live;
    ControlBindings::Change c;
    std::string what;
    if (listenSlot_ == kPadSlot) {
        // Starts at 1, so the pad control with value 0 is not offered as a choice. The loop stops
        // at the first change: of two controls pressed in one frame, the lower enum value wins.
        for (int i = 1; i < static_cast<int>(PadControl::Count) && !c.changed; ++i) {
            const auto p = static_cast<PadControl>(i);
            if (!in.padDown(p)) continue;
            c = ControlBindings::SetPad(b, listenId_, p);
            what = Strings::Text("controls.pad", {{"control", ControlBindings::PadLabel(p)}});
            if (!c.changed) {  // already this action's
                // Nothing was changed, so apply() is skipped: no save and no note. The frame is
                // still marked, or this press could also work the focused button.
                listenId_.clear();
                tookFrame_ = world.time().frameCount;
                return true;
            }
        }
    } else {
        for (int i = 0; i < static_cast<int>(Key::Count) && !c.changed; ++i) {
            const auto k = static_cast<Key>(i);
            // Both Alt keys and left Shift are passed over without ending the listening, so they
            // cannot be bound here.
            if (!in.keyDown(k) || k == Key::LeftAlt || k == Key::RightAlt || k == Key::LeftShift)
                continue;
            // The phone's back key cancels; so does Escape, but for back's own keys, where
            // it is taken (so back can have it again once the player moved it).
            if (k == Key::PhoneBack || (k == Key::Escape && escapeCancels && listenId_ != "back")) {
                cancel(world);
                return true;
            }
            c = ControlBindings::SetKey(b, listenId_, listenSlot_, k);
            // Kept for the note, in the same wording the slot will show for this key.
            what = label(world, k);
            if (!c.changed) {  // already this action's: listening ends
                listenId_.clear();
                tookFrame_ = world.time().frameCount;
                return true;
            }
        }
    }
    // No usable control went down in this frame; the slot keeps listening.
    if (!c.changed) return false;
    std::string note = Strings::Text(
        "controls.taken", {{"action", ControlScheme::ActionOf(listenId_)}, {"control", what}});
    // When another action held the control, the note names that action too, since its binding has
    // changed without the player touching its row.
    if (!c.swappedWith.empty())
        note =
            Strings::Text("controls.swapped", {{"action", ControlScheme::ActionOf(listenId_)},
                                               {"control", what},
                                               {"other", ControlScheme::ActionOf(c.swappedWith)}});
    // Cleared only now because the notes above still need the action's id.
    listenId_.clear();
    tookFrame_ = world.time().frameCount;
    apply(world, b, note);
    return true;
}

// The ids of one tab in row order; each has to match a BindableAction id, as Draw() skips those it
// cannot find. An out-of-range tab is clamped: -1 gives the first list, 7 the last.
const std::vector<std::string>& ControlsPage::TabActions(int tab) {
    static const std::vector<std::string> kActions[kTabs] = {
        {"forward", "backward", "turnLeft", "turnRight", "climb", "descend"},
        {"gun", "rockets", "missile", "airstrike", "pause", "back", "press"},
        {"Vertical+", "Vertical-", "menuUp", "menuDown", "menuLeft", "menuRight", "fullscreen"},
    };
    return kActions[std::clamp(tab, 0, kTabs - 1)];
}

void ControlsPage::Draw(World& world, MenuFocus& focus, const Rect& P, float U) {
    styles();
    // A frame may have several GUI passes, so the input is read in the Paint pass alone. It comes
    // before the buttons are drawn, so tookFrame_ is already set when pressable() checks it.
    if (Listening() && Gui::eventType() == GuiEventType::Paint) take(world, true);
    focus.defaultFocus = "done";
    const ScreenLayout L(world.screen());
    const float x0 = P.x + 0.05f * U, x1 = P.x + 0.27f * U, x2 = P.x + 0.39f * U,
                x3 = P.x + 0.51f * U;
    const float slotW = 0.11f * U, padW = 0.15f * U, rowH = 0.04f * U, slotH = 0.0375f * U;
    const int font = AppLevelData::FrameFontSize(52, world.screen());
    text_.fontSize = slotText_.fontSize = listeningText_.fontSize = font;
    auto label = [&](const Rect& r, const std::string& t, const Color& c) {
        text_.normal.textColor = c;
        Gui::label(r, t, text_);
    };
    auto pressable = [&](const std::string& id, const Rect& drawn, bool lit,
                         const std::string& words) {
        // At least a finger big.
        const Rect at = L.finger(drawn);
        const bool pressed = focus.button(id, at, lit ? listening_ : slot_);
        Gui::label(at, words, lit ? listeningText_ : slotText_);
        // The key just taken may also be the menus' press (Return, pad A): it binds and
        // starts nothing.
        return pressed && world.time().frameCount != tookFrame_;
    };

    // The tabs: flying, the weapons and the mission's keys, the camera and the menus.
    static const char* const kTabNames[kTabs] = {TextId("controls.tab.flying"),
                                                 TextId("controls.tab.weapons"),
                                                 TextId("controls.tab.menus")};
    // Tabs are 0.2 U wide and start 0.22 U apart, which leaves a gap of 0.02 U: they begin at
    // 0.05, 0.27 and 0.49 U from the panel's left edge.
    for (int t = 0; t < kTabs; ++t) {
        const Rect r{P.x + (0.05f + 0.22f * static_cast<float>(t)) * U, P.y + 0.074f * U, 0.2f * U,
                     slotH};
        if (pressable("tab" + std::to_string(t), r, t == tab_, Strings::Text(kTabNames[t]))) {
            if (onClick) onClick();
            tab_ = t;
        }
    }
    float y = P.y + 0.121f * U;
    label({x0, y, 0.2f * U, 0.025f * U}, Strings::Text("controls.action"), kGold);
    label({x1, y, slotW, 0.025f * U}, Strings::Text("controls.key"), kGold);
    label({x2, y, slotW, 0.025f * U}, Strings::Text("controls.secondKey"), kGold);
    label({x3, y, padW, 0.025f * U}, Strings::Text("controls.gamepad"), kGold);
    y += 0.03f * U;

    const PadBindings* live = world.service<PadBindings>();
    const Host* host = world.service<Host>();
    const ControlScheme::KeyLabel keyLabel = [host](Key k) {
        return host ? host->keyLabel(k) : std::string(keyName(k));
    };
    // Built after take() has run, so the bindings are read after any change made in this pass.
    const std::vector<ControlRow> rows = ControlScheme::Rows(live, keyLabel);
    const std::vector<std::string>& ids = TabActions(tab_);
    for (const std::string& id : ids) {
        const auto row =
            std::find_if(rows.begin(), rows.end(), [&](const ControlRow& r) { return r.id == id; });
        const BindableAction* a = ControlBindings::Find(id);
        // Skipped before y moves on, so a missing action leaves no gap. Without bindings each id
        // is skipped and only the headings remain.
        if (row == rows.end() || !a) continue;
        const ControlRow& r = *row;
        label({x0, y, 0.22f * U, slotH}, r.action, kWhite);
        // Opens an id scope for the row, closed by popId() below; leaving the loop body between
        // the two would unbalance the ids of what follows.
        Gui::pushId(r.id);
        auto slotButton = [&](int slot, float x, float width, const std::string& shown,
                              bool fixed) {
            const Rect at{x, y, width - 0.005f * U, slotH};
            if (fixed) {
                label({at.x + 0.005f * U, at.y, at.width, at.height}, shown, kSteel);
                return;
            }
            // Both parts must match, since the slots of one row share the action's id.
            const bool here = listenId_ == r.id && listenSlot_ == slot;
            // The button id joins action and slot: "forward:0" for its first key, "forward:2" for
            // its pad control. Pressing the slot that listens stops it; pressing another moves the
            // listening there.
            if (pressable(r.id + ":" + std::to_string(slot), at, here,
                          here ? Strings::Text("controls.listening") : shown)) {
                if (onClick) onClick();
                if (here)
                    listenId_.clear();
                else
                    Listen(world, r.id, slot);
            }
        };
        slotButton(0, x1, slotW, r.keys.empty() ? "-" : r.keys[0], false);
        // An action limited to one key gets no button here, so its second column stays blank.
        if (a->keySlots > 1) slotButton(1, x2, slotW, r.keys.size() > 1 ? r.keys[1] : "-", false);
        slotButton(kPadSlot, x3, padW, r.gamepad.empty() ? "-" : r.gamepad, false);
        Gui::popId();
        y += rowH;
    }
    GuiStyle aside = text_;
    aside.wordWrap = true;
    if (tab_ == kTabs - 1 && !Listening()) {
        // The keys no page changes, right of the back button where the prompt goes.
        std::string fixed;
        // An empty id picks out the rows that cannot be rebound, joined as "action: keys; action:
        // keys". Zones without words of their own land here too.
        for (const ControlRow& r : rows)
            if (r.id.empty()) fixed += (fixed.empty() ? "" : "; ") + r.action + ": " + r.keyboard;
        aside.normal.textColor = kSteel;
        Gui::label({P.x + 0.45f * U, P.y + 0.44f * U, 0.26f * U, 0.038f * U}, fixed, aside);
    }
    if (Listening()) {
        // Right of the back button, in two lines.
        GuiStyle prompt = text_;
        prompt.wordWrap = true;
        prompt.normal.textColor = kGold;
        // Back's own key is the one being chosen there, so Esc is a key like any other.
        const char* promptId = listenSlot_ == kPadSlot ? TextId("controls.prompt.pad")
                               : listenId_ == "back"   ? TextId("controls.prompt.keyBack")
                                                       : TextId("controls.prompt.key");
        Gui::label({P.x + 0.45f * U, P.y + 0.44f * U, 0.26f * U, 0.038f * U},
                   Strings::Text(promptId, {{"action", ControlScheme::ActionOf(listenId_)}}),
                   prompt);
    }
    // Goes through pressable() like the slots, so a Return or pad A just taken as a binding cannot
    // reset the bindings in the same frame.
    if (pressable("reset", {P.x + 0.05f * U, P.y + 0.44f * U, 0.2f * U, 0.038f * U}, false,
                  Strings::Text("controls.reset"))) {
        if (onClick) onClick();
        ResetToDefaults(world);
    }
}
