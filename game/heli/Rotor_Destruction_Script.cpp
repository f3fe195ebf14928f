#include "game/heli/Rotor_Destruction_Script.h"

#include "game/heli/Helicopter_Script.h"
#include "platform/world/World.h"

using namespace platform;

void Rotor_Destruction_Script::describe(Fields& f) {
    f("rotor_Name", rotor_Name);
    f("main_Body", main_Body);
    f("explosion_Prefab", explosion_Prefab);
    f("HeliScript", HeliScript);
}

void Rotor_Destruction_Script::onStart() {
    if (main_Body) HeliScript = dynamic_cast<Helicopter_Script*>(main_Body->getComponent("Helicopter_Script"));
}

void Rotor_Destruction_Script::onTriggerEnter(Object&) {
    if (object().isRemoved()) return;  // a second volume entered in the same step
    if (rotor_Name == "MainRotor")
        Helicopter_Script::main_Rotor_Active = false;
    else if (rotor_Name == "TailRotor")
        Helicopter_Script::tail_Rotor_Active = false;
    if (explosion_Prefab) world().spawn(explosion_Prefab, transform().position(), transform().rotation());
    world().remove(object());
}
