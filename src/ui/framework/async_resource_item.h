#pragma once
#include <string>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/scene/transform.h"

namespace H_UIFramework {

// A template instantiated into a view while it initialises.
struct AsyncResourceItem {
  float waitTime = 0;                     // not 0: wait one frame before this item
  engine::Ref<engine::Transform> parent;  // the view's own transform when unset
  std::string asyncResourceItem;          // resource path of the template

  void Fields(engine::FieldVisitor& v) {
    v("waitTime", waitTime);
    v("parent", parent);
    v("asyncResourceItem", asyncResourceItem);
  }
};

}  // namespace H_UIFramework
