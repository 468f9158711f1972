#include "run/map/map_core_link.h"

#include "run/map/map_core.h"

ENGINE_REGISTER(MapCoreLink);

void MapCoreLink::Awake() { run_links::Links::set_map(&link_); }

void MapCoreLink::OnDestroy() {
  if (&run_links::Links::map() == &link_) run_links::Links::set_map(nullptr);
}

void MapCoreLink::Link::LoadMapSetting(std::string_view text) { MapCore::_LoadMapSetting(text); }
void MapCoreLink::Link::BuildMap(const run_links::SongPtr& song) { MapCore::BuildMap(song); }
void MapCoreLink::Link::StartLoop() { MapCore::StartLoop(); }
float MapCoreLink::Link::GetYChange(float z) const { return MapCore::GetYChange(z); }
bool MapCoreLink::Link::HasSegmentList() const { return MapCore::mapItems().has_value(); }

bool MapCoreLink::Link::BuildPoint(Point& row, int time) {
  // A road may place the point and touch the map: the list is read anew at every step, and
  // each segment is held while it is asked.
  for (size_t i = 0; MapCore::mapItems() && i < MapCore::mapItems()->size(); ++i) {
    const MapItemPtr item = (*MapCore::mapItems())[i];
    if (item->BuildPoint(row, time)) return true;
  }
  return false;
}
