/*
 * Exercises the GameTools helpers that mostly work without the tick: size texts, digests and
 * files, pinyin initials, vector lengths, type lookup, layer hiding and scene search. Most tests
 * compare results with fixed values and favour borders, such as one below a unit or an exactly
 * equal length. The file tests write into the fixture's data folder. Failures come in three
 * styles, which the tests keep apart: an exception, a logged error with a marker value, or a quiet
 * empty result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layer_mask.h"
#include "framework/tasks/game_tools.h"
#include "support/engine_fixture.h"
#include "ui/framework/i_view_manager.h"

namespace {
class GameToolsUtilitiesTest : public testing_support::EngineTest {};

TEST_F(GameToolsUtilitiesTest, SizeTexts) {
  struct Case {
    double size;
    const char* text;
  };
  // The unit changes at exact powers of 1024. One byte below a gigabyte still counts as Mb, and
  // 1023.999999 is then rounded to 1024.00.
  const Case cases[] = {{0, "0.00 Byte"},        {1023, "1023.00 Byte"},
                        {1024, "1.00 Kb"},       {1536, "1.50 Kb"},
                        {1048576, "1.00 Mb"},    {1073741823, "1024.00 Mb"},
                        {1073741824, "1.00 Gb"}, {5.5 * 1073741824.0, "5.50 Gb"}};
  for (const Case& c : cases) EXPECT_EQ(GameTools::CountSize(c.size), c.text) << c.size;
}

TEST_F(GameToolsUtilitiesTest, Digests) {
  EXPECT_EQ(GameTools::Md5String(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(GameTools::Md5String("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
  std::string file = (dataDir / "sub" / "a.txt").string();
  // The folder "sub" does not exist yet; writing creates it.
  GameTools::FileWrite(file, "abc");
  EXPECT_EQ(GameTools::FileRead(file), "abc");
  // Three bytes of mark and three letters. FileRead above leaves the mark out, while size and
  // digest include it.
  EXPECT_EQ(GameTools::GetFileSize(file), 6);  // with the byte-order mark
  // The literal is split because a, b and c are hex digits and would otherwise be read as part of
  // the last escape.
  EXPECT_EQ(GameTools::Md5file(file), GameTools::Md5String("\xEF\xBB\xBF"
                                                           "abc"));
  // A missing file makes the digest throw, while reading it gives an empty text.
  EXPECT_THROW(GameTools::Md5file((dataDir / "missing").string()), std::runtime_error);
  EXPECT_EQ(GameTools::FileRead((dataDir / "missing").string()), "");
}

// A size that cannot be read is an error in the log and -1, never an exception: a missing file,
// a folder, and a file inside a file.
TEST_F(GameToolsUtilitiesTest, FileSizeOfWhatIsNoFileIsLoggedAndMinusOne) {
  std::string file = (dataDir / "a.txt").string();
  GameTools::FileWrite(file, "abc");
  for (const std::string& path :
       {(dataDir / "missing").string(), dataDir.string(), (dataDir / "a.txt" / "b").string()}) {
    SCOPED_TRACE(path);
    // Emptied per path, so an error left by the previous one cannot satisfy the check.
    log->Clear();
    // Starts at 0 so that the -1 must come from the call.
    int64_t size = 0;
    EXPECT_NO_THROW(size = GameTools::GetFileSize(path));
    EXPECT_EQ(size, -1);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "GetFileSize: " + path));
  }
}

TEST_F(GameToolsUtilitiesTest, PinyinInitials) {
  EXPECT_EQ(GameTools::GetChinSpell(""), "");
  // Latin letters are raised to upper case, the digit is dropped, and each Chinese character gives
  // the first letter of its pinyin: zhong is Z, guo is G.
  EXPECT_EQ(GameTools::GetChinSpell("ab1中国x"), "ABZGX");
  EXPECT_EQ(GameTools::GetChinSpell("\xE5\x90\x96"), "");  // U+5416 is in no entry
  EXPECT_EQ(GameTools::GetChinSpell("阿左"), "AZ");
  EXPECT_EQ(GameTools::GetFirSpell(""), "*");
  EXPECT_EQ(GameTools::GetFirSpell("b中"), "B");
  // Looks at the first character alone, and answers "*" where GetChinSpell would give nothing.
  EXPECT_EQ(GameTools::GetFirSpell("中国"), "Z");
  EXPECT_EQ(GameTools::GetFirSpell("啊"), "A");
  EXPECT_EQ(GameTools::GetFirSpell("，"), "*");   // punctuation: below the first bound
  EXPECT_EQ(GameTools::GetFirSpell("1a"), "1a");  // one byte: the text itself
  EXPECT_EQ(GameTools::GetFirSpell("\xF0\x9F\x98\x80"),
            "\xF0\x9F\x98\x80");  // no code-page 936 code
}

TEST_F(GameToolsUtilitiesTest, PinyinTableShape) {
  auto table = GameTools::strChinese();
  ASSERT_FALSE(table.empty());
  char previous = 'A';
  for (const char* entry : table) {
    char letter = entry[0];
    EXPECT_GE(letter, previous);
    EXPECT_TRUE(letter >= 'A' && letter <= 'Z' && letter != 'I' && letter != 'V');
    previous = letter;
  }
  EXPECT_EQ(std::string(table.front()).substr(0, 1), "A");
  EXPECT_EQ(std::string(table.back()).substr(0, 1), "Z");
}

TEST_F(GameToolsUtilitiesTest, VectorLengthTests) {
  using M = GameTools::Mathf;
  // Long asks whether the first is strictly longer. These two differ in direction but not in
  // length, so the answer is false both ways round.
  EXPECT_FALSE(M::Long(engine::Vector3(1, 2, 3), engine::Vector3(1, 2, -3)));
  EXPECT_FALSE(M::Long(engine::Vector3(1, 2, -3), engine::Vector3(1, 2, 3)));
  // The length is 5: more than 4.9, but in the next line not more than 5.
  EXPECT_TRUE(M::Long(engine::Vector3(3, 4, 0), 4.9f));
  EXPECT_FALSE(M::Long(engine::Vector2(3, 4), 5.0f));
  EXPECT_FLOAT_EQ(M::Distance(engine::Vector3(0, 0, 0), engine::Vector3(3, 4, 0)), 5.0f);
}

TEST_F(GameToolsUtilitiesTest, ChildTypesAreCachedByBase) {
  const auto& concrete =
      GameTools::GetChildTypes(GameTools::ass(), engine::Behaviour::StaticType(), false);
  // The last argument differs from the first call, yet the same list comes back: the cache goes by
  // the base type, not by this flag. References are kept so that the addresses can be compared.
  const auto& again =
      GameTools::GetChildTypes(GameTools::ass(), engine::Behaviour::StaticType(), true);
  EXPECT_EQ(&concrete, &again);
  bool hasTools = false;
  for (auto* t : GameTools::GetAssignableType<engine::Behaviour>(GameTools::ass()))
    hasTools |= t->name == "GameTools";
  EXPECT_TRUE(hasTools);
}

// The game's view managers are its screens: no demo screen among them.
TEST_F(GameToolsUtilitiesTest, TheViewManagersFoundAreTheGamesScreensOnly) {
  std::set<std::string> names;
  for (auto* t : GameTools::GetAssignableType<H_UIFramework::IViewManager>(GameTools::ass()))
    names.insert(t->name);
  EXPECT_TRUE(names.count("UI_WaitManager"));
  EXPECT_TRUE(names.count("MessageBoxManager"));
  EXPECT_FALSE(names.count("UI_TestManager"));
}

// A call that does not compile makes the concept false instead of stopping the build, so a refused
// argument type can be tested.
template <class P>
concept IsNullTakes = requires(P p) {
  GameTools::IsNull(p);
};
// A raw pointer to a destroyed object may point at freed memory: only a handle is taken.
static_assert(!IsNullTakes<engine::Object*>);
// The counterpart shows that the concept is not simply false for everything.
static_assert(IsNullTakes<engine::Ref<engine::GameObject>>);

TEST_F(GameToolsUtilitiesTest, IsNullReadsTrueOnceTheObjectIsDestroyed) {
  engine::Ref<engine::GameObject> held(engine::GameObject::New("Held"));
  EXPECT_FALSE(GameTools::IsNull(held));
  engine::Object::Destroy(held.get());
  Step(1);  // destroyed and freed at the end of the frame
  EXPECT_TRUE(GameTools::IsNull(held));
  // A handle that never held an object counts as null as well.
  EXPECT_TRUE(GameTools::IsNull(engine::Ref<engine::GameObject>()));
}

// Hiding moves the object and its child to the hidden layer, and showing puts each back on its
// own: 5 and 9, not the parent's layer for both.
TEST_F(GameToolsUtilitiesTest, LayerHideRemembersTheLayer) {
  auto* go = engine::GameObject::New("Hidden");
  auto* child = engine::GameObject::New("Child");
  child->transform()->SetParent(go->transform());
  go->set_layer(5);
  child->set_layer(9);
  int hidden = GameTools::IgnoreDisplayLayer();
  EXPECT_EQ(hidden, engine::LayerMask::NameToLayer("IgnoreDisplay"));
  GameTools::ActiveObject(go, false);
  EXPECT_EQ(go->layer(), hidden);
  EXPECT_EQ(child->layer(), hidden);
  GameTools::ActiveObject(go, true);
  EXPECT_EQ(go->layer(), 5);
  EXPECT_EQ(child->layer(), 9);
  auto* never = engine::GameObject::New("Never");
  // Put on the hidden layer by hand, so there is no remembered layer to return to and showing
  // falls back to layer 0.
  never->set_layer(hidden);
  GameTools::ActiveObjectSingle(never, true);
  EXPECT_EQ(never->layer(), 0);  // "Default"
}

TEST_F(GameToolsUtilitiesTest, SceneSearchAndPaths) {
  auto* root = engine::GameObject::New("Root");
  auto* a = GameTools::FindOrCreat(root->transform(), "A");
  auto* b = GameTools::FindOrCreat(a, "Bee");
  // The second request finds the child made by the first instead of adding another "A".
  EXPECT_EQ(GameTools::FindOrCreat(root->transform(), "A"), a);
  EXPECT_EQ(GameTools::GetPath(b), "Root/A/Bee");
  EXPECT_EQ(GameTools::GetPath(b, "."), "Root.A.Bee");
  std::string path;
  EXPECT_TRUE(GameTools::GetLocalPath(root->transform(), b, path));
  EXPECT_EQ(path, "A/Bee");
  // The root is not below "Bee", so the answer is false, but the path is still written: it holds
  // the names walked up to the top.
  EXPECT_FALSE(GameTools::GetLocalPath(b, root->transform(), path));
  EXPECT_EQ(path, "Root");
  // The search goes below direct children, as "Bee" is a grandchild.
  EXPECT_EQ(GameTools::FindChildWithContainsName(root->transform(), "ee"), b);
  // "Bee" contains this text, but the name has to match in full.
  EXPECT_EQ(GameTools::FindChildWithEqualsName(root->transform(), "e"), nullptr);
  GameTools::SetActive(nullptr, true);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "尝试设置Null的对象"));
}

}  // namespace
