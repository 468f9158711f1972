#pragma once
#include <string>

#include "framework/resources/h_object_pool_base.h"

// A pool of clones of the template at a resource path; a clone is named path + "[" + its
// instance id + "]". A path without a template gives null on every take.
class HSimpleObjectPool : public HObjectPoolBase {
  ENGINE_OBJECT(HSimpleObjectPool, HObjectPoolBase)

  void Fields(engine::FieldVisitor& v) override;
  engine::GameObject* AddNewItem() override;

  std::string prefabPath;

 protected:
  std::string CommonParentName() const override { return prefabPath; }
};
