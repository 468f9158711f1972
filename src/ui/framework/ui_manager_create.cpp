// UIManager: a view made from its template under its layer root.
#include "engine/assets/resource_request.h"
#include "engine/assets/resources.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/dbg_manager.h"
#include "framework/core/type_name.h"
#include "framework/resources/h_resource_manager.h"
#include "framework/resources/instance_helper.h"
#include "framework/tasks/game_tools.h"
#include "ui/framework/ui_manager.h"

namespace H_UIFramework {
namespace {

// A view whose transform is no RectTransform keeps its placement untouched.
void FitToLayer(engine::GameObject& view) {
  auto* rect = dynamic_cast<engine::RectTransform*>(view.transform());
  if (!rect) return;
  if (UIManager::worldSpaceUI()) {
    rect->set_anchorMin(engine::Vector2(0.5f, 0.5f));
    rect->set_anchorMax(engine::Vector2(0.5f, 0.5f));
  } else {
    // Anchors on opposite corners, together with the zero offsets below, make the view fill its
    // layer.
    rect->set_anchorMin(engine::Vector2(0, 0));
    rect->set_anchorMax(engine::Vector2(1, 1));
  }
  rect->set_localScale(engine::Vector3::one());
  // Offsets are measured from the anchors, so they follow the anchor choice above.
  rect->set_offsetMax(engine::Vector2(0, 0));
  rect->set_offsetMin(engine::Vector2(0, 0));
  rect->set_anchoredPosition3D(engine::Vector3::zero());
  rect->set_localEulerAngles(engine::Vector3::zero());
}

}  // namespace

// The name and callback are taken by value and live in the routine across its waits; viewType is a
// reference and must outlive the routine.
engine::Routine UIManager::CreatViewAsyncTyped(uint32_t viewID, std::string viewName,
                                               const engine::TypeInfo& viewType,
                                               H_Action<engine::Component*> callBack) {
  std::shared_ptr<engine::ResourceRequest> request =
      engine::Resources::LoadAsync<engine::GameObject>(viewName);
  co_await request;
  // Looked up after the load, so a layer set while loading still counts.
  auto layerEntry = viewAndPath().find(viewID);
  const int layer = layerEntry == viewAndPath().end() ? kDefaultLayer : layerEntry->second;
  auto* asset = request ? request->asset<engine::GameObject>() : nullptr;
  if (!asset) {
    DbgManager::LogErrorFormat("无法获取{0}资源", viewName);
    co_return;
  }
  engine::Transform* parent = GetRoot(layer);  // a key outside the twenty raises
  engine::GameObject* clone = InstanceHelper::InstantiateGameObjSync(asset, parent);
  // Folds two failures into one null check: no clone, or a clone without the wanted component. In
  // both cases callBack is not run.
  engine::Component* view = clone ? clone->GetComponent(viewType) : nullptr;
  if (!view) {
    DbgManager::LogErrorFormat("无法获取{0}脚本,请检查该View:{1}",
                               framework::DottedTypeName(viewType.name), viewName);
    // Not left half-made under the root.
    if (clone) GameTools::DestroyGameObject(clone, 0);
    co_return;
  }
  FitToLayer(*clone);
  // Runs before the wait below, so the receiver must not assume that inited() is already true.
  if (callBack) callBack(view);
  // Polls once a frame, logging a warning each time, until Init_UI finishes.
  while (!inited()) {
    DbgManager::LogWarning("UIMananger未初始化");
    co_await engine::NextFrame{};
  }
  // Reached only after a successful creation and a finished start-up.
  HResourceManager::Uninstall(viewName, false);
}

}  // namespace H_UIFramework
