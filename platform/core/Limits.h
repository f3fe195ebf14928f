#pragma once
// How much of anything a file or a script may hold. Content beyond these is refused with a
// clear message instead of being followed into a stack overflow, a hang or an exhausted
// memory: a modder's mistake must cost a line of text, not the player's evening. The README
// ("Limits") lists the same numbers.
#include <cstddef>

namespace platform::limits {

/// Levels of arrays and objects inside each other, anywhere in a JSON file (scene,
/// template, glTF, prefs). A scene object takes two levels (its entry and its "children"),
/// so this allows about 60 levels of children.
inline constexpr int kJsonDepth = 128;
/// Children listed directly under one object of a scene or template.
inline constexpr size_t kChildrenPerObject = 10000;
/// Objects built by one scene load, model nodes and template copies included.
inline constexpr size_t kObjectsPerScene = 100000;
/// Nodes in one glTF model, and levels of its node tree.
inline constexpr size_t kModelNodes = 10000;
inline constexpr int kModelDepth = 64;
/// Fingers held at once; a further finger is ignored until one lifts.
inline constexpr size_t kFingers = 64;
/// Events in one input script.
inline constexpr size_t kScriptEvents = 200000;
/// Size of prefs.json; a larger file counts as corrupt and is kept aside.
inline constexpr size_t kPrefsBytes = 1 << 20;
/// Pixels on a side of a texture: larger images are refused before they are decoded
/// (a small file can claim a huge image). Within what WebGL 2 promises every phone.
inline constexpr unsigned kTextureSide = 4096;
/// Extent of a landscape height grid along x or z, metres: beyond any scene's size.
inline constexpr float kTerrainExtent = 50000.f;
/// Smallest cell of a height grid, metres, and the highest and lowest height in it.
inline constexpr float kTerrainCell = 0.01f;
inline constexpr float kTerrainHeight = 10000.f;
/// Length of a ray cast with no length limit, metres: as far as anything in a scene can be.
inline constexpr float kRayLength = 200000.f;
/// Characters of a value quoted in an error message; the rest is cut.
inline constexpr size_t kQuotedValue = 80;

}  // namespace platform::limits
