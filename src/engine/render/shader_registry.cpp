/*
 * Hands out one shader per name for the current world, making it on the first request and
 * remembering it for later ones.
 */
#include "engine/render/shader_registry.h"

#include "engine/render/shader.h"
#include "engine/scene/world.h"

namespace engine {

ShaderRegistry& ShaderRegistry::Current() { return World::Current().System<ShaderRegistry>(); }

Shader* ShaderRegistry::Find(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = shaders_.find(name);
  // An entry whose Ref tests false counts as absent: a new shader with just the two default
  // declarations is made and overwrites it below.
  if (it != shaders_.end() && it->second) return it->second.get();
  Shader* shader = World::Current().CreateObject<Shader>();
  shader->set_name(name);
  shader->DeclareProperty({"_Color", ShaderPropertyType::Color, Vector4(1, 1, 1, 1)});
  shader->DeclareProperty({"_MainTex", ShaderPropertyType::Texture, Vector4()});
  shaders_[name] = shader;
  return shader;
}

}  // namespace engine
