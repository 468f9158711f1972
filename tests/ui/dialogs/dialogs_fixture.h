/*
 * Gives the dialog tests a common way to send a message request, see what is on screen and tap an
 * answer. Send's default callbacks write to the journal, so a test can tell from the notes which
 * request was answered, how, and in what order.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "../framework/ui_framework_fixture.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/button.h"
#include "support/journal.h"
#include "ui/framework/h_ui_tools.h"
#include "ui/framework/ui_helper.h"

namespace dialogs_test {

using uifw_test::kDt;
using Lines = std::vector<std::string>;

// A request whose callbacks note "yes:<title>" and "no:<title>" unless given others.
inline void Send(int kind, const std::string& title, const std::string& yesText = "OK",
                 const std::string& noText = "No", H_Action<> yes = nullptr,
                 H_Action<> no = nullptr) {
  // The title is captured by value, since the callback runs at the tap, long after Send has
  // returned.
  if (!yes) yes = [title] { testing_support::Note("yes:" + title); };
  if (!no) no = [title] { testing_support::Note("no:" + title); };
  UIHelper::ShowMessageBoxInt(kind, title, "text of " + title, yes, yesText, no, noText);
}

inline bool Active(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// A hidden canvas can stay active and merely move to another render layer, so the layer is what
// counts here.
inline bool Drawn(engine::Canvas* canvas) {
  return canvas && canvas->gameObject()->layer() == H_UITools::UILayer();
}

inline std::string TextOf(const engine::Text* label) { return label ? label->text() : "<none>"; }

// Taps the labelled button, or the text-less one when that is the one shown.
inline void Tap(engine::Button* labelled, engine::Button* textless) {
  // With neither button active this falls to the text-less one, and the assertion reports it. A
  // failed ASSERT leaves only Tap; the calling test runs on.
  engine::Button* shown = Active(labelled) ? labelled : textless;
  ASSERT_TRUE(Active(shown)) << "no button of the pair is shown";
  shown->Press();
}

}  // namespace dialogs_test
