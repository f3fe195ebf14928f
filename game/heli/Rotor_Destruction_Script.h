#pragma once
// On a rotor's trigger volume: anything that enters it costs the helicopter that rotor for
// the rest of the run.
#include <string>

#include "platform/world/Script.h"

class Helicopter_Script;

class Rotor_Destruction_Script : public platform::Script {
    CORVANE_COMPONENT(Rotor_Destruction_Script)

    std::string rotor_Name;
    platform::Ref<platform::Object> main_Body;
    platform::TemplateRef explosion_Prefab;
    platform::Ref<Helicopter_Script> HeliScript;

    void describe(platform::Fields& f) override;
    void onStart() override;
    void onTriggerEnter(platform::Object& other) override;
};
