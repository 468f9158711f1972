/*
 * Drives the one property named in `ColorProperty`; an empty name or a material without it yields
 * none, and the base class skips that material.
 */
#include "run/presentation/global_property_color.h"

#include "engine/core/fields.h"

ENGINE_REGISTER(GlobalPropertyColor);

std::optional<std::string> GlobalPropertyColor::ColorPropertyOf(
    const engine::Material& material) const {
  if (!ColorProperty.empty() && material.HasProperty(ColorProperty)) return ColorProperty;
  return std::nullopt;
}

void GlobalPropertyColor::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("ColorProperty", ColorProperty);
}
