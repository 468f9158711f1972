#include "engine/core/log.h"
#include "run/flow/h_game_manager.h"

void HGameManager::StartPlayGame_Normal(std::shared_ptr<SongItem> song) {
  engine::Log::Warning("HGameManager.StartPlayGame_Normal: no game flow yet for " +
                       (song ? song->disName : std::string("no song")));
}
