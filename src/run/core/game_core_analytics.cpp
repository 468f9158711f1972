/*
 * Prepares the song properties and time texts that run events carry. A null song gives empty
 * names, so both keys are still present.
 */
#include "run/core/game_core_analytics.h"

#include <cstdio>

#include "progression/songs/song_item.h"

EventProperties RunEventProperties(const SongItem* song) {
  EventProperties properties = EventProperties::object();
  const std::string name = song ? song->disName : std::string();
  properties["song_name"] = name;
  properties["song_id"] = name;
  return properties;
}

std::string MillisecondsText(float seconds) {
  // Even the largest finite float needs only 42 digits before the point, so the text fits.
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(seconds) * 1000.0);
  return text;
}
