#pragma once
#include <vector>

#include "engine/math/color32.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

struct UIVertex {
  Vector3 position;
  Vector3 normal{0, 0, -1};
  Vector4 tangent{1, 0, 0, -1};
  Color32 color{255, 255, 255, 255};
  Vector4 uv0, uv1, uv2, uv3;
};

// Triangles over UI vertices, in the graphic's local space.
struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<int> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

}  // namespace engine
