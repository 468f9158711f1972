/*
 * Stores override values in the same kind of name-keyed sheet that a material uses, but without a
 * shader behind it. Setters by id pick a key through KeyFor, and getters by name convert to an id
 * and share the id lookup. A value that was not set reads as a fixed fallback, so HasProperty is
 * the way to tell an unset float from one set to 0.
 */
#include "engine/render/material_property_block.h"

#include "engine/render/property_id.h"
#include "engine/render/shader_registry.h"
#include "engine/scene/world.h"

namespace engine {

// A name already in the sheet wins, so an id and its name reach the same entry. The registry is
// consulted only while a world is current; failing that, the key is made from the id.
std::string MaterialPropertyBlock::KeyFor(int id) const {
  std::string name = sheet_.KnownName(id);
  if (!name.empty()) return name;
  if (World* w = World::CurrentOrNull()) {
    auto& names = w->System<ShaderRegistry>().propertyNames;
    if (auto it = names.find(id); it != names.end()) return it->second;
  }
  return PropertySheet::KeyForUnnamedId(id);
}

namespace {
// Looks in one map only. Unlike Material's getters there is no crossing between types, so a
// property set with SetColor reads as the fallback through GetVector, and an int is not found by
// GetFloat.
template <class T>
T Get(const std::map<std::string, T>& map, int id, T fallback) {
  const T* v = PropertySheet::Find(map, id);
  return v ? *v : fallback;
}
}  // namespace

void MaterialPropertyBlock::SetColor(std::string_view n, const Color& v) { sheet_.colors[std::string(n)] = v; }
void MaterialPropertyBlock::SetColor(int id, const Color& v) { sheet_.colors[KeyFor(id)] = v; }
Color MaterialPropertyBlock::GetColor(std::string_view n) const { return GetColor(PropertyNameId(n)); }
Color MaterialPropertyBlock::GetColor(int id) const { return Get(sheet_.colors, id, Color(0, 0, 0, 0)); }

void MaterialPropertyBlock::SetFloat(std::string_view n, float v) { sheet_.floats[std::string(n)] = v; }
void MaterialPropertyBlock::SetFloat(int id, float v) { sheet_.floats[KeyFor(id)] = v; }
float MaterialPropertyBlock::GetFloat(std::string_view n) const { return GetFloat(PropertyNameId(n)); }
float MaterialPropertyBlock::GetFloat(int id) const { return Get(sheet_.floats, id, 0.0f); }

void MaterialPropertyBlock::SetInt(std::string_view n, int v) { sheet_.ints[std::string(n)] = v; }
void MaterialPropertyBlock::SetInt(int id, int v) { sheet_.ints[KeyFor(id)] = v; }
int MaterialPropertyBlock::GetInt(std::string_view n) const { return GetInt(PropertyNameId(n)); }
int MaterialPropertyBlock::GetInt(int id) const { return Get(sheet_.ints, id, 0); }

void MaterialPropertyBlock::SetVector(std::string_view n, const Vector4& v) { sheet_.vectors[std::string(n)] = v; }
void MaterialPropertyBlock::SetVector(int id, const Vector4& v) { sheet_.vectors[KeyFor(id)] = v; }
Vector4 MaterialPropertyBlock::GetVector(std::string_view n) const { return GetVector(PropertyNameId(n)); }
Vector4 MaterialPropertyBlock::GetVector(int id) const { return Get(sheet_.vectors, id, Vector4()); }

void MaterialPropertyBlock::SetTexture(std::string_view n, Object* t) { sheet_.textures[std::string(n)] = t; }
void MaterialPropertyBlock::SetTexture(int id, Object* t) { sheet_.textures[KeyFor(id)] = t; }
Object* MaterialPropertyBlock::GetTexture(std::string_view n) const { return GetTexture(PropertyNameId(n)); }
// Written out instead of using Get because the caller wants the plain pointer, not the Ref that
// holds it.
Object* MaterialPropertyBlock::GetTexture(int id) const {
  const Ref<Object>* t = PropertySheet::Find(sheet_.textures, id);
  return t ? t->get() : nullptr;
}

bool MaterialPropertyBlock::HasProperty(std::string_view name) const {
  return sheet_.Contains(PropertyNameId(name));
}

}  // namespace engine
