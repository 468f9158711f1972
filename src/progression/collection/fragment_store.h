#pragma once
#include <string>

#include "framework/data/h_save.h"
#include "progression/collection/catalog_row.h"

// Fragment counts of catalog items in the save records: 100 or more own an item.
namespace fragment_store {

constexpr int kOwned = 100;

// 100 for a row owned by default, else the saved count; an index without a row logs
// "获取不到指定ID的设置:" + index and counts 0.
int RealCount(const CatalogRow* row, int index, const std::string& key, HSave::SaveType record);
// Adds to the saved count and writes the record; an index without a row changes nothing and
// gives `add` back.
int Add(const CatalogRow* row, const std::string& key, HSave::SaveType record, int add);

}  // namespace fragment_store
