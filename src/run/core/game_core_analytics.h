#pragma once
#include <string>

#include "services/analytics/analytic_data_helper.h"

struct SongItem;

// The properties every run event carries: "song_name" and "song_id", both the song's disName.
EventProperties RunEventProperties(const SongItem* song);
// Milliseconds as text with one decimal ("1250.0").
std::string MillisecondsText(float seconds);
