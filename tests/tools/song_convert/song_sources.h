#pragma once
#include <string>

namespace song_convert_test {

// The plan the build converts and the folder of the song packages it reads. Kept out of the
// compile flags of the tests so the checkout's path reaches one object file only.
std::string SongsPlanPath();
std::string SongsDir();

}  // namespace song_convert_test
