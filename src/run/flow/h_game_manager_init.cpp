// HGameManager: the start-up sequence.
#include <exception>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/routine/waits.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "framework/core/utils.h"
#include "framework/data/h_save.h"
#include "framework/data/localization_setting.h"
#include "framework/resources/instance_helper.h"
#include "progression/collection/buff_manager.h"
#include "progression/scoring/scoreboard.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "run/flow/h_game_manager_statics.h"
#include "run/v11/game_core_v11.h"
#include "services/analytics/ab_test_setting.h"
#include "services/analytics/analytic_data_helper.h"
#include "services/notifications/local_notification_manager.h"
#include "services/sdk/sdk_init.h"
#include "ui/framework/ui_helper.h"

using flow_detail::Statics;

namespace {

void Progress(float value) { UIHelper::UpdatePropress("", value); }

// Must run after the country, quality tier and language are set, since it reads them back from the
// record.
void ReportGameInit() {
  EventProperties properties;
  properties["CountryCode"] = HGameManager::CountryCode();
  properties["LocalizationKey"] = HGameManager::LocalizationKey();
  properties["QualityLevel"] = HGameManager::QualityLevel();
  properties["systemLanguage"] =
      std::string(engine::EnumNameOf(engine::EnumNames<engine::SystemLanguage>(),
                                     static_cast<int>(engine::Application::systemLanguage())));
  AnalyticDataHelper::Track(Event_DataType::game_Init, std::move(properties));
}

}  // namespace

void HGameManager::ChooseAbGroup() {
  auto& s = Statics();
  s.abTestKeyValue = ABTestSetting::SaveKey();
  // The index already in the record is passed in and then replaced by the group that comes back.
  s.abTestIndex = ABTestSetting::GetABTestGroup(s.abTestIndex);
}

engine::Routine HGameManager::Init_GameManager() {
  // The manager can be destroyed while the routine is suspended, so this reference is tested after
  // each wait before a member is touched. An early return leaves inited false.
  engine::Ref<HGameManager> self(this);
  auto& s = Statics();
  inited = false;
  engine::Routine loadSaves = HSave::Load();
  co_await std::move(loadSaves);
  if (!self) co_return;

  // The save values can be read only once the load above has finished. Without a saved value the
  // level starts at 1 and the coins at 0.
  s.currentLevel = HSave::LoadInt("LastLevel", 1, HSave::SaveType::eGameInfo);
  co_await engine::NextFrame{};
  if (!self) co_return;

  Progress(0.01f);
  s.gameCoin = HSave::LoadInt("GameCoin", 0, HSave::SaveType::eGameInfo);
  s.countryCode = ZelkGameLibs::Utils::GetCountryCode();
  ApplyQualityTier();
  LocalizationSetting* localization = localizationSetting();
  Progress(0.02f);
  co_await engine::NextFrame{};
  if (!self) co_return;

  if (localization) {
    // An unreadable language list is logged and start-up goes on; ChooseLanguage then falls back
    // to "en" for a code that is not listed.
    try {
      localization->Init();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("HGameManager: the language list cannot be read: ") +
                         e.what());
    }
  }
  co_await engine::NextFrame{};
  if (!self) co_return;

  Progress(0.05f);
  if (localization) localization->LoadLocalizationSprite();
  // The order matters: the choice is checked against the language list, the report sends the
  // chosen key, and the table load below works from that same key.
  s.localizationKey = ChooseLanguage();
  ReportGameInit();
  UpdateLocalizationSetting();
  ChooseAbGroup();
  // A missing run core does not stop start-up. InitSdkAndRunCore skips the core's own start, and
  // EnterGame and GameStart later log an error instead of running.
  if (engine::GameObject* go = InstanceHelper::InstantiateGameObjSync(kGameCoreTemplate))
    core = go->GetComponent<GameCore>();
  if (!core)
    engine::Log::Error(std::string("HGameManager: no run core in \"") + kGameCoreTemplate + "\"");
  Progress(0.07f);
  co_await engine::NextFrame{};
  if (!self) co_return;

  engine::Routine sdkAndCore = InitSdkAndRunCore();
  co_await std::move(sdkAndCore);
  // InitSdkAndRunCore also returns normally when the manager is gone, so its end alone does not
  // prove that the manager is still there.
  if (!self) co_return;

  Progress(0.25f);
  engine::Routine songs = SongManager::Init_SongManager();
  co_await std::move(songs);
  if (!self) co_return;
  engine::Routine buffs = BuffManager::Init();
  co_await std::move(buffs);
  if (!self) co_return;

  Progress(0.4f);
  // Reminders are optional: without a notification manager the sequence goes straight on to the
  // scoreboard.
  if (LocalNotificationManager* notifications = LocalNotificationManager::Instance()) {
    engine::Routine reminders = notifications->Init();
    co_await std::move(reminders);
    if (!self) co_return;
  }
  Scoreboard::Init();
  // Set last, so a true value means that the sequence ran to its end, though steps that merely
  // logged an error may have been skipped.
  inited = true;
}

engine::Routine HGameManager::InitSdkAndRunCore() {
  engine::Ref<HGameManager> self(this);
  engine::GameObject* sdkRoot = InstanceHelper::InstantiateGameObjSync(SDKInit::kTemplatePath);
  // The SDK start spans several waits in which the root may be destroyed. The reference shows
  // that, where the raw pointer would dangle.
  engine::Ref<engine::GameObject> sdkRef(sdkRoot);
  if (SDKInit* sdk = sdkRoot ? sdkRoot->GetComponent<SDKInit>() : nullptr) {
    engine::Routine sdkStart = sdk->Init_SDK();
    co_await std::move(sdkStart);
    if (!self) co_return;
  } else {
    engine::Log::Error(std::string("HGameManager: no SDK root in \"") + SDKInit::kTemplatePath +
                       "\"");
  }
  Progress(0.09f);
  // Tested again after the wait; a root that is gone is skipped and the run core still starts.
  if (sdkRef) engine::Object::DontDestroyOnLoad(sdkRef.get());
  co_await engine::NextFrame{};
  if (!self) co_return;

  if (GameCore* run = core.get()) {
    engine::Routine coreStart = run->Init_GameCore();
    co_await std::move(coreStart);
    if (!self) co_return;
    // The core is looked up afresh, because it too may have been destroyed during its own start,
    // which would leave `run` dangling.
    if (core) engine::Object::DontDestroyOnLoad(core->gameObject());
  }
  Progress(0.12f);
  // The rules sit beside the run core; their start-up moves the bar on to 0.25.
  if (GameCore_V11* rules = engine::World::Current().FindObjectOfType<GameCore_V11>()) {
    // Started after the run core's start has finished, and looked for among the loaded objects
    // rather than on the core itself. When there are none, the error is logged and the caller
    // carries on.
    engine::Routine rulesStart = rules->Init_GameCoreV11();
    co_await std::move(rulesStart);
    if (!self) co_return;
  } else {
    engine::Log::Error("HGameManager: no V11 rules among the loaded objects");
  }
}
