/*
 * Stacks cells from a pool in a vertical list and fits the parent's height to them. GetObject
 * gives an idle cell or makes one, but the cell joins the layout only through AddNewItem or
 * SetItemIndex. ReturnObject parks it and takes it out of the list. Each of these list changes
 * ends in UpdateContent, which places the shown cells again in the order of activeChildList.
 */
#include "ui/lists/simple_vertical_layout_and_pool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "framework/core/dbg_manager.h"
#include "framework/resources/h_resource_manager.h"
#include "framework/resources/instance_helper.h"
#include "framework/tasks/game_tools.h"
#include "ui/lists/scroll_cell.h"

ENGINE_REGISTER(SimpleVerticalLayoutAndPool);

namespace {
constexpr const char* kParkedName = "Pool";
}

void SimpleVerticalLayoutAndPool::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("targetParent", targetParent);
  v("top", top);
  v("bottom", bottom);
  v("interval", interval);
  v("poolName", poolName);
  v("pivot", pivot);
  v("anchorMin", anchorMin);
  v("anchorMax", anchorMax);
}

void SimpleVerticalLayoutAndPool::OnDestroy() {
  activeChildList.clear();
  allItemCache.clear();
  allItemKeyCache.clear();
}

void SimpleVerticalLayoutAndPool::Init() {
  allItemCache.clear();
  allItemKeyCache.clear();
}

void SimpleVerticalLayoutAndPool::AddPool(const std::string& _poolName, int _size) {
  GameTools::StartSliceCoroutine(FillAhead(_poolName, _size));
}

engine::Routine SimpleVerticalLayoutAndPool::FillAhead(std::string _poolName, int _size) {
  engine::Ref<SimpleVerticalLayoutAndPool> self(this);
  allItemKeyCache[_poolName];
  for (int i = 0; i < _size; ++i) {
    // The component may be destroyed between frames, so this is checked before its members are
    // touched again.
    if (!self.get()) co_return;
    NewItem(_poolName);
    co_await engine::NextFrame{};
  }
}

void SimpleVerticalLayoutAndPool::Park(SimplePoolItem& item) const {
  // Each cell has its own spot: cacheIndex 3 gives y = 11500. The shown list runs towards negative
  // y, so the two lie on opposite sides of the anchor.
  if (engine::RectTransform* rt = item.InstanceTransform.get())
    rt->set_anchoredPosition(engine::Vector2(0, static_cast<float>(item.cacheIndex * 500 + 10000)));
}

std::shared_ptr<SimplePoolItem> SimpleVerticalLayoutAndPool::NewItem(const std::string& _poolName) {
  ++cacheIndex;
  auto* prefab = dynamic_cast<engine::GameObject*>(HResourceManager::GetResoucresSync(_poolName, true, true));
  engine::GameObject* go = prefab ? InstanceHelper::InstantiateGameObjSync(prefab, targetParent.get()) : nullptr;
  if (!go) {
    DbgManager::LogError("[SimpleVerticalLayoutAndPool] no cell template at " + _poolName, this);
    return nullptr;
  }
  auto item = std::make_shared<SimplePoolItem>();
  item->instanceID = go->GetInstanceID();
  item->InstanceObj = go;
  item->InstanceTransform = engine::EnsureRectTransform(go);
  item->active = false;
  item->cacheIndex = cacheIndex;
  engine::RectTransform* rt = item->InstanceTransform.get();
  rt->set_pivot(pivot);
  rt->set_anchorMin(anchorMin);
  rt->set_anchorMax(anchorMax);
  rt->set_localScale(engine::Vector3::one());
  rt->set_localPosition(engine::Vector3::zero());
  Park(*item);
  go->set_name(kParkedName);
  item->canvasGroup = go->GetOrAddComponent<engine::CanvasGroup>();
  item->canvasGroup->set_alpha(0);
  // Runs once per object; a cell taken again from the pool is not initialised a second time.
  InitScrollCell(go);
  // The same record goes into both maps: by instance ID for finding a cell on return, by path for
  // reusing one.
  allItemCache[item->instanceID] = item;
  allItemKeyCache[_poolName].push_back(item);
  return item;
}

engine::GameObject* SimpleVerticalLayoutAndPool::GetObject(const std::string& _poolName) {
  std::shared_ptr<SimplePoolItem> found;
  // Cells whose object was destroyed stay in the list but are passed over.
  for (const auto& item : allItemKeyCache[_poolName])
    if (!item->active && item->InstanceObj.get()) {
      found = item;
      break;
    }
  if (!found) found = NewItem(_poolName);
  if (!found) return nullptr;
  found->active = true;
  if (engine::CanvasGroup* g = found->canvasGroup.get()) g->set_alpha(1);
  return found->InstanceObj.get();
}

std::shared_ptr<SimplePoolItem> SimpleVerticalLayoutAndPool::Find(const engine::GameObject* go) const {
  if (!go) return nullptr;
  auto it = allItemCache.find(go->GetInstanceID());
  return it == allItemCache.end() ? nullptr : it->second;
}

void SimpleVerticalLayoutAndPool::ReturnObject(int goInstanceID) {
  auto it = allItemCache.find(goInstanceID);
  if (it != allItemCache.end()) {
    SimplePoolItem& item = *it->second;
    Park(item);
    item.active = false;
    if (engine::GameObject* go = item.InstanceObj.get()) go->set_name(kParkedName);
    if (engine::CanvasGroup* g = item.canvasGroup.get()) g->set_alpha(0);
    // The shown list is cleaned here too, or UpdateContent would go on placing the parked cell
    // among the others.
    std::erase_if(activeChildList, [&](const auto& a) { return a->instanceID == goInstanceID; });
  }
  UpdateContent();
}

void SimpleVerticalLayoutAndPool::AddNewItem(engine::GameObject* _gameObject, int index) {
  if (auto item = Find(_gameObject)) {
    // An index equal to the size or out of range appends.
    if (index < 0 || index >= static_cast<int>(activeChildList.size()))
      activeChildList.push_back(item);
    else
      activeChildList.insert(activeChildList.begin() + index, item);
  }
  UpdateContent();
}

void SimpleVerticalLayoutAndPool::SetItemIndex(engine::GameObject* _gameObject, int index) {
  if (auto item = Find(_gameObject)) {
    // Removed first, so index counts the remaining cells: with A, B, C, moving A to 1 gives B, A,
    // C.
    std::erase(activeChildList, item);
    index = std::clamp(index, 0, static_cast<int>(activeChildList.size()));
    activeChildList.insert(activeChildList.begin() + index, item);
  }
  UpdateContent();
}

void SimpleVerticalLayoutAndPool::UpdateContent() {
  // With top 10, interval 5, bottom 20 and two cells 100 high, the cells sit at -10 and -115, y
  // ends at -240 and the height is 240. The interval is also added after the last cell.
  float y = -top;
  for (const auto& item : activeChildList) {
    engine::RectTransform* rt = item->InstanceTransform.get();
    if (!rt) continue;
    rt->set_pivot(pivot);
    rt->set_anchorMin(anchorMin);
    rt->set_anchorMax(anchorMax);
    rt->set_anchoredPosition(engine::Vector2(0, y));
    y = y - rt->rect().height - interval;
  }
  y -= bottom;
  float height = std::fabs(y);
  // The parent is resized only when the total changes.
  if (height != lastHegiht) {
    if (engine::RectTransform* parent = targetParent.get())
      parent->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);
    lastHegiht = height;
  }
}
