// World::validate(): the world's lists agree with its objects through every kind of change
// a frame makes (created, spawned, parented, retagged, removed at once or later, a component
// removed alone, delayed calls coming and going, compactions), checked after every frame.
#include <gtest/gtest.h>

#include "WorldTestKit.h"
#include "platform/world/Template.h"

using namespace platform;

TEST(WorldChecks, TheListsAgreeWithTheObjectsThroughAChurnOfChanges) {
    kit::journal().clear();
    auto proto = std::make_unique<World>();
    proto->setPrototype(true);
    proto->setRegistry(&kit::registry());
    Object& protoRoot = proto->createObject("Shell");
    protoRoot.setTag("shell");
    protoRoot.addComponent<kit::Recorder>();
    proto->createObject("Fin", &protoRoot.transform()).addComponent<kit::Holder>();
    const Template shell("Shell", std::move(proto), &protoRoot);

    World w;
    w.setRegistry(&kit::registry());
    w.runCreationSteps();
    ASSERT_EQ(w.validate(), "");
    std::vector<Ref<Object>> made;
    for (int frame = 0; frame < 90; ++frame) {
        for (int i = 0; i < 40; ++i) {
            // The parent is the object made just before. At 0 and 35 the spawn branch wins and
            // ignores it, so it counts at 7, 14, 21 and 28; at 21 the parent is a spawned shell.
            Object* parent = i % 7 == 0 && !made.empty() ? made.back().get() : nullptr;
            Object& o = i % 5 == 0 ? w.spawn(shell, Vec3(0.f), Quat(1.f, 0.f, 0.f, 0.f))
                                   : w.createObject("o", parent ? &parent->transform() : nullptr);
            if (i % 3 == 0) o.setTag("enemy");
            auto& r = o.addComponent<kit::Recorder>();
            if (i % 4 == 0)
                r.onStartDo = [](kit::Recorder& s) {
                    // 0.05 s is three frames at 60 a second, so many of these calls are still
                    // waiting when their object or script is removed.
                    s.invoke("gui", &kit::Recorder::onGui, 0.05f);
                };
            if (i % 2 == 0) o.addComponent<kit::Holder>();
            made.push_back(o.ref());
        }
        int seen = 0;
        // Walking the list before the changes means it is already in use when holders are removed
        // below.
        for (kit::Holder* h : w.components<kit::Holder>()) seen += h != nullptr;
        EXPECT_GT(seen, 0);
        for (size_t k = 0; k < made.size(); k += 2) {
            Object* o = made[k].get();
            // The reference reads null once its object is gone.
            if (!o) continue;
            // Adding the frame number shifts the choice, so an object that stays in place meets a
            // different change each frame.
            switch ((k / 2 + static_cast<size_t>(frame)) % 5) {
                case 0:
                    w.remove(*o);
                    break;
                case 1:
                    // 0.1 s is six frames, in which the object can still be retagged, switched off
                    // or removed at once.
                    w.remove(*o, 0.1f);
                    break;
                case 2:
                    o->setTag(o->tag() == "enemy" ? "target" : "enemy");
                    break;
                case 3:
                    if (auto* h = o->getComponent<kit::Holder>()) w.remove(*h);
                    break;
                default:
                    o->setActive(!o->activeSelf());
                    break;
            }
        }
        w.frame(1.f / 60.f);
        ASSERT_EQ(w.validate(), "") << "after frame " << frame;
        // Dropped only after the frame, when removals have taken effect; children that went with
        // their parent are dropped too.
        std::erase_if(made, [](const Ref<Object>& r) { return !r; });
    }
    // Shows that the checks above had a well-filled world to work on.
    EXPECT_GT(w.objects().size(), 100u);
    w.clear();
    EXPECT_EQ(w.validate(), "");
}
