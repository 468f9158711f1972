#pragma once
#include <vector>

#include "engine/core/type_info.h"

namespace H_UIFramework {

// The screen-manager classes: every concrete registered type that is an IViewManager, in the
// type registry's order.
class VMBind {
 public:
  static std::vector<const engine::TypeInfo*> GetManagerList();
};

}  // namespace H_UIFramework
