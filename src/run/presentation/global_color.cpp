/*
 * Picks the colour property of a whole material by fixed priority and logs the materials that have
 * none of the four.
 */
#include "run/presentation/global_color.h"

#include "engine/core/fields.h"

#include "engine/core/log.h"

ENGINE_REGISTER(GlobalColor);

std::optional<std::string> GlobalColor::ColorPropertyOf(const engine::Material& material) const {
  // The text is searched for the full property name: "_TintColor,_EmissionColor" rules out both,
  // an empty text neither.
  auto usable = [&](const char* name) {
    return material.HasProperty(name) && IgnoreColorKey.find(name) == std::string::npos;
  };
  if (usable("_EmissionColor")) return "_EmissionColor";
  if (usable("_TintColor")) return "_TintColor";
  // The last two names are not checked against `IgnoreColorKey`.
  if (material.HasProperty("_Color")) return "_Color";
  if (material.HasProperty("_MainColor")) return "_MainColor";
  return std::nullopt;
}

void GlobalColor::OnNoColorProperty(const engine::Material& material) {
  engine::Log::Error(material.name() + "找不到颜色属性", this);
}

void GlobalColor::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("IgnoreColorKey", IgnoreColorKey);
}
