#pragma once
// The renderer's one draw of the sea: the OceanSurface's grid around the camera, its waves
// made in the vertex shader from the same function heightAt() answers on the CPU.
// Private to platform/render (it holds GL names); the Renderer owns one.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class OceanSurface;

struct OceanView {
    Mat4 viewProj{1.f};
    Vec3 camPos{0.f};
    Vec3 sunDir{0.f, -1.f, 0.f};
    Vec3 sunColor{1.f};
    Vec3 ambient{0.3f};
    Vec3 sky{0.6f, 0.7f, 0.85f};
    Vec3 fog{150.f, 900.f, 0.f};  ///< start, end, on (1) or off (0)
    Vec3 fogColor{0.7f};
    double time = 0.0;  ///< game time, seconds
    bool wireframe = false;
};

class OceanDraw {
  public:
    OceanDraw() = default;
    OceanDraw(const OceanDraw&) = delete;
    OceanDraw& operator=(const OceanDraw&) = delete;

    /// Needs a current GL context; false with a message when the shaders do not build.
    bool build(std::string& error);
    void destroy();

    /// Draws the sea over what is in the depth buffer; the triangles drawn (lines count
    /// as their triangles), 0 when the surface has nothing to draw.
    long draw(const OceanSurface& ocean, const OceanView& view);

    /// Runs the drawing's vertex shader without drawing and reads back the world position
    /// it gives each grid vertex (in gridVertices() order), for a camera at `camPos`.
    bool capture(const OceanSurface& ocean, const Vec3& camPos, double time,
                 std::vector<Vec3>& out);

  private:
    void ensureGrid(const OceanSurface& ocean);
    void setWaves(unsigned program, const OceanSurface& ocean, const Vec3& camPos, double time);

    unsigned program_ = 0, captureProgram_ = 0;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, lineIbo_ = 0, shownIbo_ = 0;
    int triangleIndices_ = 0, lineIndices_ = 0, vertexCount_ = 0;
    // The grid's triangles in square blocks of cells, each block's indices in one run of
    // ibo_, so that a frame draws the blocks its camera sees (their indices in shownIbo_).
    struct Block {
        Vec2 lo, hi;       // the block's corners, from the grid's centre
        int first, count;  // its run of indices
    };
    std::vector<Block> blocks_;
    std::vector<uint32_t> tris_, shown_;
    // What the grid was built for; a change of any rebuilds it.
    int builtCells_ = -1;
    float builtCellSize_ = -1.f, builtRadius_ = -1.f;
};

}  // namespace platform
