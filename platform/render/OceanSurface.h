#pragma once
// The sea: a sum of four directional (Gerstner) waves on the plane of its object's height.
// Each wave moves the water in circles, so points bunch under sharp crests and spread in
// the troughs. The waves are a pure function of game time (no seed, no state), so the
// drawing and heightAt() always agree: the renderer evaluates the same function in its
// vertex shader on a grid that follows the camera, and floating objects ask heightAt().
//
// Far from the camera the grid's cells grow; a wave shorter than four cells there is
// faded out of the drawing (it would only flicker). Within `detailRadius()` of the
// camera every wave is drawn in full.
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/world/Component.h"

namespace platform {

class OceanSurface : public Component {
    CORVANE_COMPONENT(OceanSurface)

  public:
    static constexpr int kWaves = 4;

    float waveHeight = 0.6f;     ///< amplitude of the longest wave, metres
    float wavelength = 48.f;     ///< length of the longest wave, metres
    float windDirection = 30.f;  ///< heading the waves run to, degrees from +z towards +x
    float choppiness = 0.5f;     ///< 0 round swells .. 0.9 sharp crests (clamped)
    Color shallowColor{0.16f, 0.5f, 0.56f, 1.f};
    Color deepColor{0.03f, 0.17f, 0.3f, 1.f};
    int gridCells = 64;     ///< cells along each side of the drawn grid (8..256)
    float cellSize = 2.5f;  ///< metres, the cells near the camera
    float radius = 2500.f;  ///< how far the grid reaches from the camera, metres

    void describe(Fields& f) override;

    /// One wave: unit direction (x, z), wave number k = 2π / length, amplitude, the share
    /// of circular motion Q (Gerstner steepness) and the angular speed ω (deep water).
    struct Wave {
        Vec2 direction{0.f, 1.f};
        float length = 1.f, k = 1.f, amplitude = 0.f, steepness = 0.f, omega = 0.f;
    };
    const std::array<Wave, kWaves>& waves() const;
    /// Phase of each wave at game time t (seconds), wrapped into [0, 2π) in double
    /// precision so that a long game keeps the float maths of the shader exact.
    const std::array<float, kWaves>& phases(double t) const;

    /// World height of the water surface at the world point's x and z, now (game time).
    float heightAt(const Vec3& world) const;
    /// The same at game time t.
    float heightAt(const Vec3& world, double t) const;
    /// Where the water particle that rests at (x, z) is at time t (its displaced position).
    Vec3 displaced(float x, float z, double t) const;

    /// The drawn grid around a centre at (0, 0): (x offset, z offset, size of its cells) a
    /// vertex, (gridCells + 1)² of them, row by row along +x.
    std::vector<Vec3> gridVertices() const;
    /// Distance from the grid's centre within which every wave is drawn in full.
    float detailRadius() const;
    /// The grid's centre for a camera at `camera`: snapped to whole cells, so the water
    /// near the camera does not swim as it moves.
    Vec3 gridCentre(const Vec3& camera) const;
    int cellsPerSide() const;
    float seaLevel() const;

  private:
    // One lane per wave (GCC and Clang vector extension): the height query's products,
    // worked out once when the fields change.
    typedef float F4 __attribute__((vector_size(16)));
    struct Terms {
        F4 kx{}, kz{}, qax{}, qaz{}, jxx{}, jxz{}, jzz{}, amplitude{};
    };
    struct Cache {
        bool valid = false;
        Terms terms{};
        F4 phase4{};
        std::array<float, 4> key{};
        std::array<Wave, kWaves> waves{};
        double phaseTime = -1.0;
        std::array<float, kWaves> phases{};
    };
    mutable Cache cache_;
};

}  // namespace platform
