#pragma once
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "progression/collection/unlocl_item.h"

// What every hero, car and trail row has: its id, whether it is owned from the start, and its
// unlock rule.
struct CatalogRow {
  int index = 0;
  bool ShowInAltas = true;
  bool defaultOpen = false;  // owned from the start: its count always reads 100
  UnloclItem unloclItem;

  void Fields(engine::FieldVisitor& v) {
    v("index", index);
    v("ShowInAltas", ShowInAltas);
    v("defaultOpen", defaultOpen);
    v("unloclItem", unloclItem);
  }
};

// The row of that index (a later row with the same index wins), or null.
template <class Row>
const Row* FindCatalogRow(const std::vector<Row>& rows, int index) {
  const Row* found = nullptr;
  for (const Row& row : rows)
    if (row.index == index) found = &row;
  return found;
}
