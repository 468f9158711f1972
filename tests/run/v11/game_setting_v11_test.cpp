/*
 * Checks the hero field guide that the settings asset takes from a CSV, and the starting hero and
 * trail read from the save record. The guide tests write a small content pack first and only then
 * ask for the setting, so the rows they look up come from their own CSV. The catalogue test writes
 * no pack and reads the shipped data. The save test loads the records before it reads or writes
 * them.
 */
#include "run/v11/game_setting_v11.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/data/h_save.h"
#include "framework/tasks/game_tools.h"
#include "run/v11/game_core_v11.h"
#include "support/content_pack.h"
#include "support/engine_fixture.h"

namespace run_v11_test {
namespace {

class GameSettingV11Test : public testing_support::EngineTest {
 protected:
  // A pack with the settings asset and, when given, its hero field guide.
  void UseGuide(const std::string& csv) {
    const auto pack = dataDir / "pack";
    testing_support::UseContentPack(pack);
    testing_support::WriteResource(pack, "Setting/Guide.csv", csv);
    // The asset names the guide without its extension, while the file written above carries
    // ".csv".
    testing_support::WriteResource(pack, "Setting/GameSetting_V11.asset",
                                   R"({"type": "GameSetting_V11", "hotDiamond": 12,
            "HeroFieldGuideAsset": {"asset": "Setting/Guide", "kind": "TextAsset"}})");
  }
};

TEST_F(GameSettingV11Test, HeroGuideRowsByLevelFromTheCsv) {
  // Header cells are matched without regard to case or spaces; "#" columns are not read.
  UseGuide("level, HERO1_ID ,#note,hero1_Count\n1,2,x,50\n3,1,y,100");
  const GameSetting_V11* setting = GameSetting_V11::Instance();
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(setting->heroFieldGuideItems.size(), 2u);
  struct Case {
    int level;
    int hero;  // -1: no row
    int count;
  };
  // Lookup is by exact level: 2 lies between the rows for 1 and 3 and still gives null, not the
  // nearest row.
  for (const Case c : {Case{1, 2, 50}, Case{3, 1, 100}, Case{2, -1, 0}, Case{0, -1, 0}}) {
    SCOPED_TRACE(c.level);
    const HeroFieldGuideItem* row = setting->GetHeroGuideItem(c.level);
    if (c.hero < 0) {
      EXPECT_EQ(row, nullptr);
      continue;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->hero1_ID, c.hero);
    EXPECT_EQ(row->hero1_Count, c.count);
  }
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
  EXPECT_EQ(log->Count(engine::LogType::Warning), 0);
}

TEST_F(GameSettingV11Test, BrokenGuideRowsAreReportedAndTheRestRead) {
  // A short line (strict read), a repeated level (the first row stays), an unreadable cell.
  UseGuide("Level,hero1_ID,hero1_Count\n1,2\n2,1,10\n2,3,20\nfive,1,1\n4,1,1");
  const GameSetting_V11* setting = GameSetting_V11::Instance();
  ASSERT_NE(setting, nullptr);
  EXPECT_TRUE(log->Contains("not enough fields"));
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "repeats level 2"));
  ASSERT_NE(setting->GetHeroGuideItem(2), nullptr);
  EXPECT_EQ(setting->GetHeroGuideItem(2)->hero1_ID, 1);
  ASSERT_NE(setting->GetHeroGuideItem(4), nullptr);
  EXPECT_EQ(setting->GetHeroGuideItem(4)->hero1_ID, 1);
  // A guide with bad rows doesn't cost the asset its other fields: 12 comes from the JSON written
  // by UseGuide.
  EXPECT_EQ(setting->hotDiamond, 12);
}

TEST_F(GameSettingV11Test, ShippedGuideCoversEveryLevelOfTheCatalogue) {
  const GameSetting_V11* setting = GameSetting_V11::Instance();
  ASSERT_NE(setting, nullptr);
  for (int level = 1; level <= 30; ++level) {
    SCOPED_TRACE(level);
    const HeroFieldGuideItem* row = setting->GetHeroGuideItem(level);
    ASSERT_NE(row, nullptr);
    EXPECT_GT(row->hero1_ID, 0);  // never the starting hero
  }
  EXPECT_GT(setting->hotDiamond, 0);
  EXPECT_GT(setting->hotTime, 0);
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
  EXPECT_EQ(log->Count(engine::LogType::Warning), 0);
}

TEST_F(GameSettingV11Test, DefaultHeroAndTrailFromTheGameInfoRecord) {
  GameTools::StartToolCoroutine(HSave::Load());
  ASSERT_TRUE(world->RunUntil([] { return HSave::sCarInfo() != nullptr; }, 20, 1.0 / 60));
  // -1 can't be mistaken for a hero that was read, since even an unset record gives 0 below.
  EXPECT_EQ(GameCore_V11::defauleIndex(), -1);  // not read yet
  struct Case {
    const char* what;
    bool set;
    int saved;
    int hero;
    int trail;
  };
  // The unset case has to run first, because the later ones write to the same record. A saved -3
  // gives hero 0 but trail -3: the hero is raised to 0, while the trail passes through unchanged
  // and is -1 only when nothing was saved.
  for (const Case c : {Case{"unset", false, 0, 0, -1}, Case{"negative", true, -3, 0, -3},
                       Case{"set", true, 2, 2, 2}}) {
    SCOPED_TRACE(c.what);
    if (c.set) {
      HSave::SaveInt("DefaultCharacter", c.saved, HSave::SaveType::eGameInfo);
      HSave::SaveInt("DefaultTrail", c.saved, HSave::SaveType::eGameInfo);
    }
    EXPECT_EQ(GameCore_V11::GetDefauleIndex(), c.hero);
    // Checked after the getter, which stores its result here; the step from 0 to 2 in the last
    // case shows that each call reads the record again.
    EXPECT_EQ(GameCore_V11::defauleIndex(), c.hero);
    EXPECT_EQ(GameCore_V11::GetDefaultTrailId(), c.trail);
  }
}

}  // namespace
}  // namespace run_v11_test
