#pragma once
#include <map>
#include <string>

#include "engine/core/log.h"
#include "framework/data/h_save.h"
#include "progression/collection/catalog_row.h"

// Fragment counts of catalog items, kept in memory and in a save record: 100 or more own an
// item.
namespace fragment_store {

constexpr int kOwned = 100;

// count + add, held within the int range.
int Added(int count, int add);

// 100 for a row owned by default, else the saved count (0 without one); an index without a row
// logs "获取不到指定ID的设置:" + index and counts 0.
int RealCount(const CatalogRow* row, int index, const int* saved);

// What the screens show: 100 while ads are off, else the real count.
bool ShowsEverythingOwned();

// The item of that id, or null (logged "获取不到指定ID:" + id).
template <class Item>
Item* SavedItem(std::map<int, Item>& items, int id) {
  auto it = items.find(id);
  if (it != items.end()) return &it->second;
  engine::Log::Info("获取不到指定ID:" + std::to_string(id));
  return nullptr;
}

// Keys prefix + index and the saved counts of the rows, in row order; the first row of a
// repeated index is kept. `make` (index, count) builds an item.
template <class Rows, class Item, class Make>
void Fill(const Rows& rows, const std::string& prefix, HSave::SaveType record,
          std::map<int, std::string>& keys, std::map<int, Item>& items, Make make) {
  for (const auto& row : rows) {
    if (keys.count(row.index)) continue;
    std::string key = prefix + std::to_string(row.index);
    items.insert_or_assign(row.index, make(row.index, HSave::LoadInt(key, 0, record)));
    keys.emplace(row.index, std::move(key));
  }
}

// Adds fragments to a keyed item, sets its key, runs `changed` (new count) and writes the
// record; an id without a key changes nothing and gives `add` back.
template <class Item, class Changed>
int Add(const std::map<int, std::string>& keys, std::map<int, Item>& items, int id, int add,
        HSave::SaveType record, Changed changed) {
  auto key = keys.find(id);
  if (key == keys.end()) return add;
  Item& item = items[id];
  item.count = Added(item.count, add);
  HSave::SaveInt(key->second, item.count, record);
  changed(item.count);
  HSave::Save(record);
  return item.count;
}

}  // namespace fragment_store
