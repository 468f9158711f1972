#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/core/object.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector4.h"
#include "engine/scene/world_system.h"

namespace engine {

class Shader;

// Per-world shaders by name and the global shader values.
class ShaderRegistry : public WorldSystem {
 public:
  static ShaderRegistry& Current();

  Shader* Find(const std::string& name);

  std::map<int, float> floats;
  std::map<int, Vector4> vectors;  // colours too
  std::map<int, Matrix4x4> matrices;
  std::map<int, Ref<Object>> textures;
  std::set<std::string, std::less<>> keywords;
  // Names seen by PropertyToID, so values set by id can be stored under their name.
  std::map<int, std::string> propertyNames;

 private:
  std::map<std::string, Ref<Shader>, std::less<>> shaders_;
};

}  // namespace engine
