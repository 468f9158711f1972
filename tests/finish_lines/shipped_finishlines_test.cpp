/*
 * Loads the finish line table from the game's resources, instead of one written by the test, and
 * installs a finish line from it for several song keys. The error log is checked at the end, so it
 * covers loading and all the installs.
 */
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "finish_lines/finishline_manager.h"
#include "finish_lines/finishline_v11.h"
#include "support/engine_fixture.h"

namespace finish_lines_test {
namespace {

class ShippedFinishlinesTest : public testing_support::EngineTest {};

// The run scene's table installs the plain run-out for any key, with a road that runs on
// past the song's end.
TEST_F(ShippedFinishlinesTest, TheRunScenesTableInstallsThePlainRunOut) {
  auto* prefab = engine::Resources::Load<engine::GameObject>("FinishLines/FinishlineManager");
  ASSERT_NE(prefab, nullptr);
  FinishlineManager* manager = engine::Instantiate(prefab)->GetComponent<FinishlineManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(FinishlineManager::Instance(), manager);
  // This row is the fallback for songs whose key is empty or has no row.
  EXPECT_EQ(manager->finishlineDict.count("Common"), 1u);
  for (const char* key : {"", "Common", "Boss"}) {
    SCOPED_TRACE(key);
    auto song = std::make_shared<SongItem>();
    song->FinishlineKey = key;
    manager->InitFinishLine(song);
    // The cast gives null both for a missing finish line and for one of another kind.
    auto* runOut = dynamic_cast<Finishline_V11*>(manager->currentFinishline.get());
    ASSERT_NE(runOut, nullptr);
    EXPECT_NE(runOut->line, nullptr);
    EXPECT_GT(runOut->finishlineAddTime, 0);
  }
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace finish_lines_test
