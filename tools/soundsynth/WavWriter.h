#pragma once
// Writes 16-bit PCM WAV files (mono).
#include <cstdint>
#include <string>
#include <vector>

namespace soundsynth {

/// False with `error` set when the file cannot be written.
bool writeWav(const std::string& file, const std::vector<int16_t>& pcm, int sampleRate,
              std::string& error);

}  // namespace soundsynth
