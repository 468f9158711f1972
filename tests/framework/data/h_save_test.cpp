/*
 * Drives the save system through its static calls and compares the results with the files in the
 * test's data folder and the errors tracked by analytics. The record tests step a load coroutine
 * to its end, change values in memory, save a record by its type, and often restart the world to
 * see what comes back from disk. Memory and disk are separate: a value reaches its file only when
 * Save is called for that type. Faults such as broken text, entries of a wrong kind, failed writes
 * and absent records are checked through the defaults returned, the files left on disk and the
 * reports.
 */
#include "framework/data/h_save.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/app/file_io.h"
#include "engine/app/player_prefs.h"
#include "engine/scene/game_object.h"
#include "framework/tasks/game_tools.h"
#include "services/analytics/analytic_data_helper.h"
#include "support/analytics_probe.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using Type = HSave::SaveType;

class HSaveTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TrackErrors();
  }
  // The analytics front with tracking on, so that reports can be read back.
  void TrackErrors() {
    testing_support::StartTrackingFront();
  }
  // Tracking is started again once the world is rebuilt. Files in the data folder outlive the
  // restart, while records in memory and earlier reports do not, so a LoadSaves after it shows
  // what the disk holds.
  void Restart() {
    RestartWorld();
    TrackErrors();
  }
  // Runs Load to its end; the number of frames it took.
  int LoadSaves() {
    engine::Coroutine load = GameTools::StartToolCoroutine(HSave::Load());
    int frames = 0;
    // The limit of 100 frames turns a load that does not finish into a failed check instead of a
    // test that hangs.
    while (!load.IsDone() && frames < 100) {
      Step();
      ++frames;
    }
    EXPECT_TRUE(load.IsDone());
    return frames;
  }
  // Messages come back in the order they were tracked. Events with another name are passed over,
  // so they cannot upset a test that expects no reports.
  std::vector<std::string> Reports() const {
    std::vector<std::string> out;
    for (const testing_support::TrackedRecord& r : testing_support::TrackedEvents())
      if (r.name == "commonerror") out.push_back(r.properties["ErrorMessage"].get<std::string>());
    return out;
  }
  std::string File(const std::string& name) const { return engine::ReadWholeFile((dataDir / name).string()).value_or("<none>"); }
  void WriteFile(const std::string& name, const std::string& text) const {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // text is on disk before the next load. An existing file is truncated first.
    std::ofstream(dataDir / name, std::ios::binary) << text;
  }
};

TEST_F(HSaveTest, FirstStartGivesDefaultsAndSaveWritesTheGameInfoShape) {
  EXPECT_EQ(LoadSaves(), 4);  // no game-info file: paths, then one record per frame
  EXPECT_EQ(HSave::GameInfoPath(), dataDir.string() + "/Save_GameInfo.save");
  EXPECT_EQ(HSave::LoadInt("LastLevel", 1, Type::eGameInfo), 1);
  EXPECT_EQ(HSave::LoadString("HGameLanguageSet", Type::eGameInfo), "");

  HSave::SaveString("HGameLanguageSet", "en", Type::eGameInfo);
  HSave::SaveInt("LastLevel", 2, Type::eGameInfo);
  HSave::SaveInt("GameCoin", 250, Type::eGameInfo);
  HSave::SaveInt("LastLevel", 3, Type::eGameInfo);  // replaced in place
  HSave::Save(Type::eGameInfo);
  // The whole text is compared, so member order and empty maps are part of the format. LastLevel
  // was set twice and still stands before GameCoin: a second write changes the value but not the
  // position.
  EXPECT_EQ(File("Save_GameInfo.save"),
            R"({"StringDic":{"HGameLanguageSet":"en"},"IntDic":{"LastLevel":3,"GameCoin":250},"FloatDic":{},"BoolDic":{}})");
  // Saving one type must not create the files of the others.
  for (const char* other : {"Save_SongState.save", "Save_SongRandomState.save", "Save_HeroInfo.save", "Save_CarInfo.save"})
    EXPECT_FALSE(fs::exists(dataDir / other)) << other;

  // Floats in their shortest exact form, bools as literals.
  HSave::SaveFloat("f", 0.1f, Type::eGameInfo);
  // 16777216 is 2^24 and is expected as 16777216.0, so a whole number still reads as a float. The
  // next value is the lowest finite float. Printed as a double, 0.1f would come out as
  // 0.10000000149011612, which is why the short form matters.
  HSave::SaveFloat("g", 16777216.0f, Type::eGameInfo);
  HSave::SaveFloat("h", -3.4028235e38f, Type::eGameInfo);
  HSave::SaveBool("_SongLoop", true, Type::eGameInfo);
  // GetData shows the record in memory: the floats and the bool are in it although Save has not
  // run since they were set.
  EXPECT_EQ(HSave::GetData(Type::eGameInfo),
            R"({"StringDic":{"HGameLanguageSet":"en"},"IntDic":{"LastLevel":3,"GameCoin":250},)"
            R"("FloatDic":{"f":0.1,"g":16777216.0,"h":-3.4028235e+38},"BoolDic":{"_SongLoop":true}})");
  HSave::Save(Type::eGameInfo);

  Restart();
  // Two frames more than the 4 of the first start, because the game-info record now takes three
  // frames where it took one.
  EXPECT_EQ(LoadSaves(), 6);  // the game-info file takes three frames: exists, read, parse
  EXPECT_EQ(HSave::sGameInfo()->GetFloat("f", 0), 0.1f);
  EXPECT_EQ(HSave::sGameInfo()->GetFloat("h", 0), -3.4028235e38f);
  EXPECT_TRUE(HSave::LoadBool("_SongLoop", false, Type::eGameInfo));
  EXPECT_TRUE(HSave::KeyExists("_SongLoop", Type::eGameInfo));  // held only in the bool map
  EXPECT_EQ(HSave::LoadString("HGameLanguageSet", Type::eGameInfo), "en");
  EXPECT_TRUE(Reports().empty());
}

TEST_F(HSaveTest, SongStatesAreTheStoredObjectsAndKeepTheirShape) {
  LoadSaves();
  EXPECT_EQ(HSave::LoadSongState("Song_A"), nullptr);
  auto state = std::make_shared<SongState>();
  state->has = true;
  state->bestScore = 0.1f;
  state->maxCombo = 12;
  HSave::SaveSongState("Song_A", state);
  HSave::SaveInt("DC_Song_A", -1, Type::eSongState);
  // Comparing shared pointers compares addresses, so this demands the very object that was stored,
  // not an equal copy.
  EXPECT_EQ(HSave::LoadSongState("Song_A"), state);
  EXPECT_TRUE(HSave::KeyExists("Song_A", Type::eSongState));

  // The song manager changes the object it got and saves.
  HSave::LoadSongState("Song_A")->Completion = 0.75f;
  // One field is changed through the loaded pointer and one through the pointer kept here. Both
  // must appear in the file, with no second SaveSongState call before Save.
  state->downError = "timeout";
  HSave::Save(Type::eSongState);
  EXPECT_EQ(File("Save_SongState.save"),
            std::string(R"({"SongStateDic":{"Song_A":{"downloading":false,"allSize":0,"downloadSize":0,)"
                        R"("downError":"timeout","has":true,"bestScore":0.1,"maxCombo":12,"Completion":0.75,)"
                        R"("cupCount":0,"adCount":0,"ulLv":0}},"StringDic":{},"IntDic":{"DC_Song_A":-1},)"
                        R"("FloatDic":{},"BoolDic":{}})"));

  // Members in any order, unknown ones ignored, null as no error.
  Restart();
  // The text also lacks StringDic, FloatDic and BoolDic, and most members of the song state. The
  // empty report list at the end shows that absent parts are accepted silently.
  WriteFile("Save_SongState.save",
            R"({"IntDic":{},"SongStateDic":{"B":{"ulLv":4,"downError":null,"extra":1,"bestScore":2.5,"has":true}}})");
  LoadSaves();
  auto b = HSave::LoadSongState("B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->ulLv, 4);
  EXPECT_FALSE(b->downError.has_value());
  EXPECT_EQ(b->bestScore, 2.5f);
  EXPECT_TRUE(b->has);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(HSaveTest, BrokenFilesAreReportedLoadedEmptyAndReplacedByTheNextSave) {
  struct Case {
    const char* file;
    Type type;
    const char* text;
    const char* report;  // the start of the report, "" for none
  };
  // Empty text, null and {} count as an empty record and give no report. [1,2] is valid JSON but
  // not an object, so it is refused like broken text. In the last case the document is an object
  // and only IntDic has the wrong kind, so just the common prefix of the message is expected.
  const Case cases[] = {
      {"Save_GameInfo.save", Type::eGameInfo, "not json {", "HSave: cannot read "},
      {"Save_GameInfo.save", Type::eGameInfo, "[1,2]", "HSave: cannot read "},
      {"Save_GameInfo.save", Type::eGameInfo, "{}", ""},
      {"Save_GameInfo.save", Type::eGameInfo, "", ""},
      {"Save_GameInfo.save", Type::eGameInfo, " null ", ""},
      {"Save_SongRandomState.save", Type::eSongRandomState, "{\"IntDic\":{\"Ramdom_A\":", "HSave: cannot read "},
      {"Save_SongState.save", Type::eSongState, "\x01\x02", "HSave: cannot read "},
      {"Save_CarInfo.save", Type::eCarInfo, "{\"IntDic\":7}", "HSave: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " <- " + c.text);
    // Restarting clears the reports of the round before, so the count of one below belongs to this
    // case alone. A file saved by an earlier round may still be there, but it is whole and adds no
    // report.
    Restart();
    WriteFile(c.file, c.text);
    LoadSaves();
    Save_Base* record = HSave::GetSaveBase(c.type);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->ToJson().find("\"IntDic\":{}") != std::string::npos, true);
    std::vector<std::string> reports = Reports();
    if (*c.report) {
      ASSERT_EQ(reports.size(), 1u);
      // rfind with position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(reports[0].rfind(c.report, 0), 0u) << reports[0];
      EXPECT_NE(reports[0].find(c.file), std::string::npos) << reports[0];
      EXPECT_EQ(File(c.file), c.text);  // the broken file stays until a save
    } else {
      EXPECT_TRUE(reports.empty());
    }
    // The record must stay usable after a failed load: the new entry goes into the empty record,
    // and the save replaces the broken text.
    HSave::SaveInt("k", 1, c.type);
    HSave::Save(c.type);
    EXPECT_NE(File(c.file).find(R"("IntDic":{"k":1})"), std::string::npos) << File(c.file);
  }
}

TEST_F(HSaveTest, EntriesOfTheWrongKindAreLeftOutAndReported) {
  // 4294967296 is 2^32, too large for a 32-bit int. It has to be left out and named in the report,
  // since cutting it to 32 bits would quietly give 0.
  WriteFile("Save_GameInfo.save",
            R"({"StringDic":{"a":"x","b":2},"IntDic":{"LastLevel":"x","GameCoin":5,"big":4294967296},)"
            R"("BoolDic":{"on":true}})");
  LoadSaves();
  EXPECT_EQ(HSave::LoadInt("GameCoin", 0, Type::eGameInfo), 5);
  EXPECT_EQ(HSave::LoadInt("LastLevel", 1, Type::eGameInfo), 1);
  EXPECT_EQ(HSave::LoadString("a", Type::eGameInfo), "x");
  EXPECT_TRUE(HSave::LoadBool("on", false, Type::eGameInfo));
  // All the bad entries of the file share one report, each named by map, key and the JSON kind
  // found. The good entries beside them are still loaded.
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_NE(Reports()[0].find("StringDic.b (number), IntDic.LastLevel (string), IntDic.big (number)"),
            std::string::npos)
      << Reports()[0];
}

TEST_F(HSaveTest, AFailedWriteKeepsTheOldFile) {
  struct Case {
    const char* fault;
    bool fullDisk;  // not reported to analytics
  };
  const Case cases[] = {{"full disk", true}, {"folder in the way", false}};
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    Restart();
    LoadSaves();
    HSave::SaveInt("GameCoin", 1, Type::eGameInfo);
    HSave::Save(Type::eGameInfo);
    const std::string old = File("Save_GameInfo.save");
    // The atomic writer writes "<file>.tmp" first: make that write fail.
    const fs::path tmp = dataDir / "Save_GameInfo.save.tmp";
    // Both faults strike the temporary file. Through the link every write ends in the disk-full
    // error of /dev/full, while a folder cannot be opened for writing at all, which is a different
    // error and so is expected in analytics.
    if (c.fullDisk) {
      fs::create_symlink("/dev/full", tmp);
    } else {
      fs::create_directory(tmp);
    }
    // Drops earlier messages, so the error looked for below must come from the save that fails.
    log->Clear();
    HSave::SaveInt("GameCoin", 2, Type::eGameInfo);
    HSave::Save(Type::eGameInfo);
    // After the failure disk and memory differ: the file still holds 1 and the record holds 2. The
    // later save can therefore write the 2 without setting it again.
    EXPECT_EQ(File("Save_GameInfo.save"), old);
    EXPECT_EQ(HSave::LoadInt("GameCoin", 0, Type::eGameInfo), 2);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "HSave: cannot save " + (dataDir / "Save_GameInfo.save").string() +
                                                           ", the old file is kept"));
    EXPECT_EQ(Reports().size(), c.fullDisk ? 0u : 1u);
    if (c.fullDisk) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(tmp))) << "temp left behind";
    }
    // Removes the link itself, not /dev/full, or else the folder, so that the next save can go
    // through.
    fs::remove_all(tmp);
    HSave::Save(Type::eGameInfo);
    EXPECT_NE(File("Save_GameInfo.save").find(R"("GameCoin":2)"), std::string::npos);
  }
}

TEST_F(HSaveTest, RecordsThatAreNotThereGiveDefaultsAndReports) {
  // Before Load reaches them.
  HSave::SaveInt("LastLevel", 5, Type::eGameInfo);
  EXPECT_EQ(HSave::LoadInt("LastLevel", 1, Type::eGameInfo), 1);
  EXPECT_EQ(HSave::LoadString("x", Type::eGameInfo), "");
  EXPECT_EQ(HSave::LoadSongState("A"), nullptr);
  EXPECT_FALSE(HSave::KeyExists("LastLevel", Type::eGameInfo));
  HSave::SaveSongState("A", std::make_shared<SongState>());
  HSave::Save(Type::eHeroInfo);
  LoadSaves();
  EXPECT_FALSE(HSave::KeyExists("x", Type::eDefault));
  HSave::Save(Type::eDefault);
  EXPECT_EQ(HSave::GetPath(Type::eDefault), "");
  EXPECT_EQ(HSave::GetData(Type::eDefault), "");
  // The four eGameInfo calls made before the load leave one "SaveBase is Null" message between
  // them, and GetPath and GetData on eDefault add none. The list is compared in order, so moving a
  // call above changes the expected result.
  EXPECT_EQ(Reports(), (std::vector<std::string>{"SaveBase is Null:eGameInfo",
                                                 "HSave.SaveSongState: the song states are not loaded",
                                                 "HSave.Save: no record for eHeroInfo", "SaveBase is Null:eDefault",
                                                 "HSave.Save: no record for eDefault"}));
  EXPECT_EQ(HSave::LoadInt("LastLevel", 1, Type::eGameInfo), 1);  // the early write was dropped
}

TEST_F(HSaveTest, OnlySavedRecordsSurviveARestartAndDeleteAllKeyRemovesFiles) {
  LoadSaves();
  // This value is set but its type is not saved before the restart, so it must come back as the
  // default 0, while CarS_1 returns as 1.
  HSave::SaveInt("HeroGuide_1", 1, Type::eHeroInfo);
  HSave::SaveInt("CarS_1", 1, Type::eCarInfo);
  HSave::Save(Type::eCarInfo);
  Restart();
  LoadSaves();
  EXPECT_EQ(HSave::LoadInt("HeroGuide_1", 0, Type::eHeroInfo), 0);
  EXPECT_EQ(HSave::LoadInt("CarS_1", 0, Type::eCarInfo), 1);

  // Together with the car file saved before the restart, this puts all five files on disk, so the
  // checks after DeleteAllKey mean something.
  for (Type t : {Type::eGameInfo, Type::eSongState, Type::eHeroInfo, Type::eSongRandomState}) HSave::Save(t);
  HSave::DeleteAllKey();
  for (const char* f : {"Save_GameInfo.save", "Save_SongState.save", "Save_SongRandomState.save", "Save_HeroInfo.save",
                        "Save_CarInfo.save"})
    EXPECT_FALSE(fs::exists(dataDir / f)) << f;
  EXPECT_EQ(HSave::LoadInt("CarS_1", 0, Type::eCarInfo), 1);  // memory is kept
  HSave::Save(Type::eCarInfo);
  EXPECT_TRUE(fs::exists(dataDir / "Save_CarInfo.save"));
  EXPECT_TRUE(Reports().empty());
}

TEST_F(HSaveTest, DiskFullCodes) {
  struct Case {
    int code;
    bool full;
  };
  // 0x80070070 and 0x10027 hold 112 and 39 in their low 16 bits, so a code must be recognised with
  // other bits set above it. The cast is needed because 0x80070070 does not fit a signed 32-bit
  // int.
  for (Case c : {Case{39, true}, Case{112, true}, Case{static_cast<int>(0x80070070u), true}, Case{0x10027, true}, Case{40, false},
                 Case{0, false}}) {
    EXPECT_EQ(HSave::IsDiskFull(c.code), c.full) << c.code;
  }
  // For exceptions the error code decides, not the text: a used-up quota counts as a full disk, a
  // permission error does not, and a runtime_error with the familiar wording does not either.
  EXPECT_TRUE(HSave::IsDiskFull(std::system_error(ENOSPC, std::generic_category())));
  EXPECT_TRUE(HSave::IsDiskFull(std::system_error(EDQUOT, std::system_category())));
  EXPECT_FALSE(HSave::IsDiskFull(std::system_error(EACCES, std::generic_category())));
  EXPECT_FALSE(HSave::IsDiskFull(std::runtime_error("No space left on device")));
}

}  // namespace
