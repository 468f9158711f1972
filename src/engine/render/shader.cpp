/*
 * Keeps a shader's declared properties and serves the global shader values that belong to the
 * current world. Finding a shader and touching a global both go through ShaderRegistry::Current(),
 * so the state lives in the world's registry and not in the Shader object. The name overloads turn
 * the name into an id with PropertyToID and call the id overloads, which read or write one map per
 * value kind. Ints travel through the float map and colours through the vector map.
 */
#include "engine/render/shader.h"

#include "engine/render/property_id.h"
#include "engine/render/shader_registry.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(Shader);

Shader* Shader::Find(std::string_view name) {
  return ShaderRegistry::Current().Find(std::string(name));
}

int Shader::PropertyToID(std::string_view name) {
  int id = PropertyNameId(name);
  // Records the name behind the id when a world exists; without one the id is still returned.
  // emplace keeps the first name stored, and since the getters come through here too, even a read
  // by name records it.
  if (World* w = World::CurrentOrNull()) w->System<ShaderRegistry>().propertyNames.emplace(id, name);
  return id;
}

// Redeclaring a name replaces the entry in place, so the indices given by FindPropertyIndex stay
// the same.
void Shader::DeclareProperty(ShaderProperty property) {
  for (auto& p : properties_) {
    if (p.name == property.name) {
      p = std::move(property);
      return;
    }
  }
  properties_.push_back(std::move(property));
}

// Compares ids computed from each declared name. The pointer goes into properties_, so a later
// DeclareProperty that grows the vector can leave it dangling.
const ShaderProperty* Shader::FindDeclaredProperty(int id) const {
  for (auto& p : properties_)
    if (PropertyNameId(p.name) == id) return &p;
  return nullptr;
}

int Shader::FindPropertyIndex(std::string_view name) const {
  for (size_t i = 0; i < properties_.size(); ++i)
    if (properties_[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {
template <class Map, class V>
V Lookup(const Map& map, int id, V fallback) {
  // Uses find instead of operator[], so reading an unset id gives the fallback without adding an
  // entry.
  auto it = map.find(id);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

void Shader::SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
void Shader::SetGlobalFloat(int id, float value) { ShaderRegistry::Current().floats[id] = value; }
float Shader::GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
float Shader::GetGlobalFloat(int id) { return Lookup(ShaderRegistry::Current().floats, id, 0.0f); }

// Stored as a float, so values are exact up to 2^24 in magnitude, and a float set under the same
// name replaces the int.
void Shader::SetGlobalInt(std::string_view name, int value) {
  SetGlobalFloat(name, static_cast<float>(value));
}
// The cast drops the fraction: a stored 2.7 reads as 2.
int Shader::GetGlobalInt(std::string_view name) { return static_cast<int>(GetGlobalFloat(name)); }

void Shader::SetGlobalVector(std::string_view name, const Vector4& value) {
  SetGlobalVector(PropertyToID(name), value);
}
void Shader::SetGlobalVector(int id, const Vector4& value) { ShaderRegistry::Current().vectors[id] = value; }
Vector4 Shader::GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
Vector4 Shader::GetGlobalVector(int id) {
  return Lookup(ShaderRegistry::Current().vectors, id, Vector4());
}

// Colours share the vector slots, so a colour and a vector set under one name overwrite each
// other.
void Shader::SetGlobalColor(std::string_view name, const Color& value) { SetGlobalVector(name, value); }
void Shader::SetGlobalColor(int id, const Color& value) { SetGlobalVector(id, value); }
Color Shader::GetGlobalColor(std::string_view name) { return GetGlobalVector(name); }
Color Shader::GetGlobalColor(int id) { return GetGlobalVector(id); }

void Shader::SetGlobalMatrix(std::string_view name, const Matrix4x4& value) {
  SetGlobalMatrix(PropertyToID(name), value);
}
void Shader::SetGlobalMatrix(int id, const Matrix4x4& value) {
  ShaderRegistry::Current().matrices[id] = value;
}
Matrix4x4 Shader::GetGlobalMatrix(std::string_view name) { return GetGlobalMatrix(PropertyToID(name)); }
Matrix4x4 Shader::GetGlobalMatrix(int id) {
  return Lookup(ShaderRegistry::Current().matrices, id, Matrix4x4::identity());
}

void Shader::SetGlobalTexture(std::string_view name, Object* texture) {
  SetGlobalTexture(PropertyToID(name), texture);
}
void Shader::SetGlobalTexture(int id, Object* texture) {
  ShaderRegistry::Current().textures[id] = texture;
}
Object* Shader::GetGlobalTexture(std::string_view name) { return GetGlobalTexture(PropertyToID(name)); }
Object* Shader::GetGlobalTexture(int id) {
  auto& map = ShaderRegistry::Current().textures;
  auto it = map.find(id);
  return it == map.end() ? nullptr : it->second.get();
}

// Keywords form a set and are not counted: one DisableKeyword undoes any number of enables.
void Shader::EnableKeyword(std::string_view keyword) {
  ShaderRegistry::Current().keywords.emplace(keyword);
}
void Shader::DisableKeyword(std::string_view keyword) {
  auto& k = ShaderRegistry::Current().keywords;
  if (auto it = k.find(keyword); it != k.end()) k.erase(it);
}
bool Shader::IsKeywordEnabled(std::string_view keyword) {
  auto& k = ShaderRegistry::Current().keywords;
  return k.find(keyword) != k.end();
}

}  // namespace engine
