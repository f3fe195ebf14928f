/*
 * Turns the textual state and transition lists into parsed tables on first use, then drives the
 * mixer from them. An animation step enters the start state if none is current, fires at most one
 * transition, and advances the mixer last, so a new state's clip already moves in the step that
 * chose it. play() goes through enter() as well, but without a fade. Malformed entries are
 * reported and skipped, or, for a bad wrap word, kept with Clamp.
 */
#include "platform/anim/Animator.h"

#include "platform/world/Fields.h"

namespace platform {

namespace {

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

}  // namespace

void Animator::describe(Fields& f) {
    f("model", model);
    f("states", states);
    f("defaultState", defaultState);
    f("transitions", transitions);
    f("transitionDuration", transitionDuration);
}

// Runs once; later edits to the field lists have no effect. States come first because transitions
// are checked against parsedStates_, and pointers from state() stay valid since the table does not
// change afterwards.
void Animator::parse() {
    // Read when first needed, after the scene has set the fields.
    if (parsed_) return;
    parsed_ = true;
    for (const std::string& e : states) {
        const size_t eq = e.find('=');
        State s;
        s.name = trim(e.substr(0, eq));
        std::string clip = eq == std::string::npos ? "" : trim(e.substr(eq + 1));
        // The last colon separates the wrap word, so "Run=rig:Run:loop" gives clip "rig:Run" and
        // mode "loop".
        if (const size_t colon = clip.rfind(':'); colon != std::string::npos) {
            const std::string mode = trim(clip.substr(colon + 1));
            clip = trim(clip.substr(0, colon));
            if (mode == "loop")
                s.wrap = WrapMode::Loop;
            else if (mode == "once")
                s.wrap = WrapMode::Once;
            else if (mode != "clamp")
                reportMissing("state \"" + e + "\": wrap \"" + mode +
                              "\" is not loop, once or clamp");
        }
        s.clip = clip;
        if (s.name.empty() || eq == std::string::npos) {
            reportMissing("state \"" + e + "\" is not \"State=clip\"");
            continue;
        }
        parsedStates_.push_back(std::move(s));
    }
    for (const std::string& e : transitions) {
        // The colon is searched from the arrow on. In "Idle -> Moving : Go" the arrow is at 5 and
        // the colon at 15, so the 8 characters from 7, " Moving ", trim to the target.
        const size_t arrow = e.find("->"),
                     colon = e.find(':', arrow == std::string::npos ? 0 : arrow);
        if (arrow == std::string::npos || colon == std::string::npos) {
            reportMissing("transition \"" + e +
                          "\" is not \"From -> To : Parameter = true|false\"");
            continue;
        }
        Transition t;
        t.from = trim(e.substr(0, arrow));
        t.to = trim(e.substr(arrow + 2, colon - arrow - 2));
        std::string cond = e.substr(colon + 1);
        // Without "=" the value keeps its default of true.
        if (const size_t eq = cond.find('='); eq != std::string::npos) {
            const std::string v = trim(cond.substr(eq + 1));
            if (v != "true" && v != "false") {
                reportMissing("transition \"" + e + "\": value \"" + v + "\" is not true or false");
                continue;
            }
            t.value = v == "true";
            cond = cond.substr(0, eq);
        }
        t.parameter = trim(cond);
        if (t.from.empty() || t.parameter.empty() || !state(t.to) ||
            (t.from != "*" && !state(t.from))) {
            reportMissing("transition \"" + e +
                          "\" names a state or parameter that does not exist");
            continue;
        }
        parsedTransitions_.push_back(std::move(t));
    }
}

const Animator::State* Animator::state(const std::string& name) const {
    for (const auto& s : parsedStates_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::hasState(const std::string& name) {
    parse();
    return state(name) != nullptr;
}

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

// current_ changes even when the clip cannot be played, so the state machine keeps working for a
// model without clips.
void Animator::enter(const State& s, float fade) {
    current_ = s.name;
    if (s.clip.empty()) {
        mixer_.stop();
        return;
    }
    if (!clips()) return;
    if (!mixer_.find(s.clip)) {
        reportMissing("state \"" + s.name + "\" plays clip \"" + s.clip + "\", which model \"" +
                      model.path + "\" does not have");
        mixer_.stop();
        return;
    }
    // Entering a state starts its clip over, even when the clip was playing already.
    mixer_.stop(s.clip);
    mixer_.crossFade(s.clip, fade, s.wrap, object());
}

bool Animator::play(const std::string& name) {
    parse();
    const State* s = state(name);
    if (!s) {
        reportMissing("no state \"" + name + "\"");
        return false;
    }
    enter(*s, 0.f);
    return true;
}

void Animator::animate(float dt) {
    parse();
    if (current_.empty() && !parsedStates_.empty()) {
        const State* start = defaultState.empty() ? &parsedStates_.front() : state(defaultState);
        if (!start) {
            reportMissing("default state \"" + defaultState + "\" does not exist");
            start = &parsedStates_.front();
        }
        enter(*start, 0.f);
    }
    for (const Transition& t : parsedTransitions_) {
        // Skipping transitions into the current state keeps a "*" rule from restarting its clip on
        // every step while the parameter holds.
        if (t.to == current_ || (t.from != "*" && t.from != current_)) continue;
        // A parameter that was never set counts as false, so "= false" matches it.
        if (getBool(t.parameter) != t.value) continue;
        enter(*state(t.to), transitionDuration);
        break;
    }
    mixer_.update(dt);
}

}  // namespace platform
