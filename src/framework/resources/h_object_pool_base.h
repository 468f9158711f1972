#pragma once
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

// The layout and the take and give-back rules shared by the path pool and the template pool.
// Idle objects wait on a stack (last given back, first taken), deactivated under "Hide";
// taken ones go under "Show". Both children live under `commonParent`, where new objects are
// made. The pools of the game are made by HObjectPool with the defaults below.
class HObjectPoolBase : public engine::Component {
  ENGINE_OBJECT(HObjectPoolBase, engine::Component)

  static constexpr const char* kShowName = "Show";
  static constexpr const char* kHideName = "Hide";

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;

  // The top idle object, or a new one when there is none or it was destroyed; null when no
  // object can be made.
  engine::GameObject* Pop();
  // An object already idle here is left as it is.
  void Push(engine::GameObject* obj);
  virtual engine::GameObject* AddNewItem() = 0;
  // Makes ceil(count) objects and gives each back.
  void AddPoolItem(float count);
  // Idle objects that are still alive.
  int idleCount() const;

  bool hideDisable = true;
  bool hideChangeParent = true;
  bool creatHideParent = true;
  engine::Ref<engine::Transform> hideParent;
  bool hideRevertTransform = true;
  bool showChangeParent = true;
  bool creatShowParent = true;
  engine::Ref<engine::Transform> showParent;
  engine::Ref<engine::GameObject> commonParent;
  std::vector<engine::Ref<engine::GameObject>> pool;  // the stack; its top is the back

 protected:
  // The name of the common parent made on wake.
  virtual std::string CommonParentName() const = 0;
  engine::Transform* CommonParentTransform() const;
};
