#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/fields.h"
#include "progression/collection/unlocl_item.h"

// What every hero, car and trail row has: its id, whether the hero atlas lists it, whether it is
// owned from the start, and its unlock rule.
struct CatalogRow {
  int index = 0;  // a new editor row gets the number of rows so far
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

// The three lookups every catalog builds from its rows; a later row with the same index
// replaces the earlier one. The row pointers stay valid while the rows are not changed.
template <class Row, class PathOf, class IconOf>
void BuildCatalogLookups(const std::vector<Row>& rows, PathOf pathOf, IconOf iconOf,
                         std::map<int, std::string>& paths,
                         std::map<int, engine::Ref<engine::Sprite>>& icons,
                         std::map<int, const Row*>& byIndex) {
  paths.clear();
  icons.clear();
  byIndex.clear();
  for (const Row& row : rows) {
    paths.insert_or_assign(row.index, pathOf(row));
    icons.insert_or_assign(row.index, iconOf(row));
    byIndex.insert_or_assign(row.index, &row);
  }
}

// The value under the index, or null.
template <class Map>
const typename Map::mapped_type* FindInCatalog(const Map& lookup, int index) {
  auto it = lookup.find(index);
  return it == lookup.end() ? nullptr : &it->second;
}

template <class Row>
const Row* FindCatalogRow(const std::map<int, const Row*>& byIndex, int index) {
  const Row* const* row = FindInCatalog(byIndex, index);
  return row ? *row : nullptr;
}

inline engine::Sprite* FindCatalogIcon(const std::map<int, engine::Ref<engine::Sprite>>& icons,
                                       int index) {
  const engine::Ref<engine::Sprite>* icon = FindInCatalog(icons, index);
  return icon ? icon->get() : nullptr;
}

// A new editor row: the next index, every other field at its default.
template <class Row>
Row NewCatalogRow(const std::vector<Row>& rows) {
  Row row;
  row.index = static_cast<int>(rows.size());
  return row;
}
