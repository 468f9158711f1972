/*
 * Builds a row's editor label and lists the row's fields for a visitor under their stored names.
 */
#include "progression/songs/song_item.h"

// Each flag takes one bracket: a locked, packaged song with the common coin setting gives "[L][
// ][  ]", five spaces, then the name.
std::string SongItem::GroupDisName() const {
  std::string label = needUnlock ? "[L]" : "[  ]";
  label += download ? "[D]" : "[  ]";
  label += UseCommonCoin ? "[  ]" : "[C]";
  return label + "     " + disName;
}

// The quoted names are the keys handed to the visitor, and a member not listed here is never
// visited.
void SongItem::Fields(engine::FieldVisitor& v) {
  v("display", display);
  v("disName", disName);
  v("Vol", Vol);
  v("album", album);
  v("needUnlock", needUnlock);
  v("ADUnlock", ADUnlock);
  v("onlyAdUnlock", onlyAdUnlock);
  v("adCount", adCount);
  v("UnlockScore", UnlockScore);
  v("difficulty", difficulty);
  v("mark", mark);
  v("download", download);
  v("downloadURL", downloadURL);
  v("fileName", fileName);
  v("audioClip", audioClip);
  v("textAsset", textAsset);
  v("mapAsset", mapAsset);
  v("trackCounts", trackCounts);
  v("startTime", startTime);
  v("posStartX", posStartX);
  v("posEndX", posEndX);
  v("EveironmentKey", EveironmentKey);
  v("FinishlineKey", FinishlineKey);
  v("FinishlineParam", FinishlineParam);
  v("UseCommonCoin", UseCommonCoin);
  v("coinSetting", coinSetting);
  v("maxScore", maxScore);
  v("maxCoin", maxCoin);
  v("fileSize", fileSize);
  v("inTrackList", inTrackList);
  v("shopItem", shopItem);
}
