#pragma once
#include "engine/core/object.h"

namespace engine {

// Base of the game's data assets: a .asset file is JSON {"type": "TypeName", ...fields}, read
// through the type's Fields. Derive, list the fields, and ENGINE_REGISTER the type.
class SettingsAsset : public Object {
  ENGINE_OBJECT(SettingsAsset, Object)

 protected:
  SettingsAsset() = default;
};

}  // namespace engine
