#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs_fixture.h"
#include "engine/ui/canvas_group.h"
#include "framework/resources/instance_helper.h"
#include "ui/dialogs/message_box_manager.h"
#include "ui/dialogs/message_panel_base.h"
#include "ui/dialogs/preload_ui_message_box.h"
#include "ui/dialogs/preload_ui_message_box_panel.h"

namespace dialogs_test {
namespace {

using engine::LogType;
using testing_support::Note;

// The boot scene's box, made from its template, before the framework is initialised.
class PreLoadMessageBoxTest : public uifw_test::UIFrameworkTest {
 protected:
  void SetUp() override {
    UIFrameworkTest::SetUp();
    ASSERT_NE(InstanceHelper::InstantiateGameObjSync("UI/PreLoad/PreLoad_UI_MessageBox"), nullptr);
    box = PreLoad_UI_MessageBox::Instance();
    ASSERT_NE(box, nullptr);
  }

  // The title on screen, "" when the box shows nothing.
  std::string Shown() const {
    Preload_UI_MessageBoxPanel* panel = box->m_CurrentMessage.get();
    if (!box->gameObject()->activeSelf() || !Active(panel) || !Drawn(panel->GetPanel())) return "";
    return TextOf(panel->titleText.get());
  }
  Preload_UI_MessageBoxPanel* Current() const { return box->m_CurrentMessage.get(); }

  PreLoad_UI_MessageBox* box = nullptr;
};

TEST_F(PreLoadMessageBoxTest, WakesHiddenAndShowsEachKindOnItsPanel) {
  EXPECT_FALSE(box->gameObject()->activeSelf());
  EXPECT_TRUE(PreLoad_UI_MessageBox::IsListening());
  EXPECT_EQ(Shown(), "");
  const struct {
    int kind;
    engine::Ref<Preload_UI_MessageBoxPanel> PreLoad_UI_MessageBox::*panel;
  } kinds[] = {{1, &PreLoad_UI_MessageBox::m_Error},
               {2, &PreLoad_UI_MessageBox::m_Info},
               {3, &PreLoad_UI_MessageBox::m_Proclamation},
               {4, &PreLoad_UI_MessageBox::m_YesNo}};
  for (const auto& k : kinds) {
    const std::string title = "kind " + std::to_string(k.kind);
    Send(k.kind, title);
    EXPECT_EQ(Current(), (box->*k.panel).get()) << title;
    EXPECT_EQ(Shown(), title);
    EXPECT_EQ(TextOf(Current()->messageText.get()), "text of " + title);
    EXPECT_TRUE(box->GetCanvasGroup()->blocksRaycasts());
    Frames(4);  // the panel's show tween fades it in
    EXPECT_FLOAT_EQ(Current()->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f) << title;
    for (const auto& other : kinds)
      if (other.kind != k.kind) {
        EXPECT_FALSE(Active((box->*other.panel).get())) << title;
      }
  }
  Tap(Current()->yesButton.get(), Current()->noTextYseButton.get());
  EXPECT_FALSE(box->gameObject()->activeSelf());
  EXPECT_EQ(Noted(":"), Lines{"yes:kind 4"});  // the replaced requests never answer
}

TEST_F(PreLoadMessageBoxTest, ANewRequestReplacesTheShownOneWhoseCallbacksNeverRun) {
  Send(4, "first", "Yes", "No");
  Send(2, "second", "");
  EXPECT_EQ(Shown(), "second");
  EXPECT_FALSE(Active(box->m_YesNo.get()));
  // The text-less yes button of the info panel answers.
  EXPECT_FALSE(Active(Current()->yesButton.get()));
  Tap(Current()->yesButton.get(), Current()->noTextYseButton.get());
  EXPECT_EQ(Shown(), "");
  Frames(4);
  EXPECT_EQ(Noted(":"), Lines{"yes:second"});

  // A request sent by a callback replaces the answered one and stays up.
  Send(4, "ask", "Yes", "", nullptr, [] {
    Note("no:ask");
    Send(3, "then");
  });
  EXPECT_TRUE(Active(box->m_YesNo->noTextButton.get()));
  EXPECT_FALSE(Active(box->m_YesNo->noButton.get()));
  Tap(box->m_YesNo->noButton.get(), box->m_YesNo->noTextButton.get());
  EXPECT_EQ(Shown(), "then");
}

TEST_F(PreLoadMessageBoxTest, AnOtherKindReusesThePanelUsedLastAndNothingBeforeAny) {
  Send(5, "buy");
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(box->gameObject()->activeSelf());
  Send(3, "news");
  Send(7, "odd");
  EXPECT_EQ(Current(), box->m_Proclamation.get());
  EXPECT_EQ(Shown(), "odd");
}

struct PreLoadTapCase {
  const char* name;
  int kind;
  const char* yesText;
  const char* noText;
  bool tapNo;
  friend void PrintTo(const PreLoadTapCase& c, std::ostream* os) { *os << c.name; }
};

class PreLoadDoubleTapTest : public PreLoadMessageBoxTest,
                             public ::testing::WithParamInterface<PreLoadTapCase> {};

TEST_P(PreLoadDoubleTapTest, AnAnsweredPanelIgnoresFurtherClicks) {
  const PreLoadTapCase& c = GetParam();
  Send(c.kind, "first", c.yesText, c.noText);
  Preload_UI_MessageBoxPanel* panel = Current();
  ASSERT_NE(panel, nullptr);
  if (c.tapNo)
    Tap(panel->noButton.get(), panel->noTextButton.get());
  else
    Tap(panel->yesButton.get(), panel->noTextYseButton.get());
  // A second call of the handlers, as a button wired twice or a queued click would make.
  panel->OnYesButtonClick();
  panel->OnNoButtonClick();
  EXPECT_EQ(Noted(":"), Lines{std::string(c.tapNo ? "no" : "yes") + ":first"});

  // The next request is answered again.
  Send(c.kind, "second", c.yesText, c.noText);
  panel->OnYesButtonClick();
  EXPECT_EQ(Noted(":").back(), "yes:second");
}

INSTANTIATE_TEST_SUITE_P(Buttons, PreLoadDoubleTapTest,
                         ::testing::Values(PreLoadTapCase{"LabelledYes", 1, "OK", "", false},
                                           PreLoadTapCase{"TextlessYes", 2, "", "", false},
                                           PreLoadTapCase{"LabelledNo", 4, "Yes", "No", true},
                                           PreLoadTapCase{"TextlessNo", 4, "Yes", "", true}),
                         [](const ::testing::TestParamInfo<PreLoadTapCase>& info) {
                           return info.param.name;
                         });

TEST_F(PreLoadMessageBoxTest, StopsListeningOnceTheFrameworkIsUpAndTheScreenBoxAnswers) {
  Send(2, "early");
  EXPECT_EQ(Shown(), "early");
  InitUI();
  EXPECT_FALSE(PreLoad_UI_MessageBox::IsListening());
  Tap(Current()->yesButton.get(), Current()->noTextYseButton.get());  // still answers its own

  Send(2, "late");
  EXPECT_EQ(Shown(), "");
  MessageBoxManager* manager = MessageBoxManager::Instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(world->RunUntil([&] { return manager->View() && manager->View()->m_CurrentMessage; },
                              20, kDt));
  EXPECT_EQ(TextOf(manager->View()->m_CurrentMessage->titleText.get()), "late");
  EXPECT_EQ(Noted(":"), Lines{"yes:early"});
}

// Requests that arrive before the framework is up, to a screen box made by hand (Init_UI makes
// the registered one in its first frames).
TEST_F(PreLoadMessageBoxTest, BeforeTheFrameworkIsUpOnlyOneBoxAnswers) {
  auto early = std::make_unique<MessageBoxManager>();
  Send(2, "boot");
  EXPECT_EQ(Shown(), "boot");
  EXPECT_TRUE(early->m_modelQueue.empty());  // the boot box has it: one answer, not two

  engine::Object::DestroyImmediate(box->gameObject());
  EXPECT_FALSE(PreLoad_UI_MessageBox::IsListening());
  Send(2, "queued");
  Frames(2);
  // Kept for later, without an attempt to make the view before the UI root exists.
  EXPECT_EQ(early->m_modelQueue.size(), 1u);
  EXPECT_EQ(early->View(), nullptr);
  EXPECT_FALSE(early->isLoading);
  EXPECT_FALSE(log->Contains(LogType::Error, ""));

  // Shown once the framework is up.
  InitUI();
  ASSERT_TRUE(
      world->RunUntil([&] { return early->View() && early->View()->m_CurrentMessage; }, 20, kDt));
  EXPECT_EQ(TextOf(early->View()->m_CurrentMessage->titleText.get()), "queued");
}

}  // namespace
}  // namespace dialogs_test
