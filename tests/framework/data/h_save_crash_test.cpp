// A process killed at any moment while it saves leaves each save file either the old record or
// the new one, complete: never a mix, a truncated file or no file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

#include "engine/app/file_io.h"
#include "framework/data/h_save.h"
#include "framework/tasks/game_tools.h"
#include "nlohmann/json.hpp"
#include "support/engine_fixture.h"

namespace {

using Type = HSave::SaveType;

// The padding grows and shrinks with the sequence number, so a record cut short or mixed with
// its predecessor cannot pass for a whole one.
std::string PadFor(int seq) { return std::string(static_cast<size_t>(seq % 7919) + 1, 'a' + seq % 26); }

void SaveRecord(int seq) {
  HSave::SaveInt("Seq", seq, Type::eGameInfo);
  HSave::SaveString("Pad", PadFor(seq), Type::eGameInfo);
  HSave::Save(Type::eGameInfo);
}

class HSaveCrashTest : public testing_support::EngineTest {
 protected:
  void LoadSaves() {
    engine::Coroutine load = GameTools::StartToolCoroutine(HSave::Load());
    for (int i = 0; i < 100 && !load.IsDone(); ++i) Step();
    ASSERT_TRUE(load.IsDone());
  }
  // The sequence number of the record on disk, after checking it is whole.
  int RecordOnDisk() {
    std::string text = engine::ReadWholeFile(HSave::GameInfoPath()).value_or("");
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
      ADD_FAILURE() << "not a whole record: " << text.size() << " bytes";
      return -1;
    }
    int seq = doc["IntDic"]["Seq"].get<int>();
    EXPECT_EQ(doc["StringDic"]["Pad"].get<std::string>(), PadFor(seq)) << "record " << seq;
    return seq;
  }
};

TEST_F(HSaveCrashTest, AKillAtAnyMomentLeavesTheOldOrTheNewRecordWhole) {
  LoadSaves();
  std::mt19937 random(20261228);
  for (int round = 0; round < 150; ++round) {
    const int base = round * 100000;
    SaveRecord(base);  // the record every later one replaces
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      for (int seq = base + 1;; ++seq) {
        SaveRecord(seq);
        if (::write(pipeFds[1], &seq, sizeof seq) != sizeof seq) ::_exit(1);
      }
    }
    ::close(pipeFds[1]);
    // Kill after a random number of finished saves: the signal lands somewhere in the next one.
    const int savesBeforeKill = std::uniform_int_distribution<int>(0, 12)(random);
    int lastDone = base;
    for (int i = 0; i < savesBeforeKill; ++i)
      ASSERT_EQ(::read(pipeFds[0], &lastDone, sizeof lastDone), static_cast<ssize_t>(sizeof lastDone));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    const int seq = RecordOnDisk();
    // A save reported finished is never lost (the child may have finished more than the parent
    // has read from the pipe).
    EXPECT_GE(seq, lastDone) << "round " << round;
    if (HasFailure()) return;
    LoadSaves();  // the parent's record goes on from what the disk holds
  }
}

}  // namespace
