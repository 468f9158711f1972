/*
 * Stamps game events with shared properties, queues them per service and drains the queues from
 * the frame update. Init creates the three queue managers in world-local storage, and the static
 * calls reach them through accessors that give null before that. FireEvent and QueueFirebaseEvent
 * call Instance() first so that the managers can exist; AddUserSet and InitUserProperty do not, so
 * they need the singleton to be up already. When a queue is missing, the queueing calls log an
 * error and the record is lost.
 */
#include "services/analytics/analytic_helper.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/app/application.h"
#include "engine/app/player_prefs.h"
#include "engine/app/screen.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "framework/core/world_local.h"
#include "services/analytics/device_type_checker.h"
#include "services/analytics/thinking_data_sink.h"

namespace ZelkGameLibs {

ENGINE_REGISTER(AnalyticHelper);

namespace {
// Owns the queue managers for one world. The accessors below lend raw pointers, which callers must
// not delete or keep beyond that world.
struct Managers {
  std::unique_ptr<FirebaseReportManager> firebase;
  std::unique_ptr<ShushuReportManager> shushu;
  std::unique_ptr<AppsFlyerReportManager> appsFlyer;
};
// Looks up without creating, unlike the WorldLocal call in Init, so null here means that Init has
// not yet run in this world.
Managers* M() { return framework::WorldLocalOrNull<Managers>(); }

std::string Lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return text;
}
}  // namespace

void AnalyticHelper::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("mUseType", mUseType);
  v("currentLocation", currentLocation);
  v("sessionTimeMinutes", sessionTimeMinutes);
}

void AnalyticHelper::Init() {
  Super::Init();
  Managers& m = framework::WorldLocal<Managers>();
  m.firebase = std::make_unique<FirebaseReportManager>();
  m.shushu = std::make_unique<ShushuReportManager>();
  m.appsFlyer = std::make_unique<AppsFlyerReportManager>();
}

FirebaseReportManager* AnalyticHelper::firebaseReportManager() {
  Managers* m = M();
  return m ? m->firebase.get() : nullptr;
}
ShushuReportManager* AnalyticHelper::shushuReportManager() {
  Managers* m = M();
  return m ? m->shushu.get() : nullptr;
}
AppsFlyerReportManager* AnalyticHelper::appsFlyerReportManager() {
  Managers* m = M();
  return m ? m->appsFlyer.get() : nullptr;
}

void AnalyticHelper::Update() {
  // One record per queue a frame, so bursts spread over frames.
  if (FirebaseReportManager* firebase = firebaseReportManager()) firebase->Report();
  if (ShushuReportManager* shushu = shushuReportManager()) {
    // The two ThinkingData queues are drained separately, so an event and a user-property record
    // can both leave in the same frame.
    shushu->Report();
    shushu->ReportUserSet();
  }
  if (AppsFlyerReportManager* appsFlyer = appsFlyerReportManager()) appsFlyer->Report();
}

void AnalyticHelper::OnApplicationPause(bool paused) {
  const engine::DateTime now = engine::WallClock::Now();
  if (paused) {
    lastActiveTime = now;
    return;
  }
  const double minutesAway =
      lastActiveTime
          ? static_cast<double>(now.ToUnixMillis() - lastActiveTime->ToUnixMillis()) / 60000.0
          : 0.0;
  if (!lastActiveTime || minutesAway > sessionTimeMinutes) lastActiveTime = now;
}

void AnalyticHelper::EnqueueFirebase(const ReportData& data) {
  if (FirebaseReportManager* firebase = firebaseReportManager()) {
    // Accept may refuse the record when Firebase has failed, so Firebase records must not be
    // pushed straight into MessageQueue as the other two services' are.
    firebase->Accept(data);
  } else {
    engine::Log::Error("Firebase上报未初始化");
  }
}

void AnalyticHelper::EnqueueShushu(const ReportData& data) {
  if (ShushuReportManager* shushu = shushuReportManager()) {
    shushu->MessageQueue.push_back(data);
  } else {
    engine::Log::Error("Shushu未初始化");
  }
}

void AnalyticHelper::EnqueueAppsFlyer(const ReportData& data) {
  if (AppsFlyerReportManager* appsFlyer = appsFlyerReportManager()) {
    appsFlyer->MessageQueue.push_back(data);
  } else {
    engine::Log::Error("AppsFlyer未初始化");
  }
}

// Adds the default properties first and picks the queues second, so the services all see the same
// "u" and "p". With null properties nothing is added and the record goes out by name alone.
void AnalyticHelper::FireEvent(const std::string& eventName, ReportParam properties,
                               const std::vector<FireEventType>& services) {
  AnalyticHelper* helper = Instance();  // also makes the queues
  if (properties && helper) {
    properties->Set("u", helper->mUseType);
    // Without a location "p" is not touched, so a "p" that the caller put in the dictionary
    // survives; with one, it is overwritten.
    if (!helper->currentLocation.empty()) properties->Set("p", Lower(helper->currentLocation));
  }
  // Copies the pointer, not the dictionary: a change made by the caller before the record is sent
  // still shows up in it.
  const ReportData data{eventName, properties};
  if (services.empty()) {
    EnqueueShushu(data);
    return;
  }
  // Services are not deduplicated: a list holding both All and Firebase queues the record twice
  // for Firebase.
  for (FireEventType service : services) {
    switch (service) {
      case FireEventType::All:
        EnqueueFirebase(data);
        EnqueueShushu(data);
        EnqueueAppsFlyer(data);
        break;
      case FireEventType::Firebase:
        EnqueueFirebase(data);
        break;
      case FireEventType::Appflyers:
        EnqueueAppsFlyer(data);
        break;
      case FireEventType::ShuShu:
      // A value outside the enumerators falls back to ThinkingData, the same target as an empty
      // list.
      default:
        EnqueueShushu(data);
        break;
    }
  }
}

void AnalyticHelper::FireEvent(const std::string& eventName,
                               const nlohmann::ordered_json& properties,
                               const std::vector<FireEventType>& services) {
  // Stays null for JSON null, so such an event gets no "u" or "p". JSON of another non-object kind
  // gives an empty dictionary, which does get them.
  ReportParam param;
  if (!properties.is_null())
    param = std::make_shared<ReportDictionary>(ReportDictionary::FromJson(properties));
  FireEvent(eventName, std::move(param), services);
}

void AnalyticHelper::QueueFirebaseEvent(const std::string& eventName, ReportParam parameters) {
  Instance();  // makes the queues
  EnqueueFirebase({eventName, std::move(parameters)});
}

// The label is kept in the queued record's name.
void AnalyticHelper::AddUserSet(const std::string& label, ReportParam properties) {
  ShushuReportManager* shushu = shushuReportManager();
  if (!shushu) {
    engine::Log::Error("Shushu未初始化");
    return;
  }
  shushu->UserSetQueue.push_back({label, std::move(properties)});
}

// Collects device facts into one record on the user-property queue. It returns before touching the
// preference when the queue is missing, so the first-start flag survives for a later call.
void AnalyticHelper::InitUserProperty(const std::string& channel) {
  ShushuReportManager* shushu = shushuReportManager();
  if (!shushu) {
    engine::Log::Error("Shushu未初始化");
    return;
  }
  auto properties = std::make_shared<ReportDictionary>();
  properties->Set("is_phone",
                  engine::EnumNameOf(engine::EnumNames<ENUM_Device_Type>(),
                                     static_cast<int>(DeviceTypeChecker::GetDeviceType())));
  properties->Set("brand", engine::SystemInfo::deviceModel());
  properties->Set("app_vision", engine::Application::version());
  properties->Set("ram", static_cast<int32_t>(engine::SystemInfo::systemMemorySize()));
  properties->Set("ab_test", channel);
  // A missing preference reads as 1 and gives true. This must be read before the SetInt below
  // stores 0, after which later calls give false.
  properties->Set("is_firstStart", engine::PlayerPrefs::GetInt(kFirstStartPref, 1) > 0);
  properties->Set("#country", std::string("test_country"));
  shushu->UserPropertyQueue.push_back({"", std::move(properties)});
  engine::PlayerPrefs::SetInt(kFirstStartPref, 0);
}

void AnalyticHelper::StartAppsFlyer() {
  IThinkingDataSink& thinkingData = ThinkingDataSink::Get();
  const std::string distinctId = thinkingData.GetDistinctId();
  const std::string deviceId = thinkingData.GetDeviceId();
  if (AppsFlyerReportManager* appsFlyer = appsFlyerReportManager())
    appsFlyer->StartSdk(distinctId, deviceId);
}

// This and the other named events below name ThinkingData explicitly, which takes the same route
// as an empty list.
void AnalyticHelper::SetButtonClick(ReportParam properties) {
  FireEvent("button_click", std::move(properties), {FireEventType::ShuShu});
}

void AnalyticHelper::SetPageShow(ReportParam properties) {
  FireEvent("page_show", std::move(properties), {FireEventType::ShuShu});
}

void AnalyticHelper::AdsClick(const std::string& page, const std::string& eventSituation,
                              const std::string& adsType, const std::string& adsId,
                              const std::string& actorId) {
  // Builds a fresh dictionary for each call, so the "u" and "p" that FireEvent adds never reach an
  // object of the caller's.
  auto properties =
      std::make_shared<ReportDictionary>(ReportDictionary{{"page", page},
                                                          {"event_situation", eventSituation},
                                                          {"ads_type", adsType},
                                                          {"ads_id", adsId},
                                                          {"actor_id", actorId}});
  FireEvent("ads_click", std::move(properties), {FireEventType::ShuShu});
}

void AnalyticHelper::GameFinish(ReportParam properties) {
  FireEvent("game_finish", std::move(properties), {FireEventType::ShuShu});
}

// Reads the saved value before overwriting it. With nothing saved the default 0 gives user type 0;
// a saved day such as 45 gives 1. Events fired before this call carry whatever mUseType held until
// then.
void AnalyticHelper::Initialize() {
  mUseType = engine::PlayerPrefs::GetInt(kUserTypePref, 0) > 0 ? 1 : 0;
  engine::PlayerPrefs::SetInt(kUserTypePref, engine::WallClock::Now().DayOfYear());
}

}  // namespace ZelkGameLibs
