/*
 * Looks up cell components through their interface and gives a minimal cell that notes which item
 * it was bound to.
 */
#include "ui/lists/scroll_cell.h"

#include "engine/core/fields.h"

ENGINE_REGISTER(LuaScrollCell);

IScrollCell* FindScrollCell(const engine::GameObject* go) {
  if (!go) return nullptr;
  for (const auto& c : go->components())
    if (auto* cell = dynamic_cast<IScrollCell*>(c.get())) return cell;
  return nullptr;
}

void InitScrollCell(const engine::GameObject* go) {
  if (IScrollCell* cell = FindScrollCell(go)) cell->Init();
}

void LuaScrollCell::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("index", index);
  v("waitCall", waitCall);
  v("setData", setData);
}

void LuaScrollCell::ScrollCellIndex(int idx, const std::any&) {
  index = idx;
  // Raised on each binding, even when the index stays the same.
  waitCall = true;
}
