/*
 * Adds fragment counts without overflow and settles an item's count from its row and its save.
 */
#include "progression/collection/fragment_store.h"

#include <climits>

#include "run/core/game_core.h"

namespace fragment_store {

int Added(int count, int add) {
  // Tested before adding, since signed overflow is undefined: INT_MAX - 5 plus 10 gives INT_MAX.
  if (add > 0 && count > INT_MAX - add) return INT_MAX;
  if (add < 0 && count < INT_MIN - add) return INT_MIN;
  return count + add;
}

int RealCount(const CatalogRow* row, int index, const int* saved) {
  if (!row) {
    engine::Log::Info("获取不到指定ID的设置:" + std::to_string(index));
    return 0;
  }
  if (row->defaultOpen) return kOwned;
  return saved ? *saved : 0;
}

bool ShowsEverythingOwned() { return !GameCore::OpenAds(); }

}  // namespace fragment_store
