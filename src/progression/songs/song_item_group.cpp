/*
 * Visits the catalogue's fields after the base class's and finds the next displayed row from a
 * position.
 */
#include "progression/songs/song_item_group.h"

ENGINE_REGISTER(SongItemGroup);

void SongItemGroup::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("MaxLevel", MaxLevel);
  v("defaultSetting", defaultSetting);
  v("comboMultiple", comboMultiple);
  v("accuracyMultiple_01", accuracyMultiple_01);
  v("accuracyMultiple_02", accuracyMultiple_02);
  v("accuracyMultiple_03", accuracyMultiple_03);
  v("songItem", songItem);
}

// With rows hidden, hidden, shown, index 0 gives the third row. If all three were hidden it would
// give the third all the same, so a caller may receive an undisplayed row.
SongItem* SongItemGroup::GetSongItem(int index) const {
  if (index < 0) return nullptr;
  SongItem* row = nullptr;
  for (size_t i = static_cast<size_t>(index); i < songItem.size(); ++i) {
    row = songItem[i].get();
    if (!row) return nullptr;
    if (row->display) return row;
  }
  return row;
}
