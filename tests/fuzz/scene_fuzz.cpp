// Fuzz target: the scene and template reader. The input is read as a scene file and as a
// template file, against the real asset tree (its templates, models and textures), so
// mutations of the game's own scenes reach deep into the loader.
#include <unistd.h>

#include <fstream>
#include <memory>

#include "game/GameScripts.h"
#include "platform/app/PlatformComponents.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/Log.h"
#include "platform/world/ComponentRegistry.h"
#include "platform/world/World.h"
#include "tests/fuzz/FuzzTarget.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

struct Setup {
    ComponentRegistry registry;
    std::unique_ptr<Resources> resources;
    std::unique_ptr<SceneLoader> loader;
    fs::path root;

    Setup() {
        setLogSink([](LogLevel, std::string_view) {});
        registerPlatformComponents(registry);
        registerGameScripts(registry);
        // The asset tree, with a templates folder of our own that holds links to the real
        // templates beside the input.
        const fs::path assets = CORVANE_ASSET_DIR;
        root = fuzz::workDir() / "assets";
        fs::remove_all(root);
        fs::create_directories(root / "templates");
        for (const auto& e : fs::directory_iterator(assets)) {
            if (e.path().filename() == "templates") continue;
            fs::create_symlink(e.path(), root / e.path().filename());
        }
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(assets / "templates", ec))
            fs::create_symlink(e.path(), root / "templates" / e.path().filename());
        resources = std::make_unique<Resources>(root.string());
        loader = std::make_unique<SceneLoader>(*resources, registry);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup s;
    {
        World world;
        world.setRegistry(&s.registry);
        fuzz::writeFile(s.root / "scenes_fuzz.json", data, size);
        nlohmann::json j;
        std::string error;
        if (SceneLoader::readJson((s.root / "scenes_fuzz.json").string(), j, error))
            s.loader->build(j, "fuzz.json", world, error);
        world.clear();
    }
    {
        // The same text as a template, instanced once.
        World world;
        world.setRegistry(&s.registry);
        fuzz::writeFile(s.root / "templates" / "FuzzInput.json", data, size);
        s.loader->clearTemplates();
        std::string error;
        s.loader->build(nlohmann::json::parse(R"({"objects": [{"template": "FuzzInput"}]})"),
                        "instance.json", world, error);
        world.clear();
    }
    return 0;
}
