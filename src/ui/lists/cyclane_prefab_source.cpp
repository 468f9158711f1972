/*
 * Takes list cells from one of two pools and gives them back to the same one. Setup happens on the
 * first GetObject if Init was not called earlier, and both paths choose the pool by whether
 * LayoutAndPool is set, so that reference must not change while cells are out.
 */
#include "ui/lists/cyclane_prefab_source.h"

#include "ui/lists/scroll_cell.h"
#include "ui/lists/sg_resource_manager.h"

void CyclanePrefabSource::Fields(engine::FieldVisitor& v) {
  v("LayoutAndPool", LayoutAndPool);
  v("prefabName", prefabName);
  v("poolSize", poolSize);
}

void CyclanePrefabSource::Init(bool, H_Action<>) {
  if (SimpleVerticalLayoutAndPool* layout = LayoutAndPool.get()) {
    layout->Init();
    layout->AddPool(prefabName, poolSize);
  } else {
    SG::SGResourceManager::Instance()->InitPool(prefabName, poolSize, SG::PoolInflationType::INCREMENT);
  }
  inited = true;
}

std::string CyclanePrefabSource::GetPrefabName(int) const { return prefabName; }

engine::GameObject* CyclanePrefabSource::GetObject(int) {
  if (!inited) Init();
  if (SimpleVerticalLayoutAndPool* layout = LayoutAndPool.get()) return layout->GetObject(prefabName);
  return SG::SGResourceManager::Instance()->GetObjectFromPool(prefabName, true, poolSize);
}

void CyclanePrefabSource::ReturnObject(engine::GameObject* go) {
  if (!go) return;
  // The cell is told before it goes back to the pool, by message and then through IScrollCell, so
  // it can still release what it holds.
  go->SendMessage("ScrollCellReturn", {}, engine::SendMessageOptions::DontRequireReceiver);
  if (IScrollCell* cell = FindScrollCell(go)) cell->ScrollCellReturn();
  if (SimpleVerticalLayoutAndPool* layout = LayoutAndPool.get())
    layout->ReturnObject(go->GetInstanceID());
  else
    SG::SGResourceManager::Instance()->ReturnObjectToPool(go);
}
