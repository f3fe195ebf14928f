#pragma once
// A tiny animated model written with tinygltf: root node "Body" with a child "Turret".
//   "Move":  Turret position (0,0,0) at 0 s -> (2,0,0) at 1 s, linear
//   "Lift":  Turret position (0,0,0) at 0 s -> (0,4,0) at 2 s, linear
//   "Turn":  Turret rotation identity at 0 s -> 90° about +y at 1 s, linear
//   "Click": Turret position (0,0,0) at 0 s, (0,0,1) at 1 s, (0,0,3) at 2 s, step
#include <string>

namespace tiny_model {
/// Writes the model as .glb; returns false when tinygltf could not write it.
bool write(const std::string& file);
}  // namespace tiny_model
