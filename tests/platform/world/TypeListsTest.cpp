// The world's live lists per component type: what a per-frame pass walks instead of the
// whole world. They follow components as they are added and removed, with objects and on
// their own, through spawns and removals every frame, and hold derived types too.
#include <gtest/gtest.h>

#include <algorithm>

#include "WorldTestKit.h"

using namespace platform;

namespace {

class Part : public Component {
    CORVANE_COMPONENT(Part)
  public:
    int id = 0;
};

class SpecialPart : public Part {
    CORVANE_COMPONENT(SpecialPart)
};

std::vector<int> ids(const World& w) {
    std::vector<int> out;
    for (Part* p : w.components<Part>()) out.push_back(p->id);
    return out;
}

Part& addPart(World& w, const char* name, int id, Transform* parent = nullptr) {
    Part& p = w.createObject(name, parent).addComponent<Part>();
    p.id = id;
    return p;
}

}  // namespace

TEST(TypeLists, FollowAddsAndRemovalsOfComponentsAndObjects) {
    World w;
    addPart(w, "A", 1);
    Object& b = w.createObject("B");
    b.addComponent<Part>().id = 2;
    w.runCreationSteps();
    // The first request builds the list from what is there.
    EXPECT_EQ(ids(w), (std::vector<int>{1, 2}));

    // Added later, derived, on a child, inactive: all listed, in the order added.
    b.addComponent<SpecialPart>().id = 3;
    Part& child = addPart(w, "C", 4, &b.transform());
    Object& off = w.createObject("Off");
    off.setActive(false);
    off.addComponent<Part>().id = 5;
    EXPECT_EQ(ids(w), (std::vector<int>{1, 2, 3, 4, 5}));
    int special = 0;
    for (SpecialPart* s : w.components<SpecialPart>()) special += s->id;
    EXPECT_EQ(special, 3) << "a list of the derived type holds only that type";

    // A component removed alone, then an object with its child: gone once the phase ends.
    w.remove(child);
    w.flushRemovals();
    EXPECT_EQ(ids(w), (std::vector<int>{1, 2, 3, 5}));
    w.remove(b);
    w.flushRemovals();
    EXPECT_EQ(ids(w), (std::vector<int>{1, 5}));

    w.clear();
    EXPECT_TRUE(ids(w).empty());
    addPart(w, "After", 6);
    EXPECT_EQ(ids(w), (std::vector<int>{6})) << "the list lives on into the next scene";
}

TEST(TypeLists, ChurnOfSpawnsAndRemovalsEveryFrameKeepsTheListExact) {
    // Hundreds of short-lived objects a frame, as projectiles are: what the list shows is
    // exactly what lives, frame after frame, through its compactions.
    World w;
    w.runCreationSteps();
    std::vector<Object*> alive;
    int next = 0;
    for (int frame = 0; frame < 40; ++frame) {
        for (int i = 0; i < 150; ++i) {
            Part& p = addPart(w, "Shot", next++);
            alive.push_back(&p.object());
        }
        // The oldest two thirds go.
        const size_t gone = alive.size() * 2 / 3;
        for (size_t i = 0; i < gone; ++i) w.remove(*alive[i]);
        alive.erase(alive.begin(), alive.begin() + static_cast<long>(gone));
        w.frame(1.f / 60.f);
        std::vector<int> expect;
        for (Object* o : alive) expect.push_back(o->getComponent<Part>()->id);
        ASSERT_EQ(ids(w), expect) << "frame " << frame;
    }
}

TEST(TypeLists, GetComponentsIsAViewOverTheObject) {
    World w;
    Object& o = w.createObject("O");
    o.addComponent<Part>().id = 1;
    Part& second = o.addComponent<SpecialPart>();
    second.id = 2;
    o.addComponent<Part>().id = 3;
    std::vector<int> seen;
    for (Part* p : o.getComponents<Part>()) seen.push_back(p->id);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    w.remove(second);
    seen.clear();
    for (Part* p : o.getComponents<Part>()) seen.push_back(p->id);
    EXPECT_EQ(seen, (std::vector<int>{1, 3})) << "a component whose removal is pending is skipped";
    EXPECT_TRUE(o.getComponents<kit::Recorder>().empty());
}
