#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"

namespace engine {

class FieldVisitor;

// Named shader values set on a material or a property block. Keys are property names; a value
// set by id whose name is not known is kept under "#<id>".
struct PropertySheet {
  std::map<std::string, float> floats;
  std::map<std::string, int> ints;
  std::map<std::string, Color> colors;
  std::map<std::string, Vector4> vectors;
  std::map<std::string, Ref<Object>> textures;
  std::map<std::string, Vector2> textureOffsets;
  std::map<std::string, Vector2> textureScales;

  static int KeyId(const std::string& key);
  static std::string KeyForUnnamedId(int id);

  template <class T>
  static const T* Find(const std::map<std::string, T>& map, int id) {
    for (auto& [key, value] : map)
      if (KeyId(key) == id) return &value;
    return nullptr;
  }
  // The key already used for `id` in any map, or empty.
  std::string KnownName(int id) const;
  bool Contains(int id) const;
  bool empty() const;
  void Clear();
  std::vector<std::string> TextureNames() const;
  void Fields(FieldVisitor& v);
};

}  // namespace engine
