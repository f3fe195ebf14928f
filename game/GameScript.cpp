/*
 * Gives scripts their services and screen measurements by asking the world on each call, so
 * nothing is cached and a changed screen size shows at the next call. Required services go through
 * need, which returns a reference or ends the program; virtualControls alone can return null.
 */
#include "game/GameScript.h"

#include <cstdlib>
#include <string>

#include "platform/app/SceneManager.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Prefs.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

// A missing service is a wiring fault of the program (a test world built without it), not
// something a scene or a player can cause: say which one and stop.
template <class T>
T& need(const World& world, const Script& who, const char* service) {
    // The lookup goes by the type T; the service text is used just for the message, so keep the
    // two in step at each call.
    if (T* s = world.service<T>()) return *s;
    logError(std::string(who.typeName()) + " needs the " + service +
             " service, which this world does not have (is it built without the app?)");
    std::abort();
}

}  // namespace

// Fractions are not clamped. On a 1000 by 500 screen, (0.1, 0.2, 0.5, 0.1) gives x 100, y 100,
// width 500, height 50.
Rect screenRect(const Screen& s, float x, float y, float w, float h) {
    const float W = static_cast<float>(s.width), H = static_cast<float>(s.height);
    return {x * W, y * H, w * W, h * H};
}

PhysicsWorld& GameScript::physics() const {
    return need<PhysicsWorld>(world(), *this, "physics");
}
Prefs& GameScript::prefs() const {
    return need<Prefs>(world(), *this, "prefs");
}
SceneManager& GameScript::scenes() const {
    return need<SceneManager>(world(), *this, "scene manager");
}
Resources& GameScript::resources() const {
    return need<Resources>(world(), *this, "resources");
}
AudioSystem& GameScript::audio() const {
    return need<AudioSystem>(world(), *this, "audio");
}
GuiSystem& GameScript::gui() const {
    return need<GuiSystem>(world(), *this, "GUI");
}
VirtualControls* GameScript::virtualControls() const {
    return world().service<VirtualControls>();
}

float GameScript::screenWidth() const {
    return static_cast<float>(world().screen().width);
}
float GameScript::screenHeight() const {
    return static_cast<float>(world().screen().height);
}
Rect GameScript::screenRect(float x, float y, float w, float h) const {
    // The leading :: is required, because inside the class the member of the same name hides the
    // free function.
    return ::screenRect(world().screen(), x, y, w, h);
}
