#include <gtest/gtest.h>

#include "engine/app/app_state.h"
#include "engine/scene/game_object.h"
#include "framework/tasks/game_tools.h"
#include "run/core/game_core.h"
#include "run/player/character_bug_check.h"
#include "support/engine_fixture.h"

namespace player_test {
namespace {

using CharacterBugCheckTest = testing_support::EngineTest;

// Falling below y -10 during play asks a development build to pause; a release build, or a run
// that is not playing, goes on without a word.
TEST_F(CharacterBugCheckTest, AFallThroughTheWorldPausesOnlyADevelopmentBuildAtPlay) {
  struct Case {
    bool developmentBuild;
    bool playing;
    bool paused;
  };
  auto* core = engine::GameObject::New("GameCore")->AddComponent<GameCore>();
  GameTools::StartToolCoroutine(core->Init_GameCore());
  Step(3);
  engine::GameObject* body = engine::GameObject::New("Body");
  body->AddComponent<CharacterBugCheck>();
  for (Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    SCOPED_TRACE(std::to_string(c.developmentBuild) + std::to_string(c.playing));
    engine::App().isDevelopmentBuild = c.developmentBuild;
    core->set_playState(c.playing ? PlayState::ePlaying : PlayState::eNon);
    body->transform()->set_position(engine::Vector3(0, -9.9f, 0));
    log->Clear();
    Step();
    EXPECT_EQ(log->Count(engine::LogType::Warning), 0);
    body->transform()->set_position(engine::Vector3(0, -10.1f, 0));
    Step();
    EXPECT_EQ(log->Contains(engine::LogType::Warning, "Debug break"), c.paused);
  }
}

}  // namespace
}  // namespace player_test
