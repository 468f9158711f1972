#pragma once
#include <optional>
#include <string>

#include "run/presentation/global_color_receiver.h"

// Colour receiver for one named colour property; materials without it are skipped silently.
// A blend always starts from the colour shown.
class GlobalPropertyColor : public GlobalColorReceiver {
  ENGINE_OBJECT(GlobalPropertyColor, GlobalColorReceiver)

  void Fields(engine::FieldVisitor& v) override;

  std::string ColorProperty;

 protected:
  std::optional<std::string> ColorPropertyOf(const engine::Material& material) const override;
};
