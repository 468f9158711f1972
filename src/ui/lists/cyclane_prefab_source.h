#pragma once
#include <string>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "framework/core/h_action.h"
#include "ui/lists/simple_vertical_layout_and_pool.h"

// Where a recycling list's cells come from: the layout pool when set, else the named pool of
// `prefabName`.
class CyclanePrefabSource {
 public:
  virtual ~CyclanePrefabSource() = default;
  void Fields(engine::FieldVisitor& v);

  // Synchronous; the arguments are kept for callers that pass them.
  void Init(bool async = false, H_Action<> callBack = nullptr);
  std::string GetPrefabName(int itemIdx) const;
  virtual engine::GameObject* GetObject(int itemIdx);
  virtual void ReturnObject(engine::GameObject* go);

  engine::Ref<SimpleVerticalLayoutAndPool> LayoutAndPool;
  std::string prefabName;
  int poolSize = 5;
  bool inited = false;
};
