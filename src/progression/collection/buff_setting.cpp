/*
 * Passes the buff rows to a field visitor after the base class's own fields, and picks an unused
 * id for a new row where one is left.
 */
#include "progression/collection/buff_setting.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/log.h"

ENGINE_REGISTER(BuffSetting);

void BuffSetting::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("buffItems", buffItems);
}

BuffItem BuffSetting::CustomAddFunction() const {
  // Starting from the base, an empty list gives 200000001, a highest id of 200000007 gives
  // 200000008, and a row with id 12 changes nothing.
  int highest = kFirstIdBase;
  for (const BuffItem& item : buffItems) highest = std::max(highest, item.id);
  BuffItem row;
  row.addType = ValueAddType::eScore;
  // Tested before the addition, since INT_MAX + 1 overflows a signed int, which is undefined
  // behaviour.
  if (highest == INT_MAX) {
    // No id above it exists; the repeat is reported again when the table loads.
    engine::Log::Error("BuffSetting: the highest buff id is " + std::to_string(INT_MAX) +
                       "; the new row repeats it");
    row.id = INT_MAX;
  } else {
    row.id = highest + 1;
  }
  return row;
}
