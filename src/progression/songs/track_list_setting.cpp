/*
 * Registers the asset type and binds its fields by name, after the base class's own.
 */
#include "progression/songs/track_list_setting.h"

ENGINE_REGISTER(TrackListSetting);

void TrackListSetting::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("trackLists", trackLists);
  v("StartIndex", StartIndex);
  v("ShopStartIndex", ShopStartIndex);
  v("BossStartIndex", BossStartIndex);
}
