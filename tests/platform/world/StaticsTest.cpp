// Field lists written once, and process-wide values: the registry takes a class's statics
// with the class itself, the dump names them "Class.field", and they can be put back to
// the values the program started with.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/assets/FieldWriter.h"
#include "platform/world/ComponentRegistry.h"
#include "platform/world/FieldList.h"
#include "platform/world/Script.h"

using namespace platform;

namespace {

class Counter final : public Script {
    CORVANE_COMPONENT(Counter)
  public:
    float speed = 2.f;
    Vec3 offset{1.f, 2.f, 3.f};
    std::string label = "a";
    CORVANE_FIELDS(speed, offset, label)

    inline static int spawned = 3;
    inline static std::string lastName = "first";
    inline static Vec3 home{4.f, 5.f, 6.f};
    inline static std::vector<std::string> seen{"x", "y"};
    CORVANE_STATICS(Counter, spawned, lastName, home, seen)
};

// Not a component: only values.
struct Score {
    inline static int best = 10;
    inline static bool unlocked = false;
    CORVANE_STATICS(Score, best, unlocked)
};

nlohmann::json dumpStatics(const ComponentRegistry& r) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [cls, describe] : r.statics()) {
        FieldWriter w(out, cls + ".");
        describe(w);
    }
    return out;
}

}  // namespace

TEST(FieldList, DescribesEachMemberUnderItsOwnName) {
    Counter c;
    nlohmann::json out = nlohmann::json::object();
    FieldWriter w(out);
    c.describe(w);
    EXPECT_EQ(out, (nlohmann::json{{"speed", 2.f}, {"offset", {1.f, 2.f, 3.f}}, {"label", "a"}}));
}

TEST(Statics, OneAddTakesTheTypeAndItsValuesAndTheDumpNamesThem) {
    ComponentRegistry r;
    r.add<Counter>();
    r.add<Score>();
    EXPECT_TRUE(r.has("Counter"));
    EXPECT_FALSE(r.has("Score"));  // values only, no component
    ASSERT_NE(r.create("Counter"), nullptr);
    const nlohmann::json d = dumpStatics(r);
    EXPECT_EQ(d["Counter.spawned"], 3);
    EXPECT_EQ(d["Counter.lastName"], "first");
    EXPECT_EQ(d["Counter.home"], (nlohmann::json{4.f, 5.f, 6.f}));
    EXPECT_EQ(d["Score.best"], 10);
    EXPECT_EQ(d.size(), 6u);
    r.add<Counter>();  // twice: still listed once
    EXPECT_EQ(dumpStatics(r).size(), 6u);
}

TEST(Statics, RestoreGivesBackTheValuesTheProgramStartedWith) {
    ComponentRegistry r;
    r.add<Counter>();
    r.add<Score>();
    Counter::spawned = 9;
    Counter::lastName = "second";
    Counter::home = Vec3(0.f);
    Counter::seen.clear();
    Score::best = 99;
    Score::unlocked = true;
    r.restoreStatics();
    EXPECT_EQ(Counter::spawned, 3);
    EXPECT_EQ(Counter::lastName, "first");
    EXPECT_EQ(Counter::home, Vec3(4.f, 5.f, 6.f));
    EXPECT_EQ(Counter::seen, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(Score::best, 10);
    EXPECT_FALSE(Score::unlocked);

    // A registry restores only what it was given: the first values are the class's own,
    // not taken when a registry first sees the class.
    Score::best = 50;
    ComponentRegistry late;
    late.add<Score>();
    Counter::spawned = 7;
    late.restoreStatics();
    EXPECT_EQ(Score::best, 10);
    EXPECT_EQ(Counter::spawned, 7);
    Counter::spawned = 3;
}
