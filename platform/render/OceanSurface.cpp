#include "platform/render/OceanSurface.h"

#include <algorithm>
#include <cmath>

#include "platform/world/World.h"

namespace platform {

namespace {

typedef float F4 __attribute__((vector_size(16)));
typedef int I4 __attribute__((vector_size(16)));
static_assert(OceanSurface::kWaves == 4, "one vector lane per wave");

constexpr double kTwoPi = 6.283185307179586;
constexpr float kGravity = 9.81f;

// The sea's four waves relative to the main one: shorter, lower and turned off the wind,
// so that no two run in step and the surface never looks like a washboard.
constexpr float kLength[OceanSurface::kWaves] = {1.f, 0.62f, 0.41f, 0.27f};
constexpr float kHeight[OceanSurface::kWaves] = {1.f, 0.55f, 0.32f, 0.18f};
constexpr float kTurn[OceanSurface::kWaves] = {0.f, 31.f, -47.f, 73.f};

// The four waves side by side in one register each (the compiler's vector extension,
// which GCC and Clang share): the height query takes sixteen sines and cosines a point,
// four at a time. The quadrant is split off in three parts of pi/2 so that the large
// angles far out at sea (thousands of radians) keep their precision; the polynomials are
// good to about 1e-7.
void sinCos4(F4 x, F4& s, F4& c) {
    const F4 n = (x * 0.63661977236758134f + 12582912.f) - 12582912.f;  // nearest quadrant
    F4 r = x - n * 1.5703125f;
    r -= n * 4.837512969970703125e-4f;
    r -= n * 7.549789954891886e-8f;
    const F4 r2 = r * r;
    const F4 sr =
        r + r * r2 * (-1.6666654611e-1f + r2 * (8.3321608736e-3f + r2 * -1.9515295891e-4f));
    const F4 cr =
        1.f + r2 * (-0.5f + r2 * (4.166664568298827e-2f +
                                  r2 * (-1.388731625493765e-3f + r2 * 2.443315711809948e-5f)));
    // Selects rather than branches: quadrants come at random.
    const I4 q = __builtin_convertvector(n, I4) & 3;
    const I4 odd = (q & 1) != 0;
    const F4 a = odd ? cr : sr, b = odd ? sr : cr;
    s = (q & 2) != 0 ? -a : a;
    c = ((q + 1) & 2) != 0 ? -b : b;
}

inline float sum4(F4 v) {
    return (v[0] + v[1]) + (v[2] + v[3]);
}

// Cells near the camera: five eighths of each half side; the rest grow outwards.
int innerCells(int half) {
    return std::max(1, half * 5 / 8);
}

}  // namespace

void OceanSurface::describe(Fields& f) {
    f("waveHeight", waveHeight);
    f("wavelength", wavelength);
    f("windDirection", windDirection);
    f("choppiness", choppiness);
    f("shallowColor", shallowColor);
    f("deepColor", deepColor);
    f("gridCells", gridCells);
    f("cellSize", cellSize);
    f("radius", radius);
}

const std::array<OceanSurface::Wave, OceanSurface::kWaves>& OceanSurface::waves() const {
    // Kept between calls: a floating boat asks four times a frame, the fields rarely change.
    const std::array<float, 4> key = {waveHeight, wavelength, windDirection, choppiness};
    if (cache_.valid && cache_.key == key) return cache_.waves;
    cache_.valid = true;
    cache_.key = key;
    cache_.phaseTime = -1.0;
    std::array<Wave, kWaves>& out = cache_.waves;
    const float length = std::max(wavelength, 0.5f);
    const float chop = std::clamp(choppiness, 0.f, 0.9f);
    for (int i = 0; i < kWaves; ++i) {
        Wave& w = out[static_cast<size_t>(i)];
        const float heading = glm::radians(windDirection + kTurn[i]);
        w.direction = {std::sin(heading), std::cos(heading)};
        w.length = length * kLength[i];
        w.k = static_cast<float>(kTwoPi) / w.length;
        w.amplitude = std::max(waveHeight, 0.f) * kHeight[i];
        w.omega = std::sqrt(kGravity * w.k);
        // The circles of all waves together never fold the surface over: the sum of
        // Q·A·k stays at the choppiness, below 1.
        w.steepness = w.amplitude > 0.f ? chop / (w.k * w.amplitude * kWaves) : 0.f;
        // The products the height query needs, once.
        Terms& t = cache_.terms;
        const float qa = w.steepness * w.amplitude, dx = w.direction.x, dz = w.direction.y;
        t.kx[i] = w.k * dx;
        t.kz[i] = w.k * dz;
        t.qax[i] = qa * dx;
        t.qaz[i] = qa * dz;
        t.jxx[i] = -qa * w.k * dx * dx;
        t.jxz[i] = -qa * w.k * dx * dz;
        t.jzz[i] = -qa * w.k * dz * dz;
        t.amplitude[i] = w.amplitude;
    }
    return out;
}

const std::array<float, OceanSurface::kWaves>& OceanSurface::phases(double t) const {
    const auto& w = waves();
    if (cache_.phaseTime == t) return cache_.phases;
    cache_.phaseTime = t;
    std::array<float, kWaves>& out = cache_.phases;
    for (size_t i = 0; i < out.size(); ++i) {
        double p = std::fmod(static_cast<double>(w[i].omega) * t, kTwoPi);
        if (p < 0.0) p += kTwoPi;
        out[i] = static_cast<float>(p);
        cache_.phase4[static_cast<int>(i)] = out[i];
    }
    return out;
}

float OceanSurface::seaLevel() const {
    return transform().position().y;
}

Vec3 OceanSurface::displaced(float x, float z, double t) const {
    const auto& w = waves();
    const auto& ph = phases(t);
    Vec3 p{x, seaLevel(), z};
    for (int i = 0; i < kWaves; ++i) {
        const Wave& v = w[static_cast<size_t>(i)];
        const float th = v.k * (v.direction.x * x + v.direction.y * z) - ph[static_cast<size_t>(i)];
        const float qa = v.steepness * v.amplitude * std::cos(th);
        p.x += qa * v.direction.x;
        p.z += qa * v.direction.y;
        p.y += v.amplitude * std::sin(th);
    }
    return p;
}

float OceanSurface::heightAt(const Vec3& world) const {
    return heightAt(world, this->world().gameTime());
}

float OceanSurface::heightAt(const Vec3& world, double t) const {
    phases(t);  // brings the cache to time t
    // The water over (x, z) came from the rest point q with q + sideways(q) = (x, z).
    // Newton's method finds q: the sideways motion bends the map only mildly (its
    // Jacobian never drops below 1 - choppiness), so three steps from q = (x, z) bring
    // it to well under a millimetre.
    const Terms& w = cache_.terms;
    const F4 phase = cache_.phase4;
    const float px = world.x, pz = world.z;
    float qx = px, qz = pz;
    F4 sn, cs;
    for (int step = 0; step < 3; ++step) {
        sinCos4(w.kx * qx + w.kz * qz - phase, sn, cs);
        const float fx = qx - px + sum4(w.qax * cs), fz = qz - pz + sum4(w.qaz * cs);
        const float jxx = 1.f + sum4(w.jxx * sn), jxz = sum4(w.jxz * sn),
                    jzz = 1.f + sum4(w.jzz * sn);
        const float det = jxx * jzz - jxz * jxz;
        qx -= (jzz * fx - jxz * fz) / det;
        qz -= (jxx * fz - jxz * fx) / det;
    }
    sinCos4(w.kx * qx + w.kz * qz - phase, sn, cs);
    return seaLevel() + sum4(w.amplitude * sn);
}

int OceanSurface::cellsPerSide() const {
    return std::clamp(gridCells, 8, 256) / 2 * 2;
}

std::vector<Vec3> OceanSurface::gridVertices() const {
    const int n = cellsPerSide();
    const int half = n / 2;
    const int inner = innerCells(half);
    const float s = std::max(cellSize, 0.1f);
    const int outer = half - inner;
    // Outer cells grow by a constant ratio r so that the last ring reaches the radius:
    // s·(r + r² + ... + r^outer) = radius - inner·s, found by bisection.
    const float rest =
        std::max(radius - static_cast<float>(inner) * s, s * static_cast<float>(outer));
    auto reach = [&](double r) {
        double sum = 0.0, c = 1.0;
        for (int i = 0; i < outer; ++i) sum += (c *= r);
        return sum * s;
    };
    double lo = 1.0, hi = 4.0;
    while (reach(hi) < rest && hi < 1e3) hi *= 2.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        (reach(mid) < rest ? lo : hi) = mid;
    }
    const double ratio = 0.5 * (lo + hi);
    // Distance from the centre of ring j and the size of the cell just inside it.
    std::vector<float> at(static_cast<size_t>(half) + 1), cell(static_cast<size_t>(half) + 1);
    double pos = 0.0, size = s;
    for (int j = 1; j <= half; ++j) {
        if (j > inner) size *= ratio;
        pos += size;
        at[static_cast<size_t>(j)] = static_cast<float>(pos);
        cell[static_cast<size_t>(j)] = static_cast<float>(size);
    }
    cell[0] = s;
    std::vector<Vec3> out;
    out.reserve(static_cast<size_t>((n + 1) * (n + 1)));
    for (int z = -half; z <= half; ++z) {
        for (int x = -half; x <= half; ++x) {
            const size_t ax = static_cast<size_t>(std::abs(x)),
                         az = static_cast<size_t>(std::abs(z));
            out.push_back(
                {x < 0 ? -at[ax] : at[ax], z < 0 ? -at[az] : at[az], std::max(cell[ax], cell[az])});
        }
    }
    return out;
}

float OceanSurface::detailRadius() const {
    const int half = cellsPerSide() / 2;
    const float s = std::max(cellSize, 0.1f);
    const float shortest = waves()[kWaves - 1].length;
    return s <= shortest * 0.25f ? static_cast<float>(innerCells(half)) * s : 0.f;
}

Vec3 OceanSurface::gridCentre(const Vec3& camera) const {
    const float s = std::max(cellSize, 0.1f);
    return {std::round(camera.x / s) * s, seaLevel(), std::round(camera.z / s) * s};
}

}  // namespace platform
