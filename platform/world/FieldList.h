#pragma once
// Field lists written once. A class names its members and the macro writes the
// describe() that passes each under its own name:
//
//   class SmoothFollow : public Script {
//       CORVANE_COMPONENT(SmoothFollow)
//       float distance = 10.f;
//       Ref<Object> target;
//       CORVANE_FIELDS(distance, target)      // describe(f): f("distance", distance); ...
//   };
//
// Process-wide values the same way; the registry picks them up with the type and keeps
// their first values so that a test can put them back (ComponentRegistry::restoreStatics):
//
//       inline static bool moveForward = false;
//       CORVANE_STATICS(Helicopter_Script, moveForward)   // after the members it lists
//
// A describe() that needs more than the list (a loop, a computed name) starts with
// CORVANE_DESCRIBE(f, a, b, c) and adds its own lines; for statics that is
// CORVANE_STATICS_DESCRIBED(Class) in the class and describeStatics(Fields&) in its .cpp.
#include "platform/world/Fields.h"
#include "platform/world/Statics.h"

// One call of `macro(ctx, x)` per argument x. The expansion depth allows 256 arguments.
#define CORVANE_PP_PARENS ()
#define CORVANE_PP_EXPAND(...) \
    CORVANE_PP_EXPAND4(CORVANE_PP_EXPAND4(CORVANE_PP_EXPAND4(CORVANE_PP_EXPAND4(__VA_ARGS__))))
#define CORVANE_PP_EXPAND4(...) \
    CORVANE_PP_EXPAND3(CORVANE_PP_EXPAND3(CORVANE_PP_EXPAND3(CORVANE_PP_EXPAND3(__VA_ARGS__))))
#define CORVANE_PP_EXPAND3(...) \
    CORVANE_PP_EXPAND2(CORVANE_PP_EXPAND2(CORVANE_PP_EXPAND2(CORVANE_PP_EXPAND2(__VA_ARGS__))))
#define CORVANE_PP_EXPAND2(...) \
    CORVANE_PP_EXPAND1(CORVANE_PP_EXPAND1(CORVANE_PP_EXPAND1(CORVANE_PP_EXPAND1(__VA_ARGS__))))
#define CORVANE_PP_EXPAND1(...) __VA_ARGS__
#define CORVANE_PP_FOR_EACH(macro, ctx, ...) \
    __VA_OPT__(CORVANE_PP_EXPAND(CORVANE_PP_FOR_EACH_STEP(macro, ctx, __VA_ARGS__)))
#define CORVANE_PP_FOR_EACH_STEP(macro, ctx, first, ...) \
    macro(ctx, first)                                    \
        __VA_OPT__(CORVANE_PP_FOR_EACH_AGAIN CORVANE_PP_PARENS(macro, ctx, __VA_ARGS__))
#define CORVANE_PP_FOR_EACH_AGAIN() CORVANE_PP_FOR_EACH_STEP

#define CORVANE_PP_FIELD(f, member) f(#member, member);

/// Passes each member to `f` under its own name.
#define CORVANE_DESCRIBE(f, ...) CORVANE_PP_FOR_EACH(CORVANE_PP_FIELD, f, __VA_ARGS__)

/// describe() from a list of members.
#define CORVANE_FIELDS(...)                                      \
    void describe(::platform::Fields& corvaneFields_) override { \
        CORVANE_DESCRIBE(corvaneFields_, __VA_ARGS__)            \
    }

/// The process-wide values of `Class` (listed in the dump as "Class.member") and a copy of
/// their first values, taken when the program starts. Place it after the members it names.
#define CORVANE_STATICS(Class, ...)                                   \
  public:                                                             \
    static constexpr const char* kStaticsName = #Class;               \
    static void describeStatics(::platform::Fields& corvaneFields_) { \
        CORVANE_DESCRIBE(corvaneFields_, __VA_ARGS__)                 \
    }                                                                 \
    inline static const ::platform::StaticsSnapshot kInitialStatics{&Class::describeStatics};

/// As CORVANE_STATICS, for a class that writes `static void describeStatics(Fields&)`
/// itself (declared here, defined in its .cpp).
#define CORVANE_STATICS_DESCRIBED(Class)                \
  public:                                               \
    static constexpr const char* kStaticsName = #Class; \
    static void describeStatics(::platform::Fields& f); \
    inline static const ::platform::StaticsSnapshot kInitialStatics{&Class::describeStatics};
