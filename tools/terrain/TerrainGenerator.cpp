/*
 * Turns a recipe into a grid of heights centred on the origin. Noise and landforms are summed for
 * each sample, then roads smooth the result, then pads level it; that order matters, as a pad must
 * override a road that crosses it. Randomness comes from hashing grid coordinates with a seed, so
 * a recipe gives the same land each time. Scenery heights are computed separately, from the same
 * noise.
 */
#include "terrain/TerrainGenerator.h"

#include <algorithm>
#include <cmath>

namespace terrain {

namespace {
// Unsigned arithmetic wraps by definition, so negative coordinates are fine. The low 24 bits are
// kept because a float holds them exactly; they map to -1 to 1.
float hash(int x, int z, unsigned seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff) * 2.f - 1.f;
}
// Eases from 0 to 1 with no slope at either end. It does not clamp, so callers keep t within 0 to
// 1.
float smooth(float t) {
    return t * t * (3.f - 2.f * t);
}
float segmentDistance(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b,
                      float* along = nullptr) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping makes points beyond an end measure to that end; a segment of no length measures to
    // a.
    const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    if (along) *along = t;
    return glm::length(p - (a + ab * t));
}
}  // namespace

float TerrainGenerator::valueNoise(float x, float z, unsigned seed) {
    // floor, not a plain cast, keeps cells even across zero: -0.3 lies in cell -1 at 0.7.
    const int ix = static_cast<int>(std::floor(x)), iz = static_cast<int>(std::floor(z));
    const float tx = smooth(x - ix), tz = smooth(z - iz);
    const float a = hash(ix, iz, seed), b = hash(ix + 1, iz, seed), c = hash(ix, iz + 1, seed),
                d = hash(ix + 1, iz + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

// Measured from the road's edge, so it is negative on the road: 2 from the centre of a road 10
// wide gives -3. With no roads it stays at 1e9.
float TerrainGenerator::roadDistance(const glm::vec2& p) const {
    float best = 1e9f;
    for (const Road& r : recipe_.roads)
        for (size_t i = 0; i + 1 < r.points.size(); ++i)
            best =
                std::min(best, segmentDistance(p, r.points[i], r.points[i + 1]) - r.width * 0.5f);
    return best;
}

platform::Heightmap TerrainGenerator::generate() const {
    const TerrainRecipe& r = recipe_;
    // One more sample than cells: a size of 1000 with cells of 10 gives 101.
    const int count = static_cast<int>(std::round(r.size / r.cellSize)) + 1;
    platform::Heightmap map(count, count, r.cellSize);
    const float half = (count - 1) * r.cellSize * 0.5f;
    for (int iz = 0; iz < count; ++iz) {
        for (int ix = 0; ix < count; ++ix) {
            const glm::vec2 p(ix * r.cellSize - half, iz * r.cellSize - half);
            float h = r.baseHeight;
            // Gives each layer its own seed, so two layers of equal scale do not repeat each
            // other.
            unsigned layer = 0;
            for (const NoiseLayer& n : r.noise)
                h +=
                    n.amplitude * valueNoise(p.x / n.scale, p.y / n.scale, r.seed + 101u * layer++);
            for (const Hill& hill : r.hills) {
                // Distance as a share of the radius: the full height is added at the centre,
                // nothing at the rim. Overlapping features add up.
                const float d = glm::length(p - hill.at) / hill.radius;
                if (d < 1.f) h += hill.height * smooth(1.f - d);
            }
            for (const Valley& v : r.valleys) {
                const float d = segmentDistance(p, v.from, v.to) / (v.width * 0.5f);
                if (d < 1.f) h -= v.depth * smooth(1.f - d);
            }
            for (const Ridge& ridge : r.ridges) {
                float d = 1e9f, along = 0.f, start = 0.f;
                for (size_t i = 0; i + 1 < ridge.points.size(); ++i) {
                    float t = 0.f;
                    const float length = glm::length(ridge.points[i + 1] - ridge.points[i]);
                    const float di = segmentDistance(p, ridge.points[i], ridge.points[i + 1], &t);
                    if (di < d) {
                        d = di;
                        // Distance along the whole line, not just this segment, so the crest noise
                        // runs on through the corners.
                        along = start + t * length;
                    }
                    start += length;
                }
                const float u = d / (ridge.width * 0.5f);
                if (u >= 1.f) continue;
                // Saddles and knolls along the crest, so it reads as a ridge and not a wall.
                const float crest =
                    1.f -
                    ridge.rough * (0.5f + 0.5f * valueNoise(along / 70.f, 3.5f, r.seed + 17u));
                h += ridge.height * crest * smooth(1.f - u);
            }
            for (const Coast& c : r.coasts) {
                const glm::vec2 along(-c.toward.y, c.toward.x);
                const float wander =
                    c.wander * valueNoise(glm::dot(p - c.at, along) / 260.f, 0.5f, r.seed + 53u);
                // Without wander, t is 0.5 at c.at. If toward has unit length, the drop spans
                // width, half on each side.
                const float t = 0.5f + (glm::dot(p - c.at, c.toward) - wander) / c.width;
                h -= c.depth * smooth(std::clamp(t, 0.f, 1.f));
            }
            if (r.rimHeight != 0.f) {
                const float edge = std::max(std::abs(p.x), std::abs(p.y));
                const float radial = std::max(glm::length(p), edge);
                if (radial > r.rimStart) {
                    // The floor of 1 avoids dividing by zero when the rim starts at the map's
                    // edge.
                    const float t =
                        std::min(1.f, (radial - r.rimStart) / std::max(1.f, half - r.rimStart));
                    // Broken crests rather than a smooth bowl.
                    const float crest =
                        0.75f + 0.25f * valueNoise(p.x / 90.f, p.y / 90.f, r.seed + 7u);
                    h += r.rimHeight * smooth(t) * crest;
                }
            }
            map.at(ix, iz) = h;
        }
    }
    // Roads follow the land but drop its bumps: each road sample takes the mean of its
    // neighbourhood, blended out over a shoulder.
    if (!r.roads.empty()) {
        // Means are read from an untouched copy; reading map would mix in samples already
        // smoothed.
        platform::Heightmap src = map;
        for (int iz = 1; iz < count - 1; ++iz)
            for (int ix = 1; ix < count - 1; ++ix) {
                const glm::vec2 p(ix * r.cellSize - half, iz * r.cellSize - half);
                const float d = roadDistance(p);
                const float shoulder = r.cellSize * 2.f;
                if (d > shoulder) continue;
                float mean = 0.f;
                for (int dz = -1; dz <= 1; ++dz)
                    for (int dx = -1; dx <= 1; ++dx) mean += src.at(ix + dx, iz + dz);
                // Sets the road 0.3 below the local mean.
                mean = mean / 9.f - 0.3f;
                // Full effect on the road, fading to none two cells from its edge.
                const float w = d <= 0.f ? 1.f : 1.f - d / shoulder;
                map.at(ix, iz) = src.at(ix, iz) + (mean - src.at(ix, iz)) * w;
            }
    }
    for (const Pad& pad : r.pads)
        for (int iz = 0; iz < count; ++iz)
            for (int ix = 0; ix < count; ++ix) {
                const glm::vec2 p(ix * r.cellSize - half, iz * r.cellSize - half);
                const float d = glm::length(p - pad.at);
                const float edge = pad.radius + r.cellSize * 3.f;
                if (d >= edge) continue;
                // Flat inside the radius, then eased out over three cells. With radius 20 and
                // cells of 4, a sample at 26 gets weight 0.5.
                const float w =
                    d <= pad.radius ? 1.f : smooth(1.f - (d - pad.radius) / (edge - pad.radius));
                map.at(ix, iz) += (pad.height - map.at(ix, iz)) * w;
            }
    return map;
}

float TerrainGenerator::sceneryHeight(const Scenery& s, float u, float v) {
    const float x = u * 2.f - 1.f, z = v * 2.f - 1.f;
    // 1 at the centre of the unit square and 0 along its border, so the scenery comes down to zero
    // there.
    const float fall = std::max(0.f, 1.f - std::max(std::abs(x), std::abs(z)));
    float ridge = 0.f, amp = 1.f, freq = 3.f;
    for (int o = 0; o < 4; ++o) {
        // Folding the noise with abs makes sharp crests where it crosses zero.
        ridge += amp * (1.f - std::abs(valueNoise(u * freq, v * freq, s.seed + 31u * o)));
        amp *= 0.5f;
        freq *= 2.1f;
    }
    // 1.875 is 1 + 0.5 + 0.25 + 0.125, the largest possible sum, so the result does not exceed
    // s.height.
    return s.height * smooth(std::min(1.f, fall * 1.4f)) * ridge / 1.875f;
}

}  // namespace terrain
