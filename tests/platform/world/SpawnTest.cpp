// Spawning a copy of a template: its name, its references, and when its steps run.
#include <gtest/gtest.h>

#include "WorldTestKit.h"
#include "platform/core/Log.h"

using namespace platform;
using kit::entries;
using kit::journal;

namespace {
using Words = std::vector<std::string>;

// "Missile": a root with a Holder pointing at its child and the child's Recorder, a child
// "Warhead" with a Recorder, and an inactive child "Trail" with a Recorder.
std::unique_ptr<Template> makeMissile() {
    auto proto = std::make_unique<World>();
    proto->setPrototype(true);
    proto->setRegistry(&kit::registry());
    Object& root = proto->createObject("Missile");
    root.setTag("Projectile");
    // Differs from every spawn position used below, so a copy that kept the template's root
    // position would be noticed.
    root.transform().setLocalPosition({5, 5, 5});
    Object& warhead = proto->createObject("Warhead", &root.transform());
    warhead.transform().setLocalPosition({0, 0, 2});
    kit::Recorder& rec = warhead.addComponent<kit::Recorder>();
    // The label is the prefix of this recorder's journal entries, which is how the tests tell "W."
    // from "T.".
    rec.label = "W";
    Object& trail = proto->createObject("Trail", &root.transform());
    trail.addComponent<kit::Recorder>().label = "T";
    trail.setActive(false);
    kit::Holder& h = root.addComponent<kit::Holder>();
    // A reference to an object, one to a component and a list that includes the holder's own root:
    // each has to be redirected into the copy when the template is spawned.
    h.target = warhead.ref();
    h.recorder = Ref<kit::Recorder>(&rec);
    h.list = {warhead.ref(), root.ref()};
    h.speed = 42.f;
    proto->runCreationSteps();  // a prototype world never creates anything
    // Moving the pointer hands the world to the template but leaves the World itself where it is
    // in memory, so &root stays valid.
    return std::make_unique<Template>("Missile", std::move(proto), &root);
}
}  // namespace

TEST(Spawn, CopyIsNamedAfterTheTemplateAndItsReferencesPointIntoTheCopy) {
    kit::Fixture f;
    auto tpl = makeMissile();
    EXPECT_TRUE(journal().empty()) << "nothing in a template is ever created";
    f.world.runCreationSteps();
    Object& a = f.world.spawn(*tpl, {1, 2, 3}, fromEuler(0, 90, 0));
    Object& b = f.world.spawn(*tpl, {0, 0, 0}, identityQuat());
    EXPECT_EQ(a.name(), "Missile(Clone)");
    EXPECT_EQ(b.name(), "Missile(Clone)");
    EXPECT_EQ(a.tag(), "Projectile");
    // Only the two copies are found, in the order spawned; the template's root has the same tag
    // but lives in its own world.
    EXPECT_EQ(f.world.findAllWithTag("Projectile"), (std::vector<Object*>{&a, &b}));
    ASSERT_NE(a.transform().find("Warhead"), nullptr);
    Object& warheadA = a.transform().find("Warhead")->object();
    EXPECT_EQ(warheadA.name(), "Warhead") << "only the root is renamed";
    // Pose: the spawn pose for the root, the template's local pose for the children.
    EXPECT_NEAR(warheadA.transform().position().x, 3.f, 1e-5f);
    EXPECT_NEAR(warheadA.transform().position().z, 3.f, 1e-5f);

    auto* ha = a.getComponent<kit::Holder>();
    auto* hb = b.getComponent<kit::Holder>();
    ASSERT_TRUE(ha && hb);
    EXPECT_EQ(ha->target.get(), &warheadA);
    EXPECT_EQ(ha->recorder.get(), warheadA.getComponent<kit::Recorder>());
    ASSERT_EQ(ha->list.size(), 2u);
    EXPECT_EQ(ha->list[0].get(), &warheadA);
    EXPECT_EQ(ha->list[1].get(), &a);
    // The second copy is checked as well, so a remapping left over from the first spawn would be
    // caught.
    EXPECT_EQ(&hb->target->world(), &f.world);
    EXPECT_NE(hb->target.get(), ha->target.get()) << "each copy points into itself";
    EXPECT_FLOAT_EQ(ha->speed, 42.f);

    // Spawning reads the template and must not redirect its own references, or later copies would
    // start from wrong ones.
    auto& protoHolder = *tpl->root().getComponent<kit::Holder>();
    EXPECT_EQ(&protoHolder.target->world(), &tpl->protoWorld()) << "the template is untouched";
    EXPECT_EQ(tpl->root().name(), "Missile");
}

TEST(Spawn, CreationStepsRunInsideTheSpawnCallWithEverythingInPlace) {
    kit::Fixture f;
    auto tpl = makeMissile();
    kit::Recorder& spawner = f.add("Spawner");
    Object* spawned = nullptr;
    spawner.onUpdateDo = [&](kit::Recorder& s) {
        // The update step runs every frame; without this guard the second frame would spawn
        // another missile and spoil the counts below.
        if (spawned) return;
        spawned = &f.world.spawn(*tpl, {7, 0, 0}, identityQuat());
        // Counted right after spawn returns and still within the update step, so the creation step
        // can only have run inside the call.
        s.note(kit::count("W.create") == 1 ? "createdInside" : "notCreated");
    };
    f.world.runCreationSteps();
    f.world.frame(0.02f);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(kit::count("Spawner.createdInside"), 1);
    // The holder noted these values in its own creation step, so they show what a script finds
    // there, not what is true once the spawn is over.
    auto* h = spawned->getComponent<kit::Holder>();
    EXPECT_TRUE(h->createdWithCloneName);
    EXPECT_TRUE(h->targetWasCopyAtCreate) << "references are remapped before creation";
    EXPECT_NEAR(h->positionAtCreate.x, 7.f, 1e-6f) << "the spawn pose is set before creation";
    EXPECT_TRUE(entries("T.").empty()) << "an inactive part of a template is not created";
    EXPECT_EQ(kit::count("W.start"), 0) << "the first-frame step waits for the next frame";
    f.world.frame(0.02f);
    EXPECT_EQ(kit::count("W.start"), 1);
    EXPECT_EQ(spawned->transform().find("Trail")->object().activeSelf(), false);
}

TEST(Spawn, CopiesRunAfterEarlierObjectsInCreationOrder) {
    kit::Fixture f;
    auto tpl = makeMissile();
    f.add("First");
    f.world.runCreationSteps();
    f.world.spawn(*tpl, {}, identityQuat());
    f.add("Last");
    // This frame gets the first-frame steps out of the way; the journal is cleared so that only
    // the next frame's updates are compared.
    f.world.frame(0.02f);
    journal().clear();
    f.world.frame(0.02f);
    Words updates;
    // ".update" has 7 characters. The length test comes first because size() - 7 would wrap around
    // on a shorter entry and compare would throw. No T.update is expected, since the trail is
    // inactive.
    for (const auto& e : journal())
        if (e.size() > 7 && e.compare(e.size() - 7, 7, ".update") == 0) updates.push_back(e);
    EXPECT_EQ(updates, (Words{"First.update", "W.update", "Last.update"}));
}

TEST(Spawn, AnEmptyTemplateReferenceGivesNullAndALogLine) {
    kit::Fixture f;
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it must be taken out again before the test ends. The
    // text is copied because a string_view does not own it.
    setLogSink([&](LogLevel, std::string_view t) { lines.emplace_back(t); });
    TemplateRef none;
    none.name = "Nothing";
    // This overload returns a pointer, which leaves room for null; the one taking a Template
    // returns a reference.
    EXPECT_EQ(f.world.spawn(none, {}, identityQuat()), nullptr);
    setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Nothing"), std::string::npos);
}

namespace {
// A describe() that depends on state, which it should not: the template's instance was
// switched to its "long" form, a fresh copy starts in the short one. The long form lists
// one field more in front and gives "range" another type.
struct Shifty final : Component {
    CORVANE_COMPONENT(Shifty)
    bool longForm = false;
    int extra = 0;
    float rangeMetres = 1.f;
    std::string rangeName = "near";
    float speed = 1.f;
    Ref<Object> target;
    // longForm is not listed in either form, so it is never copied and a fresh copy stays in the
    // short form. Matched by position, the second field of the long form, range at 250, would land
    // in the copy's speed, which is also a float; matched by name, speed gets its 42.
    void describe(Fields& f) override {
        if (longForm) {
            f("extra", extra);
            f("range", rangeMetres);
        } else {
            f("range", rangeName);
        }
        f("speed", speed);
        f("target", target);
    }
};
}  // namespace

TEST(Spawn, FieldsAreCopiedByNameAndTypeNotByPosition) {
    // Both worlds are given a pointer to this registry. Declared first, it is destroyed last and
    // outlives them.
    ComponentRegistry registry;
    registry.add<Shifty>();
    auto proto = std::make_unique<World>();
    proto->setPrototype(true);
    proto->setRegistry(&registry);
    Object& root = proto->createObject("Odd");
    Shifty& s = root.addComponent<Shifty>();
    s.longForm = true;
    s.extra = 7;
    s.rangeMetres = 250.f;
    s.speed = 42.f;
    s.target = root.ref();
    Template tpl("Odd", std::move(proto), &root);

    std::string logged;
    setLogSink([&](LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
    World world;
    world.setRegistry(&registry);
    Object& copy = world.spawn(tpl, Vec3(0.f), identityQuat());
    // Taken out before the checks, because the sink refers to a local string.
    setLogSink({});
    const Shifty* c = copy.getComponent<Shifty>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->speed, 42.f);          // found by name although one place later
    EXPECT_EQ(c->target.get(), &copy);  // and remapped into the copy
    EXPECT_EQ(c->rangeName, "near");    // a float is never written over a string
    EXPECT_NE(logged.find("Shifty.range has another type"), std::string::npos) << logged;
}
