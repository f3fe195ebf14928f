#pragma once
// On a rotor's trigger volume: anything that enters it costs the helicopter that rotor for
// the rest of the run.
#include <string>

#include "game/Prelude.h"
#include "game/heli/Helicopter_Script.h"

class Rotor_Destruction_Script : public GameScript {
    CORVANE_COMPONENT(Rotor_Destruction_Script)

    std::string rotor_Name;
    Ref<Object> main_Body;
    TemplateRef explosion_Prefab;
    Ref<Helicopter_Script> HeliScript;

    CORVANE_FIELDS(rotor_Name, main_Body, explosion_Prefab, HeliScript)

    void onStart() override;
    void onTriggerEnter(Object& other) override;
};
