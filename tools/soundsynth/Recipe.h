#pragma once
// One sound of the game: its resource path under sounds/ and how to make it.
#include <functional>
#include <string>

#include "soundsynth/SoundBuffer.h"

namespace soundsynth {

struct Recipe {
    std::string path;                   ///< "Sounds/RotorLoop" -> sounds/Sounds/RotorLoop.wav
    std::function<SoundBuffer()> make;  ///< synthesises the clip (deterministic)
};

/// Every recipe, in the order of the sound manifest.
const std::vector<Recipe>& recipes();

}  // namespace soundsynth
