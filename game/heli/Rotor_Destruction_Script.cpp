/*
 * Makes the first entry into the trigger cost a rotor: it clears the matching static flag of
 * Helicopter_Script, spawns the explosion at the rotor's pose and then removes the object.
 */
#include "game/heli/Rotor_Destruction_Script.h"

#include "game/heli/Helicopter_Script.h"

void Rotor_Destruction_Script::onStart() {
    if (main_Body) HeliScript = main_Body->getComponent<Helicopter_Script>();
}

void Rotor_Destruction_Script::onTriggerEnter(Object&) {
    if (object().isRemoved()) return;  // a second volume entered in the same step
    // A name that matches neither rotor clears no flag, but the explosion and removal still
    // follow.
    if (rotor_Name == "MainRotor")
        Helicopter_Script::main_Rotor_Active = false;
    else if (rotor_Name == "TailRotor")
        Helicopter_Script::tail_Rotor_Active = false;
    if (explosion_Prefab)
        world().spawn(explosion_Prefab, transform().position(), transform().rotation());
    world().remove(object());
}
