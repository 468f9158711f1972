#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector4.h"

namespace engine {

enum class ShaderPropertyType { Color, Vector, Float, Range, Texture, Int };

// A property a shader declares, with the value a material reads before setting it.
struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  Vector4 defaultValue;  // colours and vectors; x holds floats and ints
};

// A shader known by name. Headless there is no compiler: Find makes the shader on first use
// with the common declarations (_Color, _MainTex), and more can be declared.
class Shader : public Object {
  ENGINE_OBJECT(Shader, Object)

  // The world's shader of that name; null for an empty name.
  static Shader* Find(std::string_view name);
  static int PropertyToID(std::string_view name);

  void DeclareProperty(ShaderProperty property);
  const ShaderProperty* FindDeclaredProperty(int id) const;
  const std::vector<ShaderProperty>& declaredProperties() const { return properties_; }
  int GetPropertyCount() const { return static_cast<int>(properties_.size()); }
  int FindPropertyIndex(std::string_view name) const;

  int renderQueue = 2000;
  int maximumLOD = -1;
  bool isSupported() const { return true; }

  // Global values every material sees when it does not set its own.
  static void SetGlobalFloat(std::string_view name, float value);
  static void SetGlobalFloat(int id, float value);
  static float GetGlobalFloat(std::string_view name);
  static float GetGlobalFloat(int id);
  static void SetGlobalInt(std::string_view name, int value);
  static int GetGlobalInt(std::string_view name);
  static void SetGlobalVector(std::string_view name, const Vector4& value);
  static void SetGlobalVector(int id, const Vector4& value);
  static Vector4 GetGlobalVector(std::string_view name);
  static Vector4 GetGlobalVector(int id);
  static void SetGlobalColor(std::string_view name, const Color& value);
  static void SetGlobalColor(int id, const Color& value);
  static Color GetGlobalColor(std::string_view name);
  static Color GetGlobalColor(int id);
  static void SetGlobalMatrix(std::string_view name, const Matrix4x4& value);
  static void SetGlobalMatrix(int id, const Matrix4x4& value);
  static Matrix4x4 GetGlobalMatrix(std::string_view name);
  static Matrix4x4 GetGlobalMatrix(int id);
  static void SetGlobalTexture(std::string_view name, Object* texture);
  static void SetGlobalTexture(int id, Object* texture);
  static Object* GetGlobalTexture(std::string_view name);
  static Object* GetGlobalTexture(int id);
  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static bool IsKeywordEnabled(std::string_view keyword);

 private:
  std::vector<ShaderProperty> properties_;
};

}  // namespace engine
