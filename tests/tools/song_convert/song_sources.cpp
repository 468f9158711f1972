/*
 * Turns the two path macros into strings for the tests.
 */
#include "song_sources.h"

namespace song_convert_test {

std::string SongsPlanPath() { return MR_SONGS_PLAN; }
std::string SongsDir() { return MR_SONGS_DIR; }

}  // namespace song_convert_test
