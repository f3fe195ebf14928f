// Scene and template files: what a good one builds, and the one clear message each kind of
// broken one fails with (never a crash, never a half-built scene).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/world/ComponentRegistry.h"
#include "platform/world/World.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Writes scene and template files into a temporary asset directory, loads them through SceneLoader
// into a World, and checks either the objects built or the error text. Probe is the component
// those files name by type: its describe ties a JSON key to a member, for the kinds of value the
// tests need. The fixture owns the registry, resources, loader and world that a load works with,
// and its load method stores the given text as scenes/Case.json first. The tables of broken files
// run case after case on one world, which relies on a failed load leaving that world empty.
class Probe : public Script {
    CORVANE_COMPONENT(Probe)
  public:
    float speed = 1.f;
    int count = 0;
    bool armed = false;
    std::string label;
    Vec3 offset{0.f};
    Quat turn = identityQuat();
    Vec4 colour{1.f};
    Ref<Object> target;
    Ref<Probe> peer;
    TemplateRef shot;
    AssetRef icon{AssetKind::Texture};
    std::vector<Ref<Object>> waypoints;
    std::vector<float> gears;
    // The key is both the name a file uses and the one a message quotes, as in "Probe.speed". A
    // key that is not listed here is an error in a file: "sped" gives "Probe has no field".
    void describe(Fields& f) override {
        f("speed", speed);
        f("count", count);
        f("armed", armed);
        f("label", label);
        f("offset", offset);
        f("turn", turn);
        f("colour", colour);
        f("target", target);
        f("peer", peer);
        f("shot", shot);
        f("icon", icon);
        f("waypoints", waypoints);
        f("gears", gears);
    }
};

class SceneLoaderTest : public ::testing::Test {
  protected:
    // The order matters: directories before the files in them, and resources before the loader,
    // which is built from a reference to them.
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("corvane-loader-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed leaves its directory behind, and a process id can come round
        // again.
        fs::remove_all(root);
        // put opens files without making directories, so each folder a test writes to has to exist
        // by now.
        for (const char* d : {"scenes", "templates", "textures/GamePlay", "models"})
            fs::create_directories(root / d);
        // A texture field reads the file's PNG header: a real one, of the game's own.
        fs::copy_file(fs::path(CORVANE_ASSET_DIR) / "textures/GamePlay/HintPointer.png",
                      root / "textures/GamePlay/Ok.png");
        put("models/Junk.glb", "not a model");
        // "Tip" is looked up from the template's own root, so this one file serves to check
        // references that stay inside a copy. Its speed of 300 differs from Probe's default of 1
        // and from the 7 that an instance sets, which tells the three sources apart.
        put("templates/Shell.json",
            R"({"tag": "Projectile", "components": [{"type": "Probe", "speed": 300, "target": ".",
                 "peer": "Tip"}],
                "children": [{"name": "Tip", "components": [{"type": "Probe"}]}]})");
        put("templates/BadJson.json", "{\"components\": [");
        // Expanding this one would never end, as its only child is another copy of itself.
        put("templates/Loop.json", R"({"children": [{"template": "Loop"}]})");
        // Names an object that the scene has and the template lacks: a template's references must
        // not depend on the scene it is placed in.
        put("templates/Outside.json",
            R"({"components": [{"type": "Probe", "target": "Corvane"}]})");
        // The type has to be registered before a load, or "Probe" would be one more unknown
        // component type.
        registry.add<Probe>();
        resources = std::make_unique<Resources>(root.string());
        loader = std::make_unique<SceneLoader>(*resources, registry);
        world.setRegistry(&registry);
    }
    // The objects go before the loader, since a TemplateRef in them holds a plain pointer to a
    // template that was found during the load. Files go last.
    void TearDown() override {
        world.clear();
        loader.reset();
        fs::remove_all(root);
    }
    void put(const std::string& rel, const std::string& text) {
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    // Overwrites the scene of the previous call, so a test can call it many times. The loader gets
    // the bare name, without folder or ending. `error` is of use only when the result is false.
    bool load(const std::string& sceneText, std::string& error) {
        put("scenes/Case.json", sceneText);
        return loader->load("Case", world, error);
    }
    fs::path root;
    ComponentRegistry registry;
    std::unique_ptr<Resources> resources;
    std::unique_ptr<SceneLoader> loader;
    // Declared last and so destroyed first, while the registry it was given a pointer to still
    // exists.
    World world;
};

}  // namespace

TEST_F(SceneLoaderTest, BuildsObjectsReferencesTemplatesAndResources) {
    std::string error;
    // The first object refers to "Tank1", which comes later in the list, so references can be
    // resolved only once the objects of the whole file exist.
    ASSERT_TRUE(load(R"({"comment": "x", "objects": [
        {"name": "Corvane", "tag": "Player", "position": [1, 2, 3], "euler": [0, 90, 0],
         "scale": [2, 2, 2],
         "components": [{"type": "Probe", "speed": 2.5, "count": -3, "armed": true,
                         "label": "héli", "offset": [1, 0, 0], "turn": [0, 0, 0, 2],
                         "colour": [0.5, 0.5, 0.5], "target": "Corvane/Body/Rotor",
                         "peer": "Tank1", "shot": "Shell", "icon": "GamePlay/Ok",
                         "waypoints": ["Tank1", null], "gears": [1, 2.5]}],
         "children": [{"name": "Body", "children": [{"name": "Rotor", "active": false}]}]},
        {"template": "Shell", "name": "Tank1", "position": [9, 0, 0], "active": false,
         "fields": {"Probe": {"speed": 7, "target": "Corvane"}}}
    ]})",
                     error))
        << error;
    // Roots keep the order of the file, and the test relies on that to tell its two objects apart.
    Object* corvane = world.roots().at(0);
    ASSERT_EQ(corvane->name(), "Corvane");
    EXPECT_EQ(corvane->tag(), "Player");
    auto* p = corvane->getComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->count, -3);
    EXPECT_TRUE(p->armed);
    EXPECT_EQ(p->label, "héli");
    // The file gives [0, 0, 0, 2], of length 2; divided by its length it is [0, 0, 0, 1], the
    // identity.
    EXPECT_EQ(p->turn, identityQuat()) << "quaternions are normalised";
    EXPECT_FLOAT_EQ(p->colour.w, 1.f) << "a colour may leave out alpha";
    ASSERT_TRUE(p->target);
    EXPECT_EQ(p->target->path(), "Corvane/Body/Rotor") << "references reach inactive objects";
    Object* tank = world.roots().at(1);
    // The instance's own name replaces the default, which is the template's: the instances without
    // a name in the table of broken scenes are reported as object "Shell".
    EXPECT_EQ(tank->name(), "Tank1");
    EXPECT_FALSE(tank->activeSelf());
    // The file names an object, and the field's type decides which component of it is taken.
    EXPECT_EQ(p->peer.get(), tank->getComponent<Probe>());
    EXPECT_EQ(p->shot.name, "Shell");
    ASSERT_NE(p->shot.tpl, nullptr);
    // The path leaves out the "textures" folder and the ".png" ending, both of which the file on
    // disk has.
    EXPECT_EQ(p->icon.path, "GamePlay/Ok");
    ASSERT_EQ(p->waypoints.size(), 2u);
    EXPECT_EQ(p->waypoints[0].get(), tank);
    // A null in a list keeps its place as an empty reference, so the entries after it would not
    // move up.
    EXPECT_FALSE(p->waypoints[1]);
    EXPECT_EQ(p->gears, (std::vector<float>{1.f, 2.5f}));

    auto* tp = tank->getComponent<Probe>();
    EXPECT_FLOAT_EQ(tp->speed, 7.f) << "instance fields override the template's";
    EXPECT_EQ(tp->target.get(), corvane) << "and may point into the scene";
    ASSERT_NE(tank->transform().find("Tip"), nullptr);
    EXPECT_EQ(tp->peer.get(), tank->transform().find("Tip")->object().getComponent<Probe>())
        << "references inside a template point into the copy";
    // The instance gives no tag, so the template's stays.
    EXPECT_EQ(tank->tag(), "Projectile");
    // The template has no position; this one comes from the instance entry.
    EXPECT_NEAR(tank->transform().position().x, 9.f, 1e-6f);
    EXPECT_FALSE(p->isLive()) << "no creation step runs during the load";
}

TEST_F(SceneLoaderTest, ABrokenSceneFailsWithOneMessageNamingFileObjectAndProblem) {
    // The numbers are chosen around the limits of the fields. 1e39 is a fine double but more than
    // a float holds (about 3.4e38); 3000000000 is above the largest 32-bit int, 2147483647;
    // 18446744073709551615 is 2^64 - 1, which would turn into -1 if it were simply narrowed. Each
    // has to be refused, not stored as infinity or as another number.
    struct Case {
        const char* name;
        const char* scene;
        const char* message;  // a part of the message after the file name
    } cases[] = {
        {"bad JSON", "{\"objects\": [", "bad JSON"},
        {"no object list", "{}", "a scene is an object with an \"objects\" array"},
        {"unknown top-level key", R"({"objects": [], "lights": 1})", "unknown key \"lights\""},
        {"object not an object", R"({"objects": [5]})", "an object entry must be a JSON object"},
        {"nameless object", R"({"objects": [{"tag": "x"}]})", "an object needs a \"name\""},
        {"slash in a name", R"({"objects": [{"name": "A/B"}]})", "contains '/'"},
        {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})",
         "object \"A\": unknown key \"colour\""},
        {"short position", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         "object \"A\": \"position\" must be [x, y, z]"},
        {"text euler", R"({"objects": [{"name": "A", "euler": "up"}]})",
         "\"euler\" must be [x, y, z]"},
        {"huge position", R"({"objects": [{"name": "A", "position": [1e39, 0, 0]}]})",
         "\"position\" must be [x, y, z]"},
        {"zero rotation", R"({"objects": [{"name": "A", "rotation": [0, 0, 0, 0]}]})",
         "\"rotation\" cannot be all zeros"},
        {"text active", R"({"objects": [{"name": "A", "active": "yes"}]})",
         "\"active\" must be true or false"},
        {"numeric tag", R"({"objects": [{"name": "A", "tag": 3}]})", "\"tag\" must be a string"},
        {"children not a list", R"({"objects": [{"name": "A", "children": {}}]})",
         "\"children\" must be an array"},
        {"components not a list", R"({"objects": [{"name": "A", "components": {}}]})",
         "\"components\" must be an array"},
        {"component without type", R"({"objects": [{"name": "A", "components": [{}]}]})",
         "needs a \"type\""},
        {"unknown component type",
         R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "object \"A\": unknown component type \"Nope\""},
        {"unknown field",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "sped": 1}]}]})",
         "object \"A\": Probe has no field \"sped\""},
        {"text for a number",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": "fast"}]}]})",
         "Probe.speed: expected a number, got \"fast\""},
        {"fraction for an int",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 1.5}]}]})",
         "Probe.count: expected a whole number"},
        {"int too big",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 3000000000}]}]})",
         "Probe.count: expected a whole number"},
        {"unsigned too big",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 18446744073709551615}]}]})",
         "Probe.count: expected a whole number"},
        {"float too big",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": 1e300}]}]})",
         "Probe.speed: "},
        {"vector too big",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "offset": [0, 1e39, 0]}]}]})",
         "Probe.offset: "},
        {"number for a bool",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "armed": 1}]}]})",
         "Probe.armed: expected true or false"},
        {"short vector",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "offset": [1]}]}]})",
         "Probe.offset: expected an array of 3 numbers"},
        {"dangling reference",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "Nowhere"}]}]})",
         "Probe.target: no object \"Nowhere\""},
        {"dangling child path",
         R"({"objects": [{"name": "A", "children": [{"name": "B"}], "components": [{"type": "Probe", "target": "A/C"}]}]})",
         "Probe.target: no object \"A/C\""},
        {"reference of the wrong kind",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": 3}]}]})",
         "Probe.target: expected an object path or null"},
        {"component missing on the object",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "peer": "B"}]}, {"name": "B"}]})",
         "Probe.peer: object \"B\" has no Probe"},
        {"dangling reference in a list",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "waypoints": ["A", "Z"]}]}]})",
         "Probe.waypoints: no object \"Z\""},
        {"missing resource",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "icon": "GamePlay/Missing"}]}]})",
         "Probe.icon: missing texture \"GamePlay/Missing\""},
        {"missing template field",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "shot": "Ghost"}]}]})",
         "Probe.shot: no template \"Ghost\""},
        {"missing template instance", R"({"objects": [{"template": "Ghost"}]})",
         "no template \"Ghost\""},
        {"broken template", R"({"objects": [{"template": "BadJson"}]})", "BadJson.json: bad JSON"},
        {"template containing itself", R"({"objects": [{"template": "Loop"}]})",
         "refers to itself"},
        {"template reaching outside itself",
         R"({"objects": [{"name": "Corvane"}, {"template": "Outside"}]})",
         "Probe.target: no object \"Corvane\""},
        {"instance name not text", R"({"objects": [{"template": "Shell", "name": 5}]})",
         "\"name\" must be"},
        {"unknown instance key", R"({"objects": [{"template": "Shell", "components": []}]})",
         "unknown key \"components\" in a template instance"},
        {"fields for a missing component",
         R"({"objects": [{"template": "Shell", "fields": {"Mover": {}}}]})",
         "object \"Shell\": has no component Mover"},
        {"fields not an object", R"({"objects": [{"template": "Shell", "fields": [1]}]})",
         "\"fields\" must map component types"},
        {"field values not an object",
         R"({"objects": [{"template": "Shell", "fields": {"Probe": 5}}]})", "Probe"},
        {"instance field of a wrong type",
         R"({"objects": [{"template": "Shell", "fields": {"Probe": {"speed": true}}}]})",
         "Probe.speed: expected a number"},
        {"missing model", R"({"objects": [{"name": "A", "model": "Ghost"}]})",
         "missing model \"Ghost\""},
        {"broken model", R"({"objects": [{"name": "A", "model": "Junk"}]})",
         "not a readable glTF file"},
        {"error deep down names the path",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "children": [{"name": "C", "components": [{"type": "Nope"}]}]}]}]})",
         "object \"A/B/C\": unknown component type"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(load(c.scene, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << " gave: " << error;
        // The file named need not be the scene: a fault inside a template is reported under the
        // template's file, as with BadJson.json.
        EXPECT_NE(error.find(".json"), std::string::npos) << c.name << " names no file: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name << ": one line: " << error;
        // Many cases fail only after objects were made, for instance a dangling reference, so the
        // loader has to take those away again. The next case also starts from this same world.
        EXPECT_TRUE(world.objects().empty()) << c.name << " left a half-built scene";
    }
}

TEST_F(SceneLoaderTest, AMissingSceneIsNamed) {
    std::string error;
    // The message has to repeat the name that was asked for, as there is no file content to point
    // to.
    EXPECT_FALSE(loader->load("NoSuchScene", world, error));
    EXPECT_NE(error.find("NoSuchScene"), std::string::npos) << error;
    EXPECT_FALSE(loader->load("../templates/Shell", world, error))
        << "no way out of the scene folder";
}

// What a careless modder or an attacker may write: each fails at once with one line, none
// overflows the stack or runs for minutes.
TEST_F(SceneLoaderTest, HostileFilesFailFastWithOneLine) {
    // nested(2, "[", "", "]") gives "[[]]". The closing parts match the opening ones, so the
    // result is well formed and fails for its depth alone.
    auto nested = [](int levels, const std::string& open, const std::string& inner,
                     const std::string& close) {
        std::string s;
        for (int i = 0; i < levels; ++i) s += open;
        s += inner;
        for (int i = 0; i < levels; ++i) s += close;
        return s;
    };
    // n entries; "#" in `one` becomes the entry's number.
    auto many = [](size_t n, const std::string& one) {
        std::string s;
        for (size_t i = 0; i < n; ++i) {
            std::string e = one;
            // Only the first "#" is replaced. many(3, "W#") gives "W0,W1,W2"; distinct names
            // matter because siblings of one name are merged into one object.
            if (auto at = e.find('#'); at != std::string::npos) e.replace(at, 1, std::to_string(i));
            s += (i ? "," : "") + e;
        }
        return s;
    };
    // The largest double is about 1.8e308. The number stands in a comment that no object uses, and
    // the file is refused all the same, because the fault shows while the JSON is parsed.
    put("templates/HugeComment.json", R"({"comment": 1e400})");
    put("templates/DeepComment.json", "{\"comment\": " + nested(100000, "[", "", "]") + "}");
    // 10000 children is just within the limit for one object, so this template is sound by itself.
    // Eleven instances make 11 * 10001 = 110011 objects, which passes the total of 100000 though
    // no single list is too long.
    put("templates/Wide.json", "{\"children\": [" + many(10000, R"({"name": "W#"})") + "]}");
    // The scene is a std::string, not a C string, because one case carries a NUL byte. Its length
    // of 20 is given by hand: 15 characters of a complete scene, the NUL, and 4 more. Read as a C
    // string it would stop after the 15 and look like a good empty scene.
    struct Case {
        const char* name;
        std::string scene;
        const char* message;
    } cases[] = {
        {"a number no double holds", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
         "bad JSON"},
        {"a number no double holds in a template", R"({"objects": [{"template": "HugeComment"}]})",
         "HugeComment.json: bad JSON"},
        {"2000 levels of children",
         "{\"objects\": [" + nested(2000, R"({"name": "A", "children": [)", "", "]}") + "]}",
         "nested deeper than"},
        {"a field value of 100000 nested arrays",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "gears": )" +
             nested(100000, "[", "", "]") + "}]}]}",
         "nested deeper than"},
        {"deep nesting under a template's comment", R"({"objects": [{"template": "DeepComment"}]})",
         "DeepComment.json: bad JSON: nested deeper than"},
        {"a NUL byte", std::string("{\"objects\": []}\0{\"x\"", 20), "NUL byte"},
        {"too many children",
         R"({"objects": [{"name": "A", "children": [)" + many(10001, R"({"name": "C#"})") + "]}]}",
         "object \"A\": more than 10000 children"},
        {"too many objects", "{\"objects\": [" + many(11, R"({"template": "Wide"})") + "]}",
         "more than 100000 objects"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(load(c.scene, error)) << c.name;
        // Only the start of the message is printed on failure, so that a message quoting one of
        // these huge inputs would not flood the test output.
        EXPECT_NE(error.find(c.message), std::string::npos)
            << c.name << " gave: " << error.substr(0, 300);
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name << ": one line";
        // In the case of too many objects the limit may be met with much already built, and that
        // has to go as well.
        EXPECT_TRUE(world.objects().empty()) << c.name << " left a half-built scene";
    }
}

TEST_F(SceneLoaderTest, ALongValueIsCutInTheMessage) {
    // 20000 entries make a value of 80001 characters, far over the 400 allowed for the whole
    // message.
    std::string list = "[";
    for (int i = 0; i < 20000; ++i) list += (i ? ",\"x\"" : "\"x\"");
    list += "]";
    std::string error;
    EXPECT_FALSE(load(
        R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": )" + list + "}]}]}",
        error));
    // The cut keeps the beginning of the value, which is enough to recognise it in the file.
    EXPECT_NE(error.find("Probe.speed: expected a number, got [\"x\",\"x\""), std::string::npos)
        << error;
    // The limit covers the file's path and the object's name too, so it leaves room for more than
    // the quoted value.
    EXPECT_LT(error.size(), 400u) << "the value is cut, not quoted whole";
}

TEST_F(SceneLoaderTest, ManySiblingsLoadAndAChildOfAnEarlierSiblingsNameAddsToIt) {
    std::string kids;
    // K0 to K9998: with the second K7 below, the list has exactly 10000 entries, the most that one
    // object may have.
    for (int i = 0; i < 9999; ++i)
        kids += (i ? "," : "") + std::string(R"({"name": "K)") + std::to_string(i) + "\"}";
    // The name is already taken by the eighth entry, so this entry makes no new object and puts
    // its tag on the first K7.
    kids += R"(, {"name": "K7", "tag": "Seven"})";
    std::string error;
    ASSERT_TRUE(load(R"({"objects": [{"name": "A", "children": [)" + kids + "]}]}", error))
        << error;
    Object* a = world.roots().at(0);
    // 10000 entries, but 9999 children, as the two K7 entries share one object.
    EXPECT_EQ(a->transform().children().size(), 9999u);
    EXPECT_EQ(a->transform().find("K7")->object().tag(), "Seven");
}
