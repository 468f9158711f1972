/*
 * Drives the message box through its whole life: requests queue up, show one at a time, are
 * answered by a tap and make way for the next after the hide delay. The tests send requests, run
 * frames until a title is on screen, tap or hide, and then compare the journal's notes with the
 * answers expected. Most cases also check the ends of that path: the manager's `showing` flag, the
 * displayed set and the input block must agree once the queue is empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "message_box_fixture.h"

namespace dialogs_test {
namespace {

using engine::LogType;
using testing_support::Note;

TEST_F(MessageBoxTest, RequestsShowFirstInFirstOutEachAfterTheAnswerAndTheHideDelay) {
  Send(2, "first");
  Send(3, "second");
  Send(4, "third", "Yes", "No");
  ASSERT_GE(WaitShown("first"), 0);
  EXPECT_TRUE(BoxDisplayed());
  MessageBoxView* view = View();
  // The panels' open and close animation sets the delay the box waits before the next request.
  const float delay = view->delayHideUITime;
  // A delay of zero would make the timing bounds below meaningless.
  ASSERT_GT(delay, 0.0f);

  Frames(8);  // unanswered: the next waits however long it takes
  EXPECT_EQ(Shown(), "first");
  // The shown request has left the queue; only "second" and "third" wait in it.
  EXPECT_EQ(Manager()->m_modelQueue.size(), 2u);

  TapYes();
  Frames(1);
  EXPECT_NE(Shown(), "second");
  // One frame has already run since the tap, and WaitShown counts from zero, so that frame is
  // added. Requests change only on whole frames, hence the tolerance of one frame on either side
  // of the delay.
  const double secondAfter = WaitShown("second") + kDt;
  EXPECT_GE(secondAfter, delay - kDt);
  EXPECT_LE(secondAfter, delay + kDt);

  TapYes();
  EXPECT_GE(WaitShown("third"), 0);
  TapNo();
  Frames(8);
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(BoxDisplayed());
  EXPECT_FALSE(Manager()->showing);
  EXPECT_FALSE(view->GetCanvasGroup()->blocksRaycasts());
  // Only the answer notes contain a colon, so this filter gives the answers alone, in the order
  // they were made.
  EXPECT_EQ(Noted(":"), (Lines{"yes:first", "yes:second", "no:third"}));
  EXPECT_FALSE(log->Contains(LogType::Error, ""));
  EXPECT_FALSE(log->Contains(LogType::Warning, ""));
}

TEST_F(MessageBoxTest, ARequestSentByAYesCallbackFollowsWithoutASecondShowStep) {
  Send(2, "ask", "OK", "", [] {
    Note("yes:ask");
    // Sent while the answered request is still current, so it has to go through the queue.
    Send(2, "follow-up");
  });
  ASSERT_GE(WaitShown("ask"), 0);
  // Added only after "ask" is up, so the opening for "ask" leaves no note and any note means the
  // box was opened a second time.
  View()->onOpenUI.AddListener([] { Note("show step"); });

  TapYes();
  EXPECT_EQ(Manager()->m_modelQueue.size(), 1u);  // queued, not shown over the answered one
  // Checked before every frame, because a gap of a single frame between the two requests would go
  // unnoticed at the end.
  for (int i = 0; i < 20 && Shown() != "follow-up"; ++i) {
    EXPECT_TRUE(BoxDisplayed()) << "the box left the displayed set between two requests";
    Frames(1);
  }
  EXPECT_EQ(Shown(), "follow-up");
  EXPECT_TRUE(Noted("show step").empty());
  TapYes();
  Frames(8);
  EXPECT_EQ(Noted(":"), (Lines{"yes:ask", "yes:follow-up"}));
}

// One request and the buttons it should show: an empty text selects the text-less button, any
// other text the labelled one. For kind 4 with "" and "Later" that means a text-less yes beside a
// labelled no.
struct ButtonCase {
  int kind;
  const char* yesText;
  const char* noText;
  bool labelledYes;
  bool labelledNo;  // read for the yes/no kind only
  friend void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << "kind " << c.kind << " yes '" << c.yesText << "' no '" << c.noText << "'";
  }
};

class MessageBoxButtonsTest : public MessageBoxTest,
                              public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MessageBoxButtonsTest, AnEmptyTextShowsTheTextlessButtonAndEitherButtonAnswers) {
  const ButtonCase& c = GetParam();
  Send(c.kind, "ask", c.yesText, c.noText);
  ASSERT_GE(WaitShown("ask"), 0);
  MessagePanelBase* panel = Panel(c.kind);
  ASSERT_EQ(View()->m_CurrentMessage.get(), panel);
  EXPECT_EQ(TextOf(panel->messageText.get()), "text of ask");
  EXPECT_EQ(Active(panel->yesButton.get()), c.labelledYes);
  EXPECT_EQ(Active(panel->noTextYseButton.get()), !c.labelledYes);
  if (c.labelledYes) {
    EXPECT_EQ(TextOf(panel->yesButtonLabel.get()), c.yesText);
  }

  // The panel's own type decides the branch: a yes/no panel is answered with no, any other with
  // its yes button, so both callbacks are covered across the cases.
  auto* yesNo = dynamic_cast<MessagePanelYesNo*>(panel);
  if (yesNo) {
    EXPECT_EQ(Active(yesNo->noButton.get()), c.labelledNo);
    EXPECT_EQ(Active(yesNo->noTextButton.get()), !c.labelledNo);
    if (c.labelledNo) {
      EXPECT_EQ(TextOf(yesNo->noButtonLabel.get()), c.noText);
    }
    TapNo();
    EXPECT_EQ(Noted(":"), Lines{"no:ask"});
  } else {
    TapYes();
    EXPECT_EQ(Noted(":"), Lines{"yes:ask"});
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, MessageBoxButtonsTest,
                         ::testing::Values(ButtonCase{1, "Retry", "", true, false},
                                           ButtonCase{2, "", "", false, false},
                                           ButtonCase{3, "Read", "", true, false},
                                           ButtonCase{4, "Yes", "No", true, true},
                                           ButtonCase{4, "Yes", "", true, false},
                                           ButtonCase{4, "", "Later", false, true}));

TEST_F(MessageBoxTest, ARequestDuringAPreloadShowsOnceTheViewIsMade) {
  UIManager::PreLoadView(MessageBoxManager::kViewName);
  // Confirms that the view is still being made; otherwise the requests below would not arrive
  // during the load.
  ASSERT_TRUE(Manager()->isLoading);
  Send(2, "early");
  Send(2, "next");
  EXPECT_GE(WaitShown("early"), 0);
  TapYes();
  EXPECT_GE(WaitShown("next"), 0);
}

TEST_F(MessageBoxTest, AHideWithReleaseDestroysTheViewAndTheNextRequestMakesItAgain) {
  Send(2, "first");
  ASSERT_GE(WaitShown("first"), 0);
  // The reference turns null once the view is destroyed, which a plain pointer could not show.
  engine::Ref<MessageBoxView> old(View());

  UIHelper::HideView(MessageBoxManager::kViewName, true);
  Frames(8);
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_EQ(View(), nullptr);
  EXPECT_FALSE(BoxDisplayed());
  EXPECT_FALSE(Manager()->showing);

  Send(4, "again", "Yes", "No");
  ASSERT_GE(WaitShown("again"), 0);
  EXPECT_TRUE(BoxDisplayed());
  TapYes();
  Frames(8);
  EXPECT_EQ(Noted(":"), Lines{"yes:again"});  // a hide answers nothing
}

TEST_F(MessageBoxTest, AKindWithoutPanelIsLoggedAndDroppedAndTheBoxGoesOnOrCloses) {
  // Alone: the box closes instead of staying open, empty and blocking input.
  Send(5, "buy");
  Frames(6);
  EXPECT_TRUE(log->Contains(LogType::Error, "no panel for message kind 5"));
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(BoxDisplayed());
  EXPECT_FALSE(Manager()->showing);
  // This close releases nothing: the view remains, hidden, and must let input through again.
  ASSERT_NE(View(), nullptr);
  EXPECT_FALSE(View()->GetCanvasGroup()->blocksRaycasts());

  // Behind a shown request: the one after it follows.
  Send(2, "first");
  ASSERT_GE(WaitShown("first"), 0);
  // Queued without complaint; the missing panel is noticed only when its turn comes, after "first"
  // is answered.
  Send(9, "unknown");
  Send(3, "last");
  TapYes();
  EXPECT_GE(WaitShown("last"), 0);
  EXPECT_TRUE(log->Contains(LogType::Error, "no panel for message kind 9"));
  TapYes();
  Frames(8);
  EXPECT_EQ(Noted(":"), (Lines{"yes:first", "yes:last"}));
  EXPECT_FALSE(BoxDisplayed());
}

// `tapNo` selects the button tapped, and the texts select its labelled or text-less form, so the
// four cases cover each button once.
struct DoubleTapCase {
  const char* name;
  int kind;
  const char* yesText;
  const char* noText;
  bool tapNo;
  friend void PrintTo(const DoubleTapCase& c, std::ostream* os) { *os << c.name; }
};

class MessageBoxDoubleTapTest : public MessageBoxTest,
                                public ::testing::WithParamInterface<DoubleTapCase> {};

TEST_P(MessageBoxDoubleTapTest, TapsAfterTheAnswerChangeNothing) {
  const DoubleTapCase& c = GetParam();
  Send(c.kind, "first", c.yesText, c.noText);
  Send(2, "second");
  ASSERT_GE(WaitShown("first"), 0);
  // Tap fails when neither button of the pair is active, so the repeated taps really do reach the
  // answered panel's buttons while it closes.
  auto tap = [&] { c.tapNo ? TapNo() : TapYes(); };
  tap();
  tap();  // the same frame
  Frames(1);
  tap();  // during the close animation
  // The yes/no cases answer with no, so this also tries the opposite button: a late yes must not
  // add a second answer.
  if (c.kind == 4) TapYes();
  ASSERT_GE(WaitShown("second"), 0);
  Frames(8);  // a second hide would have closed the box over the next request
  EXPECT_EQ(Shown(), "second");
  EXPECT_TRUE(BoxDisplayed());
  EXPECT_EQ(Noted(":"), Lines{std::string(c.tapNo ? "no" : "yes") + ":first"});
}

INSTANTIATE_TEST_SUITE_P(Buttons, MessageBoxDoubleTapTest,
                         ::testing::Values(DoubleTapCase{"LabelledYes", 2, "OK", "", false},
                                           DoubleTapCase{"TextlessYes", 2, "", "", false},
                                           DoubleTapCase{"LabelledNo", 4, "Yes", "No", true},
                                           DoubleTapCase{"TextlessNo", 4, "Yes", "", true}),
                         [](const ::testing::TestParamInfo<DoubleTapCase>& info) {
                           // The name becomes part of the test's name, where googletest accepts
                           // only letters, digits and underscores.
                           return info.param.name;
                         });

TEST_F(MessageBoxTest, ASecondHideWhileOneWaitsDoesNotCloseTheNextRequest) {
  Send(2, "first");
  Send(2, "second");
  ASSERT_GE(WaitShown("first"), 0);
  // Counts the hides that take effect: two are asked for, one may run.
  View()->onHideUI.AddListener([] { Note("close step"); });
  UIHelper::HideView(MessageBoxManager::kViewName);
  // After one frame the first hide is still under way and "second" is waiting, which is the moment
  // the repeated hide must be ignored.
  Frames(1);
  UIHelper::HideView(MessageBoxManager::kViewName);
  ASSERT_GE(WaitShown("second"), 0);
  Frames(8);
  EXPECT_EQ(Shown(), "second");
  EXPECT_TRUE(BoxDisplayed());
  EXPECT_EQ(Noted("close step").size(), 1u);
  // "first" was hidden, not tapped, and "second" is still open, so neither callback has run.
  EXPECT_TRUE(Noted(":").empty());
}

TEST_F(MessageBoxTest, OpenedByNameTheBoxShowsNothingUntilARequestComes) {
  UIHelper::ShowView(MessageBoxManager::kViewName);
  Frames(4);
  ASSERT_NE(View(), nullptr);
  EXPECT_TRUE(BoxDisplayed());
  EXPECT_EQ(View()->m_CurrentMessage.get(), nullptr);
  EXPECT_FALSE(log->Contains(LogType::Error, ""));

  // The open box takes the request at once instead of keeping it until a hide.
  Send(2, "late");
  // No frame runs between Send and this check: the open, idle box shows the request within the
  // call.
  EXPECT_EQ(Shown(), "late");
  TapYes();
  Frames(8);
  EXPECT_FALSE(BoxDisplayed());
  EXPECT_EQ(Noted(":"), Lines{"yes:late"});
}

}  // namespace
}  // namespace dialogs_test
