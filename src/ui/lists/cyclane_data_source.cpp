/*
 * Binds item indices to list cells and keeps the shared index source in storage that belongs to
 * the current world. The source data reaches only cells that implement IScrollCell; the message
 * carries the index alone.
 */
#include "ui/lists/cyclane_data_source.h"

#include "framework/core/dbg_manager.h"
#include "framework/core/world_local.h"

namespace {
struct SharedSource {
  std::shared_ptr<CyclaneSendIndexSource> instance = std::make_shared<CyclaneSendIndexSource>();
};
}  // namespace

const std::shared_ptr<CyclaneSendIndexSource>& CyclaneSendIndexSource::Instance() {
  return framework::WorldLocal<SharedSource>().instance;
}

void CyclaneSendIndexSource::ProvideData(engine::Transform* transform, int idx, const std::any& sourceData) {
  if (!transform) return;
  engine::GameObject* go = transform->gameObject();
  int id = go->GetInstanceID();
  auto it = cellCache.find(id);
  // A null result is stored too, so an object without a cell component is not searched again on
  // each rebind.
  if (it == cellCache.end()) it = cellCache.emplace(id, FindScrollCell(go)).first;
  if (IScrollCell* cell = it->second)
    cell->ScrollCellIndex(idx, sourceData);
  else
    go->SendMessage("ScrollCellIndex", engine::MethodArg(idx));
}

void LogOutOfRange(int idx, int size) {
  DbgManager::LogErrorFormat("[CyclaneRect] item {0} is outside the {1} array elements", idx, size);
}
