/*
 * Keeps the process-wide list of resource loaders and answers which of them can serve a kind or an
 * extension, and in what order. Register appends to one shared vector, and an index from Ordered
 * is a position in All.
 */
#include "engine/assets/resource_loader.h"

#include <algorithm>
#include <numeric>

#include "engine/core/log.h"

namespace engine {
namespace {
// A function-local static is built on first use, so Register works from static initialisers of
// other source files, whichever runs first.
std::vector<ResourceLoader>& Loaders() {
  static std::vector<ResourceLoader> loaders;
  return loaders;
}
}  // namespace

bool ResourceLoaders::Register(ResourceLoader loader) {
  // Ordered dereferences kind and takes extensions.front() unchecked, so incomplete loaders must
  // be stopped here.
  if (!loader.kind || (!loader.load && !loader.build) || loader.extensions.empty()) {
    Log::Error("Resource loader registered without a kind, a reader or an extension");
    return false;
  }
  Loaders().push_back(std::move(loader));
  return true;
}

const std::vector<ResourceLoader>& ResourceLoaders::All() { return Loaders(); }

std::vector<size_t> ResourceLoaders::Ordered() {
  const auto& all = Loaders();
  std::vector<size_t> order(all.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Registration order depends on link order, so it never decides.
  std::stable_sort(order.begin(), order.end(), [&all](size_t a, size_t b) {
    const ResourceLoader& x = all[a];
    const ResourceLoader& y = all[b];
    if (x.untypedRank != y.untypedRank) return x.untypedRank < y.untypedRank;
    if (x.kind->name != y.kind->name) return x.kind->name < y.kind->name;
    return x.extensions.front() < y.extensions.front();
  });
  return order;
}

bool ResourceLoaders::CanMake(const ResourceLoader& loader, const TypeInfo& kind) {
  return loader.kind->IsA(kind) || kind.IsA(*loader.kind);
}

bool ResourceLoaders::Handles(const ResourceLoader& loader, std::string_view extension) {
  return std::find(loader.extensions.begin(), loader.extensions.end(), extension) !=
         loader.extensions.end();
}

}  // namespace engine
