#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "engine/render/property_sheet.h"

namespace engine {

class Shader;

// A shader plus the values it is drawn with. Textures are any texture object (a Texture2D or a
// RenderTexture), so they are held as plain objects.
class Material : public Object {
  ENGINE_OBJECT(Material, Object)

  Material() = default;
  explicit Material(Shader* shader);
  // A copy with the same shader, values and keywords (a new object with its own id).
  Material(const Material& source);
  Material& operator=(const Material&) = delete;

  // Made and owned by the current world.
  static Material* Create(Shader* shader);
  static Material* Create(const Material& source);

  Shader* shader() const;
  void set_shader(Shader* shader);
  const std::string& shaderName() const { return shaderName_; }

  // The material's own queue, or its shader's when left at -1.
  int renderQueue() const;
  void set_renderQueue(int queue) { renderQueue_ = queue; }

  // Shortcuts for _Color and _MainTex.
  Color color() const { return GetColor("_Color"); }
  void set_color(const Color& c) { SetColor("_Color", c); }
  Object* mainTexture() const { return GetTexture("_MainTex"); }
  void set_mainTexture(Object* t) { SetTexture("_MainTex", t); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void set_mainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void set_mainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }

  void SetColor(std::string_view name, const Color& value);
  void SetColor(int id, const Color& value);
  Color GetColor(std::string_view name) const;
  Color GetColor(int id) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  void SetInt(std::string_view name, int value);
  void SetInt(int id, int value);
  int GetInt(std::string_view name) const;
  int GetInt(int id) const;
  void SetVector(std::string_view name, const Vector4& value);
  void SetVector(int id, const Vector4& value);
  Vector4 GetVector(std::string_view name) const;
  Vector4 GetVector(int id) const;
  void SetTexture(std::string_view name, Object* texture);
  void SetTexture(int id, Object* texture);
  Object* GetTexture(std::string_view name) const;
  Object* GetTexture(int id) const;
  void SetTextureOffset(std::string_view name, Vector2 offset);
  void SetTextureOffset(int id, Vector2 offset);
  Vector2 GetTextureOffset(std::string_view name) const;
  Vector2 GetTextureOffset(int id) const;
  void SetTextureScale(std::string_view name, Vector2 scale);
  void SetTextureScale(int id, Vector2 scale);
  Vector2 GetTextureScale(std::string_view name) const;
  Vector2 GetTextureScale(int id) const;
  std::vector<std::string> GetTexturePropertyNames() const;

  // Declared by the shader, or set on this material.
  bool HasProperty(std::string_view name) const;
  bool HasProperty(int id) const;

  // Takes every value and keyword of `other`; the shader and queue stay.
  void CopyPropertiesFromMaterial(const Material& other);

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& shaderKeywords() const { return keywords_; }
  void set_shaderKeywords(std::vector<std::string> keywords);

  bool enableInstancing = false;

  const PropertySheet& properties() const { return sheet_; }
  // Texture slots named in the content file by resource path, for the resource layer to fill.
  const std::map<std::string, std::string>& textureAssetPaths() const { return texturePaths_; }
  void SetTextureAssetPath(const std::string& property, const std::string& resourcePath);

  void Fields(FieldVisitor& v) override;

 private:
  // The key to store `id` under: a name already used, declared by the shader, or registered.
  std::string NameFor(int id) const;

  std::string shaderName_;
  mutable Ref<Shader> shader_;
  int renderQueue_ = -1;
  PropertySheet sheet_;
  std::vector<std::string> keywords_;
  std::map<std::string, std::string> texturePaths_;
};

}  // namespace engine
