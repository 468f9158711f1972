#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

// One cell object of the layout pool.
struct SimplePoolItem {
  int instanceID = 0;
  engine::Ref<engine::GameObject> InstanceObj;
  engine::Ref<engine::RectTransform> InstanceTransform;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  bool active = false;
  int cacheIndex = 0;
};

// Pools cells by template path and stacks the cells in use top-down under `targetParent`,
// sizing its height. Idle cells stay under the parent, parked far below and transparent, so
// handing out and returning never change activation or hierarchy.
class SimpleVerticalLayoutAndPool : public engine::Behaviour {
  ENGINE_OBJECT(SimpleVerticalLayoutAndPool, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void OnDestroy() override;

  void Init();
  // Creates `_size` parked cells ahead of use, one per frame.
  void AddPool(const std::string& _poolName, int _size);
  // Null when the template is missing.
  engine::GameObject* GetObject(const std::string& _poolName);
  void ReturnObject(int goInstanceID);
  // Appends (index -1) or inserts the cell into the shown list.
  void AddNewItem(engine::GameObject* _gameObject, int index);
  void SetItemIndex(engine::GameObject* _gameObject, int index);
  void UpdateContent();

  engine::Ref<engine::RectTransform> targetParent;
  float top = 0, bottom = 0, interval = 0;
  std::vector<std::shared_ptr<SimplePoolItem>> activeChildList;
  std::string poolName;
  int cacheIndex = 0;
  engine::Vector2 pivot{0.5f, 1}, anchorMin{0.5f, 1}, anchorMax{0.5f, 1};
  float lastHegiht = 0;
  std::map<int, std::shared_ptr<SimplePoolItem>> allItemCache;
  std::map<std::string, std::vector<std::shared_ptr<SimplePoolItem>>> allItemKeyCache;

 private:
  std::shared_ptr<SimplePoolItem> NewItem(const std::string& _poolName);
  std::shared_ptr<SimplePoolItem> Find(const engine::GameObject* go) const;
  void Park(SimplePoolItem& item) const;
  engine::Routine FillAhead(std::string _poolName, int _size);
};
