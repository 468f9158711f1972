#pragma once
#include <any>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"

// A component on a list cell template that receives its item as the list scrolls.
class IScrollCell {
 public:
  virtual ~IScrollCell() = default;
  // Once, when a pool creates the cell object.
  virtual void Init() = 0;
  // Every time the cell is bound to an item; `sourceData` is the list's caller-given object.
  virtual void ScrollCellIndex(int idx, const std::any& sourceData) = 0;
  virtual void ScrollCellReturn() = 0;
};

// The first component of `go` that is a cell, or null.
IScrollCell* FindScrollCell(const engine::GameObject* go);
// Runs the cell's Init when `go` carries one.
void InitScrollCell(const engine::GameObject* go);

// Minimal cell that only remembers its binding, for cells driven from elsewhere.
class LuaScrollCell : public engine::Behaviour, public IScrollCell {
  ENGINE_OBJECT(LuaScrollCell, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Init() override {}
  void ScrollCellIndex(int idx, const std::any& sourceData) override;
  void ScrollCellReturn() override { setData = false; }

  int index = 0;
  bool waitCall = false;
  bool setData = false;
};
