#pragma once
#include <string>

#include "framework/resources/h_object_pool_base.h"

// A pool of clones of a template object already in memory; clones keep the engine's clone
// name. Idle objects stay active unless `hideDisable` is set (the manager sets it).
class HTemplateObjectPool : public HObjectPoolBase {
  ENGINE_OBJECT(HTemplateObjectPool, HObjectPoolBase)

  static constexpr const char* kUnnamedParent = "[TemplateParent]";

  HTemplateObjectPool() { hideDisable = false; }
  void Fields(engine::FieldVisitor& v) override;
  engine::GameObject* AddNewItem() override;

  // `template` in the saved form.
  engine::Ref<engine::GameObject> template_;

 protected:
  std::string CommonParentName() const override;
};
