// The land of each mission as its height grid is built: inside the 600 m flight area the
// ground stays mostly below 12 m, so that flying in the 20-60 m band is free, with a few
// ridges rising to about 25 m that hide targets and must be flown around; the coastal
// missions have their sea (ground below the water at height 0) inside the area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/assets/Heightmap.h"

namespace {

struct Land {
    const char* mission;
    float seaShare;  // least share of the flight area under water (0: no sea required)
};

class MissionTerrain : public testing::TestWithParam<Land> {};

TEST_P(MissionTerrain, LowGroundWithAFewRidgesToAbout25mInsideTheFlightArea) {
    const Land& land = GetParam();
    platform::Heightmap map;
    std::string error;
    ASSERT_TRUE(
        map.load(std::string(CORVANE_ASSET_DIR) + "/terrain/" + land.mission + ".height", error))
        << error;
    const float halfX = map.sizeX() * 0.5f, halfZ = map.sizeZ() * 0.5f;
    std::vector<float> inside;
    for (int z = 0; z < map.countZ(); ++z)
        for (int x = 0; x < map.countX(); ++x) {
            const float wx = x * map.cellSize() - halfX, wz = z * map.cellSize() - halfZ;
            if (std::hypot(wx, wz) <= 600.f) inside.push_back(map.at(x, z));
        }
    ASSERT_GT(inside.size(), 1000u);
    const auto share = [&](auto pred) {
        return static_cast<float>(std::count_if(inside.begin(), inside.end(), pred)) /
               inside.size();
    };
    EXPECT_GE(share([](float h) { return h < 12.f; }), 0.8f)
        << land.mission << ": mostly low ground";
    EXPECT_LE(*std::max_element(inside.begin(), inside.end()), 28.f)
        << land.mission << ": ridges of about 25 m";
    EXPECT_GT(share([](float h) { return h > 18.f; }), 0.005f)
        << land.mission << ": ridges that hide targets";
    EXPECT_LE(share([](float h) { return h > 18.f; }), 0.1f)
        << land.mission << ": a few ridges, not a range";
    if (land.seaShare > 0.f) {
        EXPECT_GE(share([](float h) { return h < -1.f; }), land.seaShare)
            << land.mission << ": the sea";
    }
}

INSTANTIATE_TEST_SUITE_P(Campaign, MissionTerrain,
                         testing::Values(Land{"Mission5", 0.2f}, Land{"Mission6", 0.f},
                                         Land{"Mission7", 0.f}, Land{"Mission8", 0.05f}),
                         [](const testing::TestParamInfo<Land>& i) {
                             return std::string(i.param.mission);
                         });

}  // namespace
