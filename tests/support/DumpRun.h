#pragma once
// A headless run of the executable on an input script, read back through its world dump:
// the usual shape of a test of what a player sees. Header-only.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunGame.h"

namespace testsupport {

/// `scene` for `frames` frames (seed 3) with `script`, its progress and settings in
/// `dataDir`, scratch files in `scratch`. The dump, or a discarded value when none came.
inline nlohmann::json runToDump(const std::string& scene, const std::string& script, int frames,
                                const std::filesystem::path& dataDir, const ScratchDir& scratch) {
    const std::vector<std::string> args{
        "--headless",
        "--scene",
        scene,
        "--seed",
        "3",
        "--assets",
        CORVANE_ASSET_DIR,
        "--data-dir",
        dataDir.string(),
        "--input",
        scratch.file("input.txt", script.empty() ? "# nothing\n" : script),
        "--dump",
        scratch.file("dump.json"),
        "--frames",
        std::to_string(frames)};
    const RunResult r = runGame(args, scratch.path());
    EXPECT_EQ(r.status, 0) << r.err;
    return nlohmann::json::parse(slurp(scratch.path() / "dump.json"), nullptr, false);
}

/// The object at `path` in a world dump (a failure, and null, when it is not there).
inline const nlohmann::json& dumpedObject(const nlohmann::json& dump, const std::string& path) {
    static const nlohmann::json none;
    if (dump.is_object())
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return o;
    ADD_FAILURE() << "no object " << path << " in the dump";
    return none;
}

/// A world dump read from its file (a failure, and a discarded value, when it is not JSON).
inline nlohmann::json readDump(const std::string& file) {
    nlohmann::json d = nlohmann::json::parse(slurp(file), nullptr, false);
    EXPECT_FALSE(d.is_discarded()) << file;
    return d;
}

/// The fields of the component `type` of the object at `path` in a world dump (a failure,
/// and null, when either is not there).
inline const nlohmann::json& dumpedComponent(const nlohmann::json& dump, const std::string& path,
                                             const std::string& type) {
    static const nlohmann::json none;
    const nlohmann::json& o = dumpedObject(dump, path);
    if (o.is_null()) return none;
    if (!o["components"].contains(type)) {
        ADD_FAILURE() << path << " has no " << type;
        return none;
    }
    return o["components"][type];
}

}  // namespace testsupport
