#pragma once
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/routine/routine.h"
#include "framework/core/world_local.h"

// The loaded instance of a catalog asset, kept per engine world; null until the catalog's Init
// has loaded it, and null for good when the asset is missing.
template <class Asset>
struct CatalogInstance {
  engine::Ref<Asset> m_Instance;
};

template <class Asset>
Asset* CatalogInstanceOf() {
  return framework::WorldLocal<CatalogInstance<Asset>>().m_Instance.get();
}

// A catalog's start-up: one frame, the load, one frame, the lookups (`mInit`), one frame.
template <class Asset>
engine::Routine InitCatalog() {
  co_await engine::NextFrame{};
  engine::Ref<Asset>& slot = framework::WorldLocal<CatalogInstance<Asset>>().m_Instance;
  slot = engine::Resources::Load<Asset>(Asset::kResourcePath);
  if (!slot)
    engine::Log::Error(std::string(Asset::StaticType().name) + ": no catalog at \"" +
                       Asset::kResourcePath + "\"");
  co_await engine::NextFrame{};
  if (Asset* asset = CatalogInstanceOf<Asset>()) asset->mInit();
  co_await engine::NextFrame{};
}
