#include "progression/collection/fragment_store.h"

#include "engine/core/log.h"

namespace fragment_store {

int RealCount(const CatalogRow* row, int index, const std::string& key, HSave::SaveType record) {
  if (!row) {
    engine::Log::Info("获取不到指定ID的设置:" + std::to_string(index));
    return 0;
  }
  if (row->defaultOpen) return kOwned;
  return HSave::LoadInt(key, 0, record);
}

int Add(const CatalogRow* row, const std::string& key, HSave::SaveType record, int add) {
  if (!row) return add;
  const int count = HSave::LoadInt(key, 0, record) + add;
  HSave::SaveInt(key, count, record);
  HSave::Save(record);
  return count;
}

}  // namespace fragment_store
