// Handles convert by themselves only towards a base; a downcast is refCast, which checks.
// The conversions that must not compile are static assertions: this file stops building
// when a wrong downcast becomes possible again.
#include <gtest/gtest.h>

#include <type_traits>

#include "platform/world/Object.h"
#include "platform/world/Script.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

struct Engine final : Script {
    CORVANE_COMPONENT(Engine)
};
struct Wing final : Script {
    CORVANE_COMPONENT(Wing)
};

// Upward: implicit.
static_assert(std::is_convertible_v<Ref<Engine>, Ref<Component>>);
static_assert(std::is_convertible_v<Ref<Engine>, Ref<Script>>);
static_assert(std::is_convertible_v<Engine*, Ref<Component>>);  // a pointer converts upward too
static_assert(std::is_convertible_v<Engine*, Ref<Engine>>);
// Downward and sideways: neither implicit nor explicit.
static_assert(!std::is_convertible_v<Ref<Component>, Ref<Engine>>);
static_assert(!std::is_constructible_v<Ref<Engine>, Ref<Component>>);
static_assert(!std::is_constructible_v<Ref<Engine>, Ref<Script>>);
static_assert(!std::is_constructible_v<Ref<Wing>, Ref<Engine>>);
static_assert(!std::is_assignable_v<Ref<Engine>&, Ref<Component>>);

}  // namespace

TEST(Ref, RefCastChecksTheTargetsType) {
    World world;
    Object& o = world.createObject("Plane");
    Ref<Component> engine(&o.addComponent<Engine>());
    Ref<Component> wing(&o.addComponent<Wing>());

    EXPECT_EQ(refCast<Engine>(engine).get(), o.getComponent<Engine>());
    EXPECT_FALSE(refCast<Engine>(wing));  // a Wing is no Engine: empty, not a bad pointer
    EXPECT_FALSE(refCast<Engine>(Ref<Component>()));

    const Ref<Engine> typed = refCast<Engine>(engine);
    world.remove(*o.getComponent<Engine>());
    world.frame(1.f / 60.f);
    EXPECT_FALSE(typed);  // still weak after the cast
    EXPECT_FALSE(refCast<Engine>(engine));
}
