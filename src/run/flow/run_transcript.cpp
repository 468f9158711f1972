/*
 * Turns events of a run into transcript lines. Awake subscribes to three GameCore events and to
 * the opening of two views, and OnDestroy takes the same five registrations back. In between, a
 * handler writes one line, built from the state at that moment. The song name is read through
 * GameCore at each call, so nothing about the song is stored here.
 */
#include "run/flow/run_transcript.h"

#include <string>

#include "engine/backend/transcript.h"
#include "framework/data/h_save.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "ui/framework/ui_helper.h"

ENGINE_REGISTER(RunTranscript);

namespace {

using engine::Transcript;

// Gives "(no song)" both when there is no GameCore and when it has no current name, so the
// handlers can run without either.
std::string SongName() {
  GameCore* core = GameCore::Instance();
  const std::string* name = core ? core->CurrentAudioItemDisName() : nullptr;
  return name ? "\"" + *name + "\"" : std::string("(no song)");
}

}  // namespace

void RunTranscript::Awake() {
  GameCore::OnGameInit() += engine::Delegate<void()>(this, &RunTranscript::OnPlaced);
  GameCore::OnGameStart() += engine::Delegate<void()>(this, &RunTranscript::OnStarted);
  GameCore::OnGameFinish() += engine::Delegate<void(bool)>(this, &RunTranscript::OnFinished);
  // The returned ids are kept because OnDestroy needs them to unregister these callbacks.
  reviveOpen_ = UIHelper::RegisterViewOpen("UI_Revive", H_Action<>(this, &RunTranscript::OnRevive));
  resultOpen_ =
      UIHelper::RegisterViewOpen("UI_GameFinish", H_Action<>(this, &RunTranscript::OnResult));
}

void RunTranscript::OnDestroy() {
  // These removals name the same object and method as Awake did, while the views below go by id; a
  // subscription added there needs its counterpart here.
  GameCore::OnGameInit() -= engine::Delegate<void()>(this, &RunTranscript::OnPlaced);
  GameCore::OnGameStart() -= engine::Delegate<void()>(this, &RunTranscript::OnStarted);
  GameCore::OnGameFinish() -= engine::Delegate<void(bool)>(this, &RunTranscript::OnFinished);
  UIHelper::UnregisterViewOpen("UI_Revive", reviveOpen_);
  UIHelper::UnregisterViewOpen("UI_GameFinish", resultOpen_);
}

void RunTranscript::OnPlaced() { Transcript::Line("run: placed " + SongName()); }

void RunTranscript::OnStarted() {
  Transcript::Line("run: playing " + SongName() + " at level " +
                   std::to_string(HGameManager::lastLevel()));
}

void RunTranscript::OnFinished(bool breakGame) {
  Transcript::Line(breakGame ? "run: broken off " + SongName() : "run: song over " + SongName());
}

void RunTranscript::OnRevive() { Transcript::Line("run: failed, revive offered"); }

void RunTranscript::OnResult() {
  // LastLevel is read from the save and GameCoin from the flow manager, so the level shown is the
  // stored one, not the value OnStarted prints.
  Transcript::Line("run: result of " + SongName() + "; saved LastLevel " +
                   std::to_string(HSave::LoadInt("LastLevel", 1, HSave::SaveType::eGameInfo)) +
                   ", GameCoin " + std::to_string(HGameManager::GameCoin()));
}
