#include "run/core/game_core.h"

#include "engine/app/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layer_mask.h"
#include "framework/core/game_log.h"
#include "framework/core/world_local.h"

ENGINE_REGISTER(GameCore);

namespace {
struct GameCoreStatics {
  engine::Ref<GameCore> instance;
  bool debugBuild = false;
  engine::Ref<engine::AudioSource> audioSource;
  int defaultLayer = 0;
};
GameCoreStatics& Statics() { return framework::WorldLocal<GameCoreStatics>(); }
}  // namespace

GameCore* GameCore::Instance() { return Statics().instance.get(); }
bool GameCore::DebugBuild() { return Statics().debugBuild; }
engine::AudioSource* GameCore::audioSource() { return Statics().audioSource.get(); }
int GameCore::defaultLayer() { return Statics().defaultLayer; }

engine::Routine GameCore::Init_GameCore() {
  auto& s = Statics();
  s.instance = this;
  s.debugBuild = engine::Application::isDevelopmentBuild();
  ZelkGameLibs::GameLog::set_DebugLevel(ZelkGameLibs::EDebugLevel::Error);
  s.defaultLayer = engine::LayerMask::GetMask("Default");
  s.audioSource = GetComponent<engine::AudioSource>();
  co_await engine::NextFrame{};
}
