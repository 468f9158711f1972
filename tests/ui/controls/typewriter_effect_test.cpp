/*
 * Runs a typewriter effect on a label frame by frame and compares the text on show after each
 * frame with the expected prefixes. Start puts the text on a fresh label and adds the effect, and
 * Shown steps the frames and collects what the label reads. The later tests switch the effect off
 * and on, change the text in between, or pause it, to pin down which text is revealed and from
 * which position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text/rich_text_label.h"
#include "switches_fixture.h"
#include "ui/controls/typewriter_effect.h"

namespace uicontrols_test {
namespace {

constexpr double kTypeDt = 0.1;  // two frames per character at the default 0.2 s

class TypewriterEffectTest : public SwitchesTest {
 protected:
  // The text has to be on the label before the effect is added, because the effect takes it from
  // there and empties the label. Each call also points `label` at the new caption, so Shown
  // follows the latest one.
  TypewriterEffect* Start(const std::string& text) {
    engine::GameObject* go = NewUI("caption");
    label = go->AddComponent<engine::RichTextLabel>();
    label->set_text(text);
    return go->AddComponent<TypewriterEffect>();
  }
  // What the label showed after each of `frames` frames.
  std::vector<std::string> Shown(int frames) {
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
      Step(1, kTypeDt);
      shown.push_back(label->text());
    }
    return shown;
  }
  engine::RichTextLabel* label = nullptr;
};

TEST_F(TypewriterEffectTest, RevealsOneCharacterPerStepAndStops) {
  TypewriterEffect* writer = Start("abc");
  EXPECT_EQ(label->text(), "");
  // The n-th character appears on frame 2n: "a" on frame 2, "ab" on 4, "abc" on 6. The last two
  // frames show that the full text stays.
  EXPECT_EQ(Shown(8), (std::vector<std::string>{"", "a", "a", "ab", "ab", "abc", "abc", "abc"}));
  EXPECT_FALSE(writer->isActive);
  EXPECT_EQ(writer->currentPos, 0);
}

TEST_F(TypewriterEffectTest, ReenabledMidwayKeepsTheFullTextAndStartsOver) {
  TypewriterEffect* writer = Start("abcdef");
  // Four frames of 0.1 s reveal two characters, so the effect is switched off with "ab" on the
  // label and "cdef" still hidden.
  Shown(4);
  ASSERT_EQ(label->text(), "ab");
  writer->set_enabled(false);
  writer->set_enabled(true);
  EXPECT_EQ(label->text(), "");
  EXPECT_EQ(writer->words, "abcdef");
  EXPECT_EQ(Shown(12), (std::vector<std::string>{"", "a", "a", "ab", "ab", "abc", "abc", "abcd",
                                                 "abcd", "abcde", "abcde", "abcdef"}));
}

TEST_F(TypewriterEffectTest, ReenabledWithANewTextRevealsTheNewText) {
  TypewriterEffect* writer = Start("abcdef");
  Shown(4);
  writer->set_enabled(false);
  label->set_text("xy");
  writer->set_enabled(true);
  EXPECT_EQ(Shown(4), (std::vector<std::string>{"", "x", "x", "xy"}));
}

// Only a reveal re-enabled mid-way keeps its full text; any other text on the label when the
// effect is enabled again is what it reveals.
TEST_F(TypewriterEffectTest, ReenabledItRevealsTheLabelsNewTextEvenAPrefixOfTheOld) {
  struct Case {
    const char* name;
    int framesBefore;     // of "abcdef"; 14 and more: the reveal has ended
    const char* newText;  // put on the label while disabled
  } cases[] = {
      {"shortened after the end", 14, "ab"},
      {"cleared after the end", 14, ""},
      {"shortened mid-way", 6, "a"},
      {"cleared mid-way", 6, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypewriterEffect* writer = Start("abcdef");
    Shown(c.framesBefore);
    writer->set_enabled(false);
    label->set_text(c.newText);
    writer->set_enabled(true);
    EXPECT_EQ(writer->words, c.newText);
    EXPECT_EQ(label->text(), "");
    // Six characters need 12 frames, so 20 are enough for the longest text here.
    Shown(20);
    EXPECT_EQ(label->text(), c.newText);
  }
}

TEST_F(TypewriterEffectTest, CutsWholeCharactersOfMultiByteText) {
  Start("日本語");
  // Each of these characters takes three bytes in UTF-8, so a cut by bytes would show broken text
  // on the frames between.
  EXPECT_EQ(Shown(6), (std::vector<std::string>{"", "日", "日", "日本", "日本", "日本語"}));
}

TEST_F(TypewriterEffectTest, StartEffectGoesOnFromWhereItStood) {
  TypewriterEffect* writer = Start("abcd");
  Shown(4);
  writer->isActive = false;
  // Six frames would have revealed three more characters; the paused effect reveals none and saves
  // up no time, so after the restart "abc" still takes two frames.
  Shown(6);
  ASSERT_EQ(label->text(), "ab");
  writer->StartEffect();
  EXPECT_EQ(Shown(4), (std::vector<std::string>{"ab", "abc", "abc", "abcd"}));
}

}  // namespace
}  // namespace uicontrols_test
