#pragma once
#include <optional>
#include <string>

#include "run/presentation/global_color_receiver.h"

// Colour receiver for whole materials: drives the first of "_EmissionColor", "_TintColor"
// (each unless named in `IgnoreColorKey`), "_Color" and "_MainColor" that a material has.
// A blend starts from the previous preset's colour when that preset also holds the key.
class GlobalColor : public GlobalColorReceiver {
  ENGINE_OBJECT(GlobalColor, GlobalColorReceiver)

  void Fields(engine::FieldVisitor& v) override;

  // Property names to skip, matched as substrings of this text.
  std::string IgnoreColorKey;

 protected:
  std::optional<std::string> ColorPropertyOf(const engine::Material& material) const override;
  void OnNoColorProperty(const engine::Material& material) override;
  bool BlendsFromLastGroup() const override { return true; }
};
