#pragma once
#include <map>

#include "engine/routine/routine.h"
#include "progression/collection/buff_item.h"
#include "progression/collection/value_add_type.h"

class BuffSetting;

// The buff rows by id and the current value of each buff kind. A static class whose state
// lives per engine world. Nothing fills the values, so every kind reads 0 until a source of
// buffs exists. Main thread only.
class BuffManager {
 public:
  BuffManager() = delete;

  // Start-up: loads the buff table, fills the rows by id, empties the values, waits one frame.
  static engine::Routine Init();

  // The row of that id, or null. Valid until the next Init.
  static const BuffItem* GetBuff(int id);
  // The current value of that kind, 0 when it has none.
  static float GetBuffValue(ValueAddType t);
  // Empties the values.
  static void UpdateBuff();
  // Skins give no buffs: leaves the values as they are.
  static void UpdateSkinBuff(std::map<ValueAddType, float>& values, int id);

  // ---- state, read-only ----
  static BuffSetting* buffSetting();  // null before Init or when the asset is missing
  static const std::map<int, BuffItem>& buffCache();
  static const std::map<ValueAddType, float>& buffValueDic();
};
