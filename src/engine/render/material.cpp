/*
 * Keeps a material's property values in a sheet of name-keyed maps, one per value type, and
 * answers lookups from that sheet first. Setters by name write straight to a map, while setters by
 * id first turn the id into a name through NameFor. Getters by name go the other way, turning the
 * name into an id and calling the id overload. Colour, number and vector getters then try a
 * related type, the shader's declared default and a fixed value. The shader itself is held by name
 * plus a cached reference that shader() refreshes when needed.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/render/property_id.h"
#include "engine/render/shader.h"
#include "engine/render/shader_registry.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(Material);

Material::Material(Shader* shader) { set_shader(shader); }

// Object is default-constructed instead of copied, so the name has to be carried over by hand in
// the body. Members are listed one by one; a field added to the class must be added here too, or
// copies will silently start with its default.
Material::Material(const Material& source)
    : Object(),
      enableInstancing(source.enableInstancing),
      shaderName_(source.shaderName_),
      shader_(source.shader_),
      renderQueue_(source.renderQueue_),
      sheet_(source.sheet_),
      keywords_(source.keywords_),
      texturePaths_(source.texturePaths_) {
  set_name(source.name());
}

Material* Material::Create(Shader* shader) { return World::Current().CreateObject<Material>(shader); }

Material* Material::Create(const Material& source) {
  return World::Current().Adopt(std::make_unique<Material>(source));
}

// The name is the authority and shader_ only a cache. A lookup runs when the cache is empty or
// holds a shader of another name, and only if there is a name to find and a current world. A
// failed lookup leaves the cache empty, so the next call tries again.
Shader* Material::shader() const {
  Shader* s = shader_.get();
  if ((!s || s->name() != shaderName_) && !shaderName_.empty() && World::CurrentOrNull()) {
    s = Shader::Find(shaderName_);
    shader_ = s;
  }
  return s;
}

// Both members change together, otherwise shader() would see a mismatch and look the old name up
// again. Passing null also empties the name, which stops any later lookup.
void Material::set_shader(Shader* shader) {
  shader_ = shader;
  shaderName_ = shader ? shader->name() : std::string();
}

// Any negative value counts as unset, so 0 is a real queue of its own. Without a shader to ask,
// the result is 2000.
int Material::renderQueue() const {
  if (renderQueue_ >= 0) return renderQueue_;
  Shader* s = shader();
  return s ? s->renderQueue : 2000;
}

// The sheet is asked first so that setting by id overwrites an entry already stored by name
// instead of adding a second one. The shader's declarations come next, then the registry, which
// needs a current world. The last resort is a key built from the id itself.
std::string Material::NameFor(int id) const {
  std::string name = sheet_.KnownName(id);
  if (!name.empty()) return name;
  if (Shader* s = shader())
    if (const ShaderProperty* p = s->FindDeclaredProperty(id)) return p->name;
  if (World* w = World::CurrentOrNull()) {
    auto& names = w->System<ShaderRegistry>().propertyNames;
    if (auto it = names.find(id); it != names.end()) return it->second;
  }
  return PropertySheet::KeyForUnnamedId(id);
}

namespace {
template <class T>
void Put(std::map<std::string, T>& map, std::string_view name, const T& value) {
  auto it = map.find(std::string(name));
  if (it == map.end()) map.emplace(std::string(name), value);
  else it->second = value;
}
}  // namespace

// Setters by name store under that name; by id under the resolved name.
void Material::SetColor(std::string_view n, const Color& v) { Put(sheet_.colors, n, v); }
void Material::SetColor(int id, const Color& v) { Put(sheet_.colors, NameFor(id), v); }
void Material::SetFloat(std::string_view n, float v) { Put(sheet_.floats, n, v); }
void Material::SetFloat(int id, float v) { Put(sheet_.floats, NameFor(id), v); }
void Material::SetInt(std::string_view n, int v) { Put(sheet_.ints, n, v); }
void Material::SetInt(int id, int v) { Put(sheet_.ints, NameFor(id), v); }
void Material::SetVector(std::string_view n, const Vector4& v) { Put(sheet_.vectors, n, v); }
void Material::SetVector(int id, const Vector4& v) { Put(sheet_.vectors, NameFor(id), v); }
void Material::SetTexture(std::string_view n, Object* t) { Put(sheet_.textures, n, Ref<Object>(t)); }
void Material::SetTexture(int id, Object* t) { Put(sheet_.textures, NameFor(id), Ref<Object>(t)); }
void Material::SetTextureOffset(std::string_view n, Vector2 o) { Put(sheet_.textureOffsets, n, o); }
void Material::SetTextureOffset(int id, Vector2 o) { Put(sheet_.textureOffsets, NameFor(id), o); }
void Material::SetTextureScale(std::string_view n, Vector2 s) { Put(sheet_.textureScales, n, s); }
void Material::SetTextureScale(int id, Vector2 s) { Put(sheet_.textureScales, NameFor(id), s); }

Color Material::GetColor(std::string_view name) const { return GetColor(PropertyNameId(name)); }
// A value set as a vector is also readable as a colour, but a stored colour wins when both exist.
// With nothing stored or declared the result is transparent black.
Color Material::GetColor(int id) const {
  if (auto* c = PropertySheet::Find(sheet_.colors, id)) return *c;
  if (auto* v = PropertySheet::Find(sheet_.vectors, id)) return *v;
  if (Shader* s = shader())
    if (auto* p = s->FindDeclaredProperty(id)) return p->defaultValue;
  return Color(0, 0, 0, 0);
}

float Material::GetFloat(std::string_view name) const { return GetFloat(PropertyNameId(name)); }
// Floats and ints live in separate maps, so after SetFloat and SetInt on one property this still
// returns the float. A declared default is a four-part value, of which x is the number.
float Material::GetFloat(int id) const {
  if (auto* f = PropertySheet::Find(sheet_.floats, id)) return *f;
  if (auto* i = PropertySheet::Find(sheet_.ints, id)) return static_cast<float>(*i);
  if (Shader* s = shader())
    if (auto* p = s->FindDeclaredProperty(id)) return p->defaultValue.x;
  return 0.0f;
}

int Material::GetInt(std::string_view name) const { return GetInt(PropertyNameId(name)); }
int Material::GetInt(int id) const {
  if (auto* i = PropertySheet::Find(sheet_.ints, id)) return *i;
  // Reached only when no int is stored, so the answer is a float or the shader's default cut
  // toward zero: 2.7 gives 2 and -2.7 gives -2.
  return static_cast<int>(GetFloat(id));
}

Vector4 Material::GetVector(std::string_view name) const { return GetVector(PropertyNameId(name)); }
Vector4 Material::GetVector(int id) const {
  if (auto* v = PropertySheet::Find(sheet_.vectors, id)) return *v;
  if (auto* c = PropertySheet::Find(sheet_.colors, id)) return *c;
  if (Shader* s = shader())
    if (auto* p = s->FindDeclaredProperty(id)) return p->defaultValue;
  return Vector4();
}

Object* Material::GetTexture(std::string_view name) const { return GetTexture(PropertyNameId(name)); }
// Only textures set on this material are found; a slot that the shader merely declares gives null.
Object* Material::GetTexture(int id) const {
  auto* t = PropertySheet::Find(sheet_.textures, id);
  return t ? t->get() : nullptr;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  return GetTextureOffset(PropertyNameId(name));
}
Vector2 Material::GetTextureOffset(int id) const {
  auto* o = PropertySheet::Find(sheet_.textureOffsets, id);
  return o ? *o : Vector2(0, 0);
}

Vector2 Material::GetTextureScale(std::string_view name) const {
  return GetTextureScale(PropertyNameId(name));
}
Vector2 Material::GetTextureScale(int id) const {
  auto* s = PropertySheet::Find(sheet_.textureScales, id);
  // An unset scale is 1, not 0, so texture coordinates multiplied by it stay unchanged.
  return s ? *s : Vector2(1, 1);
}

// Names set on the material come first, followed by the shader's declared texture slots that are
// not in the list yet.
std::vector<std::string> Material::GetTexturePropertyNames() const {
  std::vector<std::string> names = sheet_.TextureNames();
  if (Shader* s = shader())
    for (auto& p : s->declaredProperties())
      if (p.type == ShaderPropertyType::Texture &&
          std::find(names.begin(), names.end(), p.name) == names.end())
        names.push_back(p.name);
  return names;
}

bool Material::HasProperty(std::string_view name) const { return HasProperty(PropertyNameId(name)); }
bool Material::HasProperty(int id) const {
  if (sheet_.Contains(id)) return true;
  Shader* s = shader();
  return s && s->FindDeclaredProperty(id);
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
  if (&other == this) return;
  sheet_ = other.sheet_;
  keywords_ = other.keywords_;
  texturePaths_ = other.texturePaths_;
}

// The check keeps the list free of repeats and in the order the keywords were first enabled.
void Material::EnableKeyword(std::string_view keyword) {
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// The list arrives by value, so clearing keywords_ cannot empty the input even when a caller
// passes shaderKeywords(). Going through EnableKeyword drops repeats: A, B, A becomes A, B.
void Material::set_shaderKeywords(std::vector<std::string> keywords) {
  keywords_.clear();
  for (auto& k : keywords) EnableKeyword(k);
}

void Material::SetTextureAssetPath(const std::string& property, const std::string& resourcePath) {
  texturePaths_[property] = resourcePath;
}

void Material::Fields(FieldVisitor& v) {
  Object::Fields(v);
  // Only the shader's name is visited. If a visitor replaces it, shader() notices that the cached
  // reference no longer matches and finds the new one.
  v("shader", shaderName_);
  v("renderQueue", renderQueue_);
  v("properties", sheet_);
  v("keywords", keywords_);
  v("enableInstancing", enableInstancing);
  v("textureAssets", texturePaths_);
}

}  // namespace engine
