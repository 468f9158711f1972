// The game program as a user meets it: the real binary, run with bad arguments and unusable
// folders, must say what is wrong on one line and exit with the documented code.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. Run copies the table as the base of the child's
// environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// What one run left behind. exitCode stays -1 if the fork or the wait fails, a value that no
// finished child can give.
struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a missing output file looks the same
// as an empty one.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A final newline adds no empty line: "a\n" gives one line and "" gives none, while a blank line
// in between counts. The one-line check in ExpectOneLine depends on this.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Replaces each "$ROOT" with the case's folder and "$TESTPACK" with the tests' content pack.
std::string Expand(std::string s, const fs::path& root) {
  const std::map<std::string, std::string> names = {{"$ROOT", root.string()},
                                                    {"$TESTPACK", MR_TEST_DATA "/content"}};
  // Each search starts again from the front until the name is gone, so repeats are replaced too. A
  // value must therefore not contain its own name, or the loop would not end. With root /tmp/x,
  // "$ROOT/a" becomes "/tmp/x/a".
  for (const auto& [name, value] : names)
    for (size_t at; (at = s.find(name)) != std::string::npos;) s.replace(at, name.size(), value);
  return s;
}

// Environment changes of a case: a value sets the variable, nullopt removes it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

struct Case {
  const char* what;
  std::vector<std::string> args;
  int exitCode;
  std::string says;  // what the one line on standard error holds ($ROOT expanded)
  // Runs just before the game to build what the case needs on disk; null when nothing has to be
  // there.
  std::function<void(const fs::path& root)> prepare = nullptr;
  // Applied over the defaults that Run sets, so a case can replace or remove them.
  EnvChanges env = {};
};

// The temporary stream closes at the end of the statement, so the file is complete before the game
// starts.
void MakeFile(const fs::path& path) { std::ofstream(path) << "not a folder\n"; }

class GameProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side apart, and the counter keeps the
    // tests within one process apart.
    static std::atomic<int> counter{0};
    root = fs::temp_directory_path() /
           ("mr_game_program_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // Process ids are reused, so a folder left by an earlier process could have this name.
    // Removing it makes the test start empty.
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override {
    // Rights have to come back before the removal, because a folder that cannot be listed or
    // written cannot be emptied.
    Unlock(root);
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the teardown.
    fs::remove_all(root, ec);
  }
  // Cases take rights away; give them back so the folder can go.
  static void Unlock(const fs::path& dir) {
    ::chmod(dir.c_str(), 0755);
    // The chmod above comes first since a folder without rights cannot be opened for listing. With
    // an error code a failure ends the walk instead of throwing.
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::end(it); it.increment(ec))
      if (it->is_directory(ec)) Unlock(it->path());
  }

  // Runs the game with `args` ($ROOT expanded), its data folder in $ROOT/data unless the case
  // says otherwise, and no display.
  Outcome Run(const std::vector<std::string>& args, const EnvChanges& changes = {}) {
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string kv = *e;
      // Splits at the first equals sign, so "A=b=c" gives A and "b=c". An entry without one is
      // dropped.
      size_t eq = kv.find('=');
      if (eq != std::string::npos) env[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    // The data folder moves into the case's own folder so that no real saves are touched, and the
    // other settings are removed so that the caller's shell cannot change the result.
    EnvChanges all = {{"MR_DATA_DIR", (root / "data").string()},
                      {"MR_ASSETS_DIR", std::nullopt},
                      {"DISPLAY", std::nullopt},
                      {"WAYLAND_DISPLAY", std::nullopt},
                      {"SDL_VIDEODRIVER", std::nullopt}};
    // Overwrites by key, so a case that gives MR_DATA_DIR as nullopt also cancels the default set
    // above.
    for (const auto& [k, v] : changes) all[k] = v;
    for (const auto& [k, v] : all) {
      if (v)
        env[k] = Expand(*v, root);
      else
        env.erase(k);
    }
    std::vector<std::string> envText, argText = {MR_GAME_BINARY};
    for (const auto& [k, v] : env) envText.push_back(k + "=" + v);
    for (const std::string& a : args) argText.push_back(Expand(a, root));
    // The pointers are taken only after both string vectors are complete. Growing a vector moves
    // its strings, and the characters of a short string move with it, which would leave earlier
    // pointers dangling.
    std::vector<char*> envp, argv;
    for (std::string& s : envText) envp.push_back(s.data());
    for (std::string& s : argText) argv.push_back(s.data());
    // execve finds the end of both arrays by this null pointer.
    envp.push_back(nullptr);
    argv.push_back(nullptr);

    // Files rather than pipes: the parent can wait for the child first and read afterwards,
    // without the child blocking on a full pipe.
    const fs::path outPath = root / "stdout.txt", errPath = root / "stderr.txt";
    // The argument and environment arrays are ready before the fork, so the child has only system
    // calls to make before execve. Allocating there could hang if another thread held the
    // allocator's lock at the fork.
    pid_t pid = ::fork();
    if (pid == 0) {
      int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      // _exit skips the exit handlers and stdio buffers copied from the parent. 126 and 127 mark a
      // child that never became the game; no test expects either code.
      if (out < 0 || err < 0) ::_exit(126);
      ::dup2(out, 1);
      ::dup2(err, 2);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    Outcome o;
    int status = 0;
    // The failed fork is tested first because waitpid with -1 would wait for some other child.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return o;
    // Death by a signal becomes 128 plus its number, as in a shell: signal 11 gives 139. A crash
    // therefore cannot pass for the expected exit codes 0, 1 or 2.
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    o.out = ReadAll(outPath);
    o.err = ReadAll(errPath);
    return o;
  }

  // Cases run in order in one shared root, and what earlier ones created is still there. Each
  // prepare step therefore needs a name no other case in its table uses.
  void ExpectOneLine(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      if (c.prepare) c.prepare(root);
      Outcome o = Run(c.args, c.env);
      EXPECT_EQ(o.exitCode, c.exitCode) << o.err;
      const std::vector<std::string> lines = Lines(o.err);
      // Has to be an ASSERT, as lines[0] below does not exist when nothing was printed. A failure
      // leaves this function, so the remaining cases are not run.
      ASSERT_EQ(lines.size(), 1u) << o.err;
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(lines[0].rfind("game: ", 0), 0u) << lines[0];
      // Expanded with the same root as the arguments, so messages that repeat a path can be
      // compared.
      EXPECT_NE(lines[0].find(Expand(c.says, root)), std::string::npos) << lines[0];
      EXPECT_EQ(o.out, "") << "nothing starts after a start-up error";
    }
  }

  fs::path root;
};

TEST_F(GameProgramTest, BadArgumentsAndFoldersSayWhatIsWrongAndExit2) {
  // The first two rows are near misses of --frames and --auto-play: a shortened or misspelt option
  // must be refused, not guessed. Rows that need files, folders or environment changes give them
  // after the message.
  const std::vector<Case> cases = {
      {"unknown option", {"--frame", "10"}, 2, "unknown option --frame"},
      {"unknown flag", {"--autoplay"}, 2, "unknown option --autoplay"},
      {"stray word", {"stray"}, 2, "unexpected argument stray"},
      {"not a number", {"--frames", "ten"}, 2, "--frames takes a whole number"},
      {"negative frames", {"--frames", "-5"}, 2, "--frames takes a whole number"},
      {"negative seconds", {"--seconds", "-1"}, 2, "--seconds takes a number"},
      {"step of zero", {"--step", "0"}, 2, "--step takes a number of seconds in (0, 1]"},
      {"offset out of range", {"--utc-offset", "100000"}, 2, "--utc-offset takes minutes"},
      {"missing value", {"--seed"}, 2, "--seed needs a value"},
      {"empty scene", {"--scene", ""}, 2, "--scene needs a value"},
      {"empty data folder", {"--data-dir", ""}, 2, "--data-dir needs a value"},
      {"unknown scene",
       {"--scene", "NoSuchScene"},
       2,
       "no scene 'NoSuchScene' in the content pack"},
      {"unreadable wall clock", {"--wall-clock", "soon"}, 2, "--wall-clock: cannot read 'soon'"},
      {"missing assets folder",
       {"--assets", "$ROOT/nowhere"},
       2,
       "the content pack folder $ROOT/nowhere does not exist"},
      {"empty assets folder",
       {"--assets", "$ROOT/empty"},
       2,
       "$ROOT/empty holds no content pack",
       [](const fs::path& r) { fs::create_directories(r / "empty"); }},
      {"assets a file",
       {"--assets", "$ROOT/pack.txt"},
       2,
       "the content pack folder $ROOT/pack.txt is not a folder",
       [](const fs::path& r) { MakeFile(r / "pack.txt"); }},
      {"default assets folder missing",
       {},
       2,
       "the content pack folder $ROOT/gone does not exist",
       nullptr,
       {{"MR_ASSETS_DIR", "$ROOT/gone"}}},
      {"a file in the way of the data folder",
       {"--data-dir", "$ROOT/blocker/data"},
       2,
       "cannot create folder $ROOT/blocker/data: Not a directory",
       [](const fs::path& r) { MakeFile(r / "blocker"); }},
      {"the data folder a file",
       {"--data-dir", "$ROOT/saves"},
       2,
       "cannot create folder $ROOT/saves: a file is in its place",
       [](const fs::path& r) { MakeFile(r / "saves"); }},
      {"transcript folder missing",
       {"--transcript", "$ROOT/no/such/t.txt"},
       2,
       "cannot write the transcript to $ROOT/no/such/t.txt"},
      {"input script missing", {"--input", "$ROOT/none.json"}, 2, "--input: "},
      {"window without a display",
       {"--window", "--frames", "1"},
       2,
       "no display to open a window on"},
  };
  ExpectOneLine(cases);
}

TEST_F(GameProgramTest, FoldersWithoutRightsSayWhatIsWrongAndExit2) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "running as root: permission bits do not stop root, so these folders work";
  // Builds a prepare step that creates the folder first and then takes every right away. Without
  // search permission nothing below it can be reached, which is why the cases name a path inside
  // it.
  auto locked = [](const char* name) {
    return [name](const fs::path& r) {
      fs::create_directories(r / name);
      fs::permissions(r / name, fs::perms::none);
    };
  };
  const std::vector<Case> cases = {
      {"data folder's parent not searchable",
       {"--data-dir", "$ROOT/locked/data"},
       2,
       "cannot create folder $ROOT/locked/data: Permission denied",
       locked("locked")},
      {"read-only data folder",
       {"--data-dir", "$ROOT/readonly"},
       2,
       "cannot write to $ROOT/readonly: Permission denied",
       [](const fs::path& r) {
         fs::create_directories(r / "readonly");
         // Read and search without write: the folder can be entered and listed, but nothing can be
         // created in it.
         fs::permissions(r / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
       }},
      {"default data folder under a HOME that cannot be searched",
       {},
       2,
       "cannot create folder $ROOT/home/.local/share/music_runner: Permission denied",
       locked("home"),
       {{"MR_DATA_DIR", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}, {"HOME", "$ROOT/home"}}},
      {"assets folder's parent not searchable",
       {"--assets", "$ROOT/hidden/pack"},
       2,
       "cannot read the content pack folder $ROOT/hidden/pack: Permission denied",
       locked("hidden")},
  };
  ExpectOneLine(cases);
}

TEST_F(GameProgramTest, ASceneThatLoadsWithErrorsExits1) {
  // The tests' scene uses components that only the test binaries have.
  Outcome o = Run({"--assets", "$TESTPACK", "--scene", "EngineTest", "--frames", "60"});
  // Exit code 1 sets a scene that loads with errors apart from bad arguments and folders, which
  // give 2.
  EXPECT_EQ(o.exitCode, 1) << o.err;
  const std::vector<std::string> lines = Lines(o.err);
  ASSERT_GT(lines.size(), 1u) << o.err;  // the errors themselves, then the verdict
  EXPECT_NE(lines.back().find("game: the scene 'EngineTest' did not load cleanly"),
            std::string::npos)
      << o.err;
  // The closing summary is still printed, and it counts 0 frames although 60 were asked for: the
  // run ends before its first frame.
  EXPECT_NE(o.out.find("stopped after 0 frames"), std::string::npos) << o.out;
}

TEST_F(GameProgramTest, AGoodStartMakesMissingParentsOfTheDataFolder) {
  // Zero frames end the run right after the start-up, which is the part under test.
  Outcome o = Run({"--data-dir", "$ROOT/a/b/data", "--frames", "0"});
  EXPECT_EQ(o.exitCode, 0) << o.err;
  // The root starts empty, so the game had to create a, a/b and a/b/data itself.
  EXPECT_TRUE(fs::is_directory(root / "a/b/data"));
  EXPECT_NE(o.out.find("game: stopped after 0 frames"), std::string::npos) << o.out;
}

TEST_F(GameProgramTest, HelpGivesEachOptionWithItsUnitAndDefault) {
  Outcome o = Run({"--help"});
  EXPECT_EQ(o.exitCode, 0);
  EXPECT_EQ(o.err, "");
  // Each text may stand anywhere in the output, so the help can be reordered without breaking
  // this. Changing a default, unit or option name there means changing it here.
  for (const char* text : {"--frames N",
                           "default 900",
                           "--seconds S",
                           "game time",
                           "--step S",
                           "1/60 s",
                           "--data-dir DIR",
                           "$MR_DATA_DIR",
                           "$XDG_DATA_HOME/music_runner",
                           "~/.local/share/music_runner",
                           "--assets DIR",
                           "$MR_ASSETS_DIR",
                           "--scene NAME",
                           "default Boot",
                           "--seed N",
                           "--wall-clock",
                           "--utc-offset MIN",
                           "--transcript FILE",
                           "instead of standard output",
                           "--input FILE",
                           "README.md, \"Input scripts\"",
                           "--auto-play",
                           "--window",
                           "Exit status"})
    EXPECT_NE(o.out.find(text), std::string::npos) << text;
}

}  // namespace
