/*
 * Declares a small set of typed property values that can be filled, read and emptied for reuse.
 * Values go in by name or by id and end up in one PropertySheet, which properties() exposes for
 * reading.
 */
#pragma once
#include <string_view>

#include "engine/render/property_sheet.h"

namespace engine {

// Per-renderer overrides of material values, set without making a material copy.
class MaterialPropertyBlock {
 public:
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

  bool HasProperty(std::string_view name) const;
  bool HasProperty(int id) const { return sheet_.Contains(id); }
  // True for a fresh block and again after Clear, which lets a caller skip applying it.
  bool isEmpty() const { return sheet_.empty(); }
  void Clear() { sheet_.Clear(); }
  // Hands out a reference into this block, so it must not be used after the block is gone, and
  // later setters show through it.
  const PropertySheet& properties() const { return sheet_; }

 private:
  std::string KeyFor(int id) const;
  PropertySheet sheet_;
};

}  // namespace engine
