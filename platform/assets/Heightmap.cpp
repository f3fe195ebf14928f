/*
 * Holds a regular grid of heights, answers height queries between the samples and moves the grid
 * to and from a binary file. save() writes the header fields in the order load() reads them, so
 * the two must change together. load() checks everything in local variables and sets the members
 * last, so a failed load leaves the previous grid intact.
 */
#include "platform/assets/Heightmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/core/Limits.h"

namespace platform {

// A count of 0 or less gives an empty height list; without the max() a negative one would become a
// huge size.
Heightmap::Heightmap(int countX, int countZ, float cellSize)
    : countX_(countX),
      countZ_(countZ),
      cellSize_(cellSize),
      heights_(static_cast<size_t>(std::max(0, countX)) * std::max(0, countZ), 0.f) {}

float Heightmap::minHeight() const {
    return heights_.empty() ? 0.f : *std::min_element(heights_.begin(), heights_.end());
}
float Heightmap::maxHeight() const {
    return heights_.empty() ? 0.f : *std::max_element(heights_.begin(), heights_.end());
}

float Heightmap::heightAt(float lx, float lz) const {
    if (countX_ < 2 || countZ_ < 2) return heights_.empty() ? 0.f : heights_[0];
    float fx = std::clamp(lx / cellSize_, 0.f, static_cast<float>(countX_ - 1));
    float fz = std::clamp(lz / cellSize_, 0.f, static_cast<float>(countZ_ - 1));
    // At the far edge the last cell is used instead of one past the grid: with 5 samples fx is at
    // most 4, x0 is held at 3 and tx becomes 1.
    int x0 = std::min(static_cast<int>(fx), countX_ - 2);
    int z0 = std::min(static_cast<int>(fz), countZ_ - 2);
    const float tx = fx - x0, tz = fz - z0;
    const float h00 = at(x0, z0), h10 = at(x0 + 1, z0), h01 = at(x0, z0 + 1),
                h11 = at(x0 + 1, z0 + 1);
    // Split along the diagonal (0,0)-(1,1).
    if (tx >= tz) return h00 + (h10 - h00) * tx + (h11 - h10) * tz;
    // This half has tz above tx: with h00 = 0, h01 = 4, h11 = 6, tx = 0.25 and tz = 0.5 the height
    // is 0 + 4 * 0.5 + 2 * 0.25 = 2.5. On the diagonal both formulas come to h00 + (h11 - h00) *
    // tx, so the two triangles meet without a step.
    return h00 + (h01 - h00) * tz + (h11 - h01) * tx;
}

bool Heightmap::load(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot open";
        return false;
    }
    char magic[4];
    uint32_t version = 0, nx = 0, nz = 0;
    float cell = 0.f;
    in.read(magic, 4);
    in.read(reinterpret_cast<char*>(&version), 4);
    in.read(reinterpret_cast<char*>(&nx), 4);
    in.read(reinterpret_cast<char*>(&nz), 4);
    in.read(reinterpret_cast<char*>(&cell), 4);
    // The stream is tested first, so `magic` is not compared when the file is shorter than the
    // header.
    if (!in || std::memcmp(magic, "CVHM", 4) != 0) {
        error = file + ": not a height grid (bad header)";
        return false;
    }
    if (version != 1) {
        error = file + ": unsupported height grid version " + std::to_string(version);
        return false;
    }
    // Checked before the counts size an allocation, which is thereby at most 8193 * 8193 =
    // 67125249 floats. Fewer than 2 samples along a side would leave no cell.
    if (nx < 2 || nz < 2 || nx > 8193 || nz > 8193) {
        error = file + ": implausible grid " + std::to_string(nx) + "x" + std::to_string(nz);
        return false;
    }
    // A cell too small to stand on, or a grid wider than any scene, is a broken file.
    const double extent = static_cast<double>(std::max(nx, nz) - 1) * cell;
    // NaN fails every ordered comparison, so the negated forms refuse it where a plain `<` or `>`
    // would let it through.
    if (!std::isfinite(cell) || !(cell >= limits::kTerrainCell) ||
        !(extent <= limits::kTerrainExtent)) {
        error = file + ": implausible cell size " + std::to_string(cell) + " m for a " +
                std::to_string(nx) + "x" + std::to_string(nz) + " grid";
        return false;
    }
    std::vector<float> h(static_cast<size_t>(nx) * nz);
    in.read(reinterpret_cast<char*>(h.data()), static_cast<std::streamsize>(h.size() * 4));
    if (!in) {
        error = file + ": truncated (expected " + std::to_string(h.size()) + " heights)";
        return false;
    }
    for (float v : h) {
        if (!std::isfinite(v) || std::fabs(v) > limits::kTerrainHeight) {
            error = file + ": a height is not a number within " +
                    std::to_string(static_cast<int>(limits::kTerrainHeight)) + " m of zero";
            return false;
        }
    }
    countX_ = static_cast<int>(nx);
    countZ_ = static_cast<int>(nz);
    cellSize_ = cell;
    heights_ = std::move(h);
    return true;
}

bool Heightmap::save(const std::string& file, std::string& error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = file + ": cannot write";
        return false;
    }
    const uint32_t version = 1, nx = static_cast<uint32_t>(countX_),
                   nz = static_cast<uint32_t>(countZ_);
    out.write("CVHM", 4);
    out.write(reinterpret_cast<const char*>(&version), 4);
    out.write(reinterpret_cast<const char*>(&nx), 4);
    out.write(reinterpret_cast<const char*>(&nz), 4);
    out.write(reinterpret_cast<const char*>(&cellSize_), 4);
    out.write(reinterpret_cast<const char*>(heights_.data()),
              static_cast<std::streamsize>(heights_.size() * 4));
    if (!out) {
        error = file + ": write failed";
        return false;
    }
    return true;
}

}  // namespace platform
