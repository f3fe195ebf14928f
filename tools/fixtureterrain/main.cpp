// fixtureterrain OUT.height: a 256 x 256 grid of gentle hills (2 m cells) for test scenes.
// Not the game's terrain: just a fixed, smooth ground with slopes in every direction.
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/assets/Heightmap.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fixtureterrain OUT.height\n");
        return 2;
    }
    constexpr int kCount = 256;
    platform::Heightmap hm(kCount, kCount, 2.f);
    for (int z = 0; z < kCount; ++z)
        for (int x = 0; x < kCount; ++x)
            hm.at(x, z) = 6.f * std::sin(x * 0.05f) * std::cos(z * 0.04f) +
                          2.f * std::sin((x + z) * 0.13f) + 0.02f * x;
    std::string error;
    if (!hm.save(argv[1], error)) {
        std::fprintf(stderr, "fixtureterrain: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
