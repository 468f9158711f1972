#pragma once

namespace engine {

// How an Euler rotation tween gets to its end.
enum class RotateMode {
  Fast,           // the shortest way to the end orientation
  FastBeyond360,  // Euler angles interpolated as given, so 720 on y spins twice
  WorldAxisAdd,   // the Euler rotation added about the parent-space (world) axes
  LocalAxisAdd,   // the Euler rotation added about the object's own axes
};

}  // namespace engine
