/*
 * Boots the game as several coroutines that run side by side and meet through flags. Begin starts
 * the logos and StartInit together; the end of the logos leads to WaitShowLogoFinish, which opens
 * the loading screen, and its opened callback starts LoadRunScene. That routine waits for `inited`
 * from StartInit, then starts WaitScene and the scene change. WaitScene waits first for `loaded`,
 * then for `waitLoadItem` from the download callback, and ends by swapping the loading screen for
 * the lobby.
 */
#include "run/boot/main_start.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/app/player_prefs.h"
#include "engine/app/screen.h"
#include "engine/backend/transcript.h"
#include "engine/core/log.h"
#include "engine/platform/debug_console.h"
#include "engine/platform/java_ad_helper.h"
#include "engine/routine/waits.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "framework/resources/h_scene_manager.h"
#include "framework/tasks/game_tools.h"
#include "run/boot/iosatt.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"
#include "run/flow/h_game_manager.h"
#include "services/analytics/analytic_data_helper.h"
#include "services/analytics/data_manager.h"
#include "ui/dialogs/preload_ui_logo.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view_id.h"

ENGINE_REGISTER(MainStart);

namespace {

using engine::Transcript;
using H_UIFramework::UIManager;

constexpr const char* kLoading = "UI_Loading";

void Progress(float value) { UIHelper::UpdatePropress("", value); }

}  // namespace

void MainStart::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("logo", logo);
  v("minWaitTime", minWaitTime);
}

void MainStart::Start() {
  // The scene routines and the download callback act on this component after the run scene
  // replaced the first one.
  engine::Object::DontDestroyOnLoad(gameObject());
  Begin();
}

void MainStart::Begin() {
  if (!logo) logo = engine::World::Current().FindObjectOfType<PreLoad_UI_Logo>();
  if (logo) {
    // Added before StartLogo, so an end raised straight away is not missed. The Ref is tested
    // because the logo's event may fire after this component is gone.
    logo->onShowLogoFinish.AddListener([self = engine::Ref<MainStart>(this)] {
      if (self) self->OnShowLogoFinish();
    });
    Transcript::Line("boot: splash logos (" + std::to_string(logo->logos.size()) + ")");
    logo->StartLogo();
  }
  StartCoroutine(StartInit());
  if (!logo) {
    engine::Log::Error("MainStart: no splash logos in the scene; going on without them", this);
    OnShowLogoFinish();
  }
}

engine::Routine MainStart::WaitATT() {
  while (!IOSATT::inited()) {
    engine::Log::Info("Wait Att!!!");
    co_await engine::NextFrame{};
  }
  Begin();
}

engine::Routine MainStart::StartInit() {
  // The component can be destroyed during a wait, so the Ref is tested after the waits, before a
  // member is touched again.
  engine::Ref<MainStart> self(this);
  co_await engine::NextFrame{};
  if (!self) co_return;
  inited = false;
  // A missing "user_type" reads as 0 and so counts as a first game, as does a negative one.
  DataManager::set_FirstGame(engine::PlayerPrefs::GetInt("user_type", 0) <= 0);
  // Once the UI manager reports itself ready, WaitShowLogoFinish can open the loading screen while
  // the steps below are still running.
  engine::Routine ui = UIManager::Init_UI();
  co_await std::move(ui);
  if (!self) co_return;
  Transcript::Line("boot: UI framework initialised");

  engine::Routine flow = HGameManager::Instance()->Init_GameManager();
  co_await std::move(flow);
  if (!self) co_return;
  Transcript::Line("boot: game flow initialised (level " +
                   std::to_string(HGameManager::currentLevel()) + ", language " +
                   HGameManager::LocalizationKey() + ", quality " +
                   std::to_string(HGameManager::QualityLevel()) + ")");

  co_await engine::NextFrame{};
  if (!self) co_return;
  // One screen a frame, so the first show of each is immediate.
  bool first = true;
  for (const char* view : kPreloads) {
    engine::Routine preload = UIManager::PreLoadViewCoroutine(ViewID::GetViewID(view));
    co_await std::move(preload);
    if (!self) co_return;
    Transcript::Line(std::string("boot: preloaded ") + view);
    co_await engine::NextFrame{};
    // The first screen gets two frames and the others one, so the six screens take seven frames of
    // waiting besides their own loading.
    if (first) co_await engine::NextFrame{};
    first = false;
    if (!self) co_return;
  }

  engine::Screen::set_sleepTimeout(engine::SleepTimeout::NeverSleep);
  if (GameSetting* setting = GameSetting::Instance(); setting && setting->OpenDebug)
    engine::DebugConsole::Start();
  co_await engine::NextFrame{};
  if (!self) co_return;

  // The same 0.4 from which WaitScene counts on, so the bar does not jump back when the scene
  // starts loading.
  Progress(0.4f);
  if (engine::Application::platform() == engine::RuntimePlatform::Android)
    engine::JavaAdHelper::SetCurrentActivity();
  // Set last, since LoadRunScene holds back the scene change until it is true.
  inited = true;
}

void MainStart::OnShowLogoFinish() {
  // Both the logos' event and the path without logos lead here. The latch keeps a second call from
  // opening the loading screen and loading the run scene twice.
  if (logoFinished_) return;
  logoFinished_ = true;
  Transcript::Line("boot: splash logos finished");
  StartCoroutine(WaitShowLogoFinish());
}

engine::Routine MainStart::WaitShowLogoFinish() {
  engine::Ref<MainStart> self(this);
  // The logos may end before the UI framework is up, and a view can't be opened until then.
  while (!UIManager::inited()) {
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  // Registered before ShowView, so the opening can't be missed. The id is kept for
  // OnLoadingUIFInish to unregister.
  openID = UIHelper::RegisterViewOpen(kLoading, H_Action<>(this, &MainStart::OnLoadingUIFInish));
  UIHelper::ShowView(kLoading, 0);
  co_await engine::NextFrame{};
  if (!self) co_return;
  // The logos go; unused assets stay loaded, since the engine would count assets held only by
  // statics (the catalogue's clips) as unused.
  if (logo) GameTools::DestroyGameObject(logo->gameObject(), 0);
}

// Runs once for the first opening of the loading screen. It unregisters itself because OfferRetry
// shows the same screen again, and a listener still in place would then load the run scene a
// second time. `loaded` is cleared before WaitScene begins to poll it.
void MainStart::OnLoadingUIFInish() {
  loaded = false;
  UIHelper::UnregisterViewOpen(kLoading, openID);
  GameTools::StartToolCoroutine(LoadRunScene());
}

engine::Routine MainStart::LoadRunScene() {
  engine::Ref<MainStart> self(this);
  while (!inited) {
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  // Taken before WaitScene starts, which measures `minWaitTime` from it.
  startTime = engine::Time::realtimeSinceStartup();
  GameTools::StartToolCoroutine(WaitScene());
  co_await engine::NextFrame{};
  if (!self) co_return;
  // The callback only sets the flag; WaitScene does the work that follows, on its next frame.
  HSceneManager::ChangeScene(kRunScene, H_Action<>([self] {
                               if (self) self->loaded = true;
                             }));
  co_await engine::NextFrame{};
  if (!self) co_return;
  UIHelper::ShowView("UI_Touch", 0);
  UIHelper::ShowView("UI_TipBar", 0);
}

engine::Routine MainStart::WaitScene() {
  engine::Ref<MainStart> self(this);
  while (!loaded) {
    const float p = HSceneManager::processValue();
    // The scene load fills the bar from 0.4 to 0.8: a progress of 0.5 shows as 0.6, and 1 as 0.8.
    // A negative value counts as no progress.
    Progress(p < 0 ? 0.4f : 0.4f + 0.4f * std::clamp(p, 0.0f, 1.0f));
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  Transcript::Line(std::string("boot: scene ") + kRunScene + " loaded");
  // Both conditions must hold: a scene loaded after 0.3 s with `minWaitTime` at 1 still waits 0.7
  // s more, and the PreCreat call below needs the run core to exist.
  while (engine::Time::realtimeSinceStartup() - startTime < minWaitTime || !GameCore::Instance()) {
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  co_await engine::NextFrame{};
  if (!self) co_return;
  Progress(0.8f);
  co_await engine::NextFrame{};
  if (!self) co_return;

  RequestFirstSong();
  // Boot also rests here while a retry is on offer, since `waitLoadItem` stays null until a song
  // or a fallback has been found.
  while (!waitLoadItem) {
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  Transcript::Line("boot: song \"" + waitLoadItem->disName + "\" present");
  engine::Coroutine prepare =
      GameTools::StartToolCoroutine(GameCore::Instance()->PreCreat(waitLoadItem));
  // PreCreat runs on the shared routine host; awaiting its handle keeps the bar from reaching 1
  // before the run is prepared.
  co_await prepare;
  if (!self) co_return;

  Progress(1);
  const engine::WaitForSeconds settle(1);
  co_await settle;
  if (!self) co_return;
  // The lobby is shown before the loading screen is hidden, so there is a view on screen
  // throughout.
  UIHelper::ShowView("UI_GameLobby", 0);
  UIHelper::HideView(kLoading);
  AnalyticDataHelper::SetEnterGameSuccess("UI_GameLobby");
}

// Shared by the first request and the retry. The level is read afresh on each call, and the answer
// comes through DownloadCallback.
void MainStart::RequestFirstSong() {
  SongItemPtr song = SongManager::GetSongItemByLevel(HGameManager::currentLevel());
  SongManager::TryDownloadSong(song,
                               SongManager::DownloadCallBack(this, &MainStart::DownloadCallback));
}

void MainStart::DownloadCallback(SongItemPtr song, std::string error) {
  if (error.empty() && song) {
    waitLoadItem = std::move(song);
    return;
  }
  // An error and a null song both count as failure. A fallback song is tried first, and the player
  // is asked only when there is none.
  waitLoadItem = HGameManager::TakeFallbackSong(lastIndex);
  if (!waitLoadItem) OfferRetry();
}

void MainStart::OfferRetry() {
  // The loading screen is what stands on screen at start-up; the scene routine keeps waiting
  // for a song, and the retry asks for the level's song again.
  UIHelper::HideView(kLoading);
  Transcript::Line("boot: no song can be made present; offering a retry");
  engine::Ref<MainStart> self(this);
  UIHelper::ShowMessageBox(MessageBoxType::eError, "",
                           HGameManager::GetStringOrKey(HGameManager::kDownloadFailedKey),
                           H_Action<>([self] {
                             if (!self) return;
                             UIHelper::ShowView(kLoading, 0);
                             self->RequestFirstSong();
                           }),
                           HGameManager::GetStringOrKey("Retry"));
}
