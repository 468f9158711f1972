/*
 * Runs the start-up as a chain: Start plays the logos or skips them, their finish event leads to
 * OnLogosFinished, and that starts the WalkThroughScreens coroutine. The coroutine waits for the
 * framework, then for the preloads, and only then shows views. Update merely logs the logo on
 * display; logosDone_ ends that logging and keeps the chain from running twice.
 */
#include "ui/boot/ui_boot_demo.h"

#include <memory>
#include <vector>

#include "engine/backend/transcript.h"
#include "engine/core/log.h"
#include "engine/routine/waits.h"
#include "engine/scene/world.h"
#include "engine/ui/text/text.h"
#include "framework/tasks/game_tools.h"
#include "ui/dialogs/preload_ui_logo.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/ui_manager.h"
#include "ui/overlays/ui_loading_widget.h"
#include "ui/overlays/ui_tip_bar_screen.h"

ENGINE_REGISTER(UIBootDemo);

namespace {
using engine::Transcript;
constexpr const char* kPreloads = "UI_Wait,UI_Loading,UI_Touch,UI_TipBar";
constexpr float kReports[] = {0.29f, 0.57f, 1.0f};
}  // namespace

void UIBootDemo::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("logo", logo);
  v("reportInterval", reportInterval);
  v("toastText", toastText);
}

void UIBootDemo::Start() {
  if (!logo) logo = engine::World::Current().FindObjectOfType<PreLoad_UI_Logo>();
  if (!logo) {
    engine::Log::Error("UIBootDemo: no splash logos in the scene; going on without them", this);
    // With no logo there is no finish event to wait for, so the next step is called directly; it
    // copes with a null `logo`.
    OnLogosFinished();
    return;
  }
  // Added before StartLogo so that a finish raised during that call is not missed. The lambda
  // tests its reference before using it, as the event belongs to another object.
  logo->onShowLogoFinish.AddListener([self = engine::Ref<UIBootDemo>(this)] {
    if (self) self->OnLogosFinished();
  });
  Transcript::Line("boot: splash logos (" + std::to_string(logo->logos.size()) + ")");
  logo->StartLogo();
}

void UIBootDemo::Update() {
  // Logs once per logo: shownLogo_ starts at -1, so index 0 differs from it and is logged as logo
  // 1.
  if (logosDone_ || !logo || !logo->start || logo->index == shownLogo_) return;
  shownLogo_ = logo->index;
  Transcript::Line("boot: logo " + std::to_string(shownLogo_ + 1));
}

void UIBootDemo::OnLogosFinished() {
  // A second finish event would otherwise start a second walk-through beside the first.
  if (logosDone_) return;
  logosDone_ = true;
  // The splash's backdrop would otherwise cover every screen that follows.
  if (logo) logo->gameObject()->SetActive(false);
  Transcript::Line("boot: splash logos finished");
  StartCoroutine(WalkThroughScreens());
}

std::string UIBootDemo::ToastText() {
  auto* bar = engine::World::Current().FindObjectOfType<UI_TipBarView>();
  if (!bar || !bar->text) return "(no toast bar)";
  return bar->text->text();
}

std::string UIBootDemo::LoadingBarText() {
  auto* bar = engine::World::Current().FindObjectOfType<UI_Loading_Widget>();
  if (!bar || !bar->progressText) return "(no loading bar)";
  return bar->progressText->text();
}

engine::Routine UIBootDemo::WalkThroughScreens() {
  using H_UIFramework::UIManager;
  GameTools::StartToolCoroutine(UIManager::Init_UI());
  // Awaited waits are named locals: g++ 12 mishandles temporaries in co_await expressions.
  const engine::WaitUntil uiReady([] { return UIManager::inited(); });
  co_await uiReady;
  Transcript::Line("boot: UI framework initialised");

  // The flag is shared between the callback and the wait, so the callback still has valid memory
  // to write to if this coroutine is gone by then.
  auto preloaded = std::make_shared<bool>(false);
  UIHelper::PreloadViewArray(kPreloads, [preloaded] { *preloaded = true; });
  const engine::WaitUntil preloadDone([preloaded] { return *preloaded; });
  co_await preloadDone;
  Transcript::Line(std::string("boot: preloaded ") + kPreloads);

  UIHelper::ShowView("UI_Loading");
  UIHelper::ShowView("UI_Touch");
  UIHelper::ShowView("UI_TipBar");
  Transcript::Line("boot: loading bar " + LoadingBarText());
  const engine::WaitForSeconds betweenReports(reportInterval);
  // The bar's text is read after the wait, once the rise has had time to end. At the default 0.75
  // s the three reports take 2.25 s.
  for (float progress : kReports) {
    UIHelper::UpdatePropress("", progress);
    co_await betweenReports;
    Transcript::Line("boot: loading bar " + LoadingBarText());
  }
  UIHelper::HideView("UI_Loading");

  UIHelper::ShowTipes(toastText);
  Transcript::Line("boot: toast \"" + ToastText() + "\"");
  UIHelper::ShowWaitPanel("");
  // The wait panel hides itself after 2 s.
  const engine::WaitWhile waitPanelUp([] { return UIHelper::IsShow("UI_Wait"); });
  co_await waitPanelUp;
  Transcript::Line("boot: start-up walk-through done");
  finished = true;
}
