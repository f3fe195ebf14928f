#pragma once
// A terrain height grid, shared by the terrain generator (writes it), the terrain
// collider and the terrain mesh (read it), so that what is drawn is what is hit.
//
// File terrain/<path>.height, little-endian:
//   char[4] "CVHM", uint32 version (1), uint32 countX, uint32 countZ, float cellSize,
//   then countX * countZ float32 heights, row by row along +z (index = z * countX + x).
// In the world the sample (x, z) lies at owner position + (x * cellSize, h, z * cellSize):
// the owner's position is the grid's corner, the grid extends along +x and +z.
#include <string>
#include <vector>

namespace platform {

class Heightmap {
  public:
    Heightmap() = default;
    Heightmap(int countX, int countZ, float cellSize);

    int countX() const { return countX_; }
    int countZ() const { return countZ_; }
    float cellSize() const { return cellSize_; }
    float sizeX() const { return (countX_ - 1) * cellSize_; }
    float sizeZ() const { return (countZ_ - 1) * cellSize_; }
    float& at(int x, int z) { return heights_[static_cast<size_t>(z) * countX_ + x]; }
    float at(int x, int z) const { return heights_[static_cast<size_t>(z) * countX_ + x]; }
    const std::vector<float>& heights() const { return heights_; }
    float minHeight() const;
    float maxHeight() const;
    /// Height at a point of the grid's own frame (metres from the corner), interpolated
    /// over the two triangles of each cell the way the collider splits them (the diagonal
    /// from (x, z) to (x + 1, z + 1)); clamped to the edge outside the grid.
    float heightAt(float localX, float localZ) const;

    /// Reads a .height file; false with a message naming the file on any fault.
    bool load(const std::string& file, std::string& error);
    bool save(const std::string& file, std::string& error) const;

  private:
    int countX_ = 0, countZ_ = 0;
    float cellSize_ = 1.f;
    std::vector<float> heights_;
};

}  // namespace platform
