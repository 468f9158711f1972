/*
 * Funnels game events and user properties into the AnalyticHelper queues, gated by a tracking
 * switch. The state sits in one FrontState per world, so the static calls work without a
 * component. Awake runs the numbered wake steps; events tracked before them are held, then sent or
 * dropped once the saved switch is known. Start needs that switch and sends the opening events,
 * then leaves attribution to a coroutine. Pause and quit both bank play time through
 * RecordPlayTime.
 */
#include "services/analytics/analytic_data_helper.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>

#include "engine/app/application.h"
#include "engine/app/player_prefs.h"
#include "engine/app/screen.h"
#include "engine/core/enum_names.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/routine/waits.h"
#include "framework/core/disk_full.h"
#include "framework/core/world_local.h"
#include "framework/data/invariant_number.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "services/analytics/ab_test_setting.h"
#include "services/analytics/analytic_helper.h"
#include "services/analytics/apps_flyer_sink.h"
#include "services/analytics/data_manager.h"
#include "services/analytics/device_type_checker.h"
#include "services/analytics/session_events.h"
#include "services/analytics/thinking_data_sink.h"
#include "services/sdk/zelk_sdk_controller.h"

ENGINE_REGISTER(AnalyticDataHelper);

using ZelkGameLibs::AnalyticHelper;

namespace {
// An event reported before the front woke: the start-up reports its first events (game_Init,
// abTestError) before the SDK root that carries the front exists.
struct HeldEvent {
  std::string name;  // empty: by type
  Event_DataType type{};
  EventProperties properties;
  std::vector<FireEventType> services;
};
constexpr size_t kMaxHeldEvents = 32;

// openTrack starts false, which alone could mean "off" or "not read yet"; woken tells the two
// apart. Track holds an event only while both are false, and drops it when the front has woken
// with tracking off.
struct FrontState {
  bool openTrack = false;
  bool woken = false;
  std::vector<HeldEvent> heldEvents;
  std::map<Event_DataType, std::string> dataTypeKeyDic;
  engine::DateTime TimeGameStart;
  bool IsGameStart = false;
  bool IsEnterGameSuccess = false;
  bool isOle = false;
  int onApplicationPauseTimes = 0;
};
FrontState& State() { return framework::WorldLocal<FrontState>(); }

// Null properties stay a null parameter instead of becoming an empty dictionary. Otherwise each
// call builds its own dictionary from the JSON.
ReportParam ParamOf(const EventProperties& properties) {
  if (properties.is_null()) return nullptr;
  return std::make_shared<ReportDictionary>(ReportDictionary::FromJson(properties));
}

// Does not look at the tracking switch. SetAddInt, SetLastSong and SetLastLevel test it before
// they call this.
void QueueUserSet(const std::string& label, const EventProperties& properties) {
  AnalyticHelper::Instance();  // the user-property queue needs the queues
  AnalyticHelper::AddUserSet(label, ParamOf(properties));
}

// "yyyy-MM-dd HH：mm：ss：ffff", with full-width colons.
std::string StartTimeText(const engine::DateTime& t) {
  // Each full-width colon takes three UTF-8 bytes, so the text is 30 bytes long with a four-digit
  // year. Milliseconds times 10 fill the four fraction digits: 45 ms is written as 0450.
  char buf[64];
  std::snprintf(buf, sizeof buf,
                "%04d-%02d-%02d %02d\xEF\xBC\x9A%02d\xEF\xBC\x9A%02d\xEF\xBC\x9A%04d", t.year,
                t.month, t.day, t.hour, t.minute, t.second, t.millisecond * 10);
  return buf;
}

double SecondsBetween(const engine::DateTime& from, const engine::DateTime& to) {
  return static_cast<double>(to.ToUnixMillis() - from.ToUnixMillis()) / 1000.0;
}

// Null when there is no controller or it holds no settings; WakeStep then passes empty strings on.
// The pointer is borrowed from the controller, so fetch it again for each use, as WakeStep does.
const ZelkSdkData* SdkData() {
  ZelkSdkController* controller = ZelkSdkController::Instance();
  return controller ? controller->ZelkSdkData.get() : nullptr;
}
}  // namespace

void AnalyticDataHelper::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("DefaultOpen", DefaultOpen);
}

// All steps run within this one call, so the switch and the event names are in place before Start.
// Init_1 runs the same steps spread over frames.
void AnalyticDataHelper::Awake() {
  for (int step = 0; step < kWakeSteps; ++step) WakeStep(step);
}

// The order of the steps matters: the default must be saved before the switch is read, and the
// event names must be filled in before the held events go out, since Track looks each typed event
// up by name.
void AnalyticDataHelper::WakeStep(int step) {
  auto& s = State();
  const ZelkSdkData* sdk = SdkData();
  switch (step) {
    case 0:
      // -1 stands for "never saved", so a switch already saved as 0 is left alone and DefaultOpen
      // applies just once.
      if (engine::PlayerPrefs::GetInt(kSwitchPref, -1) == -1)
        engine::PlayerPrefs::SetInt(kSwitchPref, DefaultOpen ? 1 : 0);
      break;
    case 1:
      s.openTrack = engine::PlayerPrefs::GetInt(kSwitchPref, -1) == 1;
      break;
    case 2:
      // Assigning over existing entries lets the steps run a second time, as through Init_1,
      // without leaving stale names.
      for (const auto& entry : engine::EnumNames<Event_DataType>())
        s.dataTypeKeyDic.insert_or_assign(static_cast<Event_DataType>(entry.value),
                                          std::string(entry.name));
      break;
    case 3:
      ThinkingDataSink::Get().Init(sdk ? sdk->thinkingDataAppId : "",
                                   sdk ? sdk->thinkingDataServerUrl : "");
      break;
    case 4:
      ThinkingDataSink::Get().EnableTracking(s.openTrack);
      // From here on, Track drops events instead of holding them while the switch is off.
      s.woken = true;
      SendHeldEvents();
      break;
    case 5:
      ThinkingDataSink::Get().CalibrateTimeWithNtp(sdk ? sdk->ntpServer : "");
      break;
  }
}

engine::Routine AnalyticDataHelper::Init_1() {
  // WakeStep reads a member, and the component can be destroyed during the frame wait. The
  // reference lets the loop notice that and stop before the next step.
  engine::Ref<AnalyticDataHelper> self(this);
  for (int step = 0; step < kWakeSteps; ++step) {
    WakeStep(step);
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  AnalyticHelper::StartAppsFlyer();
}

// With tracking off this returns before IsGameStart is set, so RecordPlayTime does nothing for the
// rest of the session, even if OpenTrack(true) is called later.
void AnalyticDataHelper::Start() {
  auto& s = State();
  if (!s.openTrack) return;
  const engine::DateTime now = engine::WallClock::Now();
  s.TimeGameStart = now;
  s.IsGameStart = true;

  engine::PlayerPrefs::SetInt(kUserTypePref, now.DayOfYear() + 1);
  // Group index 1 in version 2.3 gives "B_2.3". An index outside 0 to 25 has no letter and gives
  // "_2.3".
  Channel =
      ABTestSetting::Letter(HGameManager::ABTestIndex()) + "_" + engine::Application::version();
  AnalyticHelper::InitUserProperty(Channel);
  ReportDictionary super{
      {"is_phone", engine::EnumNameOf(engine::EnumNames<ENUM_Device_Type>(),
                                      static_cast<int>(DeviceTypeChecker::GetDeviceType()))},
      {"brand", engine::SystemInfo::deviceModel()},
      {"app_vision", engine::Application::version()},
      {"ram", static_cast<int32_t>(engine::SystemInfo::systemMemorySize())},
      {"ab_test", Channel},
      {"is_firstStart", ::DataManager::FirstGame()},
      {"#country", std::string("test_country")}};
  // ThinkingData attaches super properties to events tracked after they are set, so this comes
  // before device_active and game_start.
  ThinkingDataSink::Get().SetSuperProperties(super);

  if (::DataManager::FirstGame()) {
    Track(Event_DataType::device_active);
    // Year 2000 marks an unknown first play. An empty saved time leaves it in place, an unreadable
    // one puts it back, and the current time is then used instead.
    engine::DateTime firstPlay{2000, 1, 1};
    const std::string saved = engine::PlayerPrefs::GetString(kFirstPlayTimePref, "");
    if (!saved.empty() && !engine::DateTime::TryParse(saved, firstPlay)) firstPlay = {2000, 1, 1};
    if (firstPlay.year == 2000) firstPlay = now;
    QueueUserSet("first_install_time_3", {{"first_install_time_3", firstPlay.ToString()}});
  }
  QueueUserSet("last_game_start_time", {{"last_game_start_time", StartTimeText(now)}});
  Track(Event_DataType::game_start);
  SendOpenEvent();
  ThinkingDataSink::Get().EnableAutoTrack();
  // Started as a coroutine because it may wait many frames for AppsFlyer's answer, which must not
  // hold up the start.
  StartCoroutine(Attribution());
  s.isOle = true;
}

engine::Routine AnalyticDataHelper::Attribution() {
  if (!State().openTrack) co_return;
  IThinkingDataSink& thinkingData = ThinkingDataSink::Get();
  IAppsFlyerSink& appsFlyer = AppsFlyerSink::Get();
  // The ThinkingData ids are handed over before StartSdk, so that what AppsFlyer sends from its
  // start, the install included, can carry them and be matched to the same player.
  appsFlyer.SetAdditionalData({{"ta_distinct_id", thinkingData.GetDistinctId()},
                               {"ta_account_id", thinkingData.GetDeviceId()}});
  appsFlyer.StartSdk();
  appsFlyer.SendEvent("af_install", {});
  while (!AppsFlyerSink::Get().ConversionData()) co_await engine::NextFrame{};
  // The wait above has no time limit: if no conversion data arrives, the coroutine keeps polling
  // once a frame and "af_conversion" is not queued. The map is copied, so the lookups below work
  // on a fixed set of values.
  const std::map<std::string, std::string> data = *AppsFlyerSink::Get().ConversionData();
  // A key missing from the conversion data reads as an empty string, so all three properties are
  // still queued.
  auto value = [&data](const char* key) {
    auto it = data.find(key);
    return it == data.end() ? std::string() : it->second;
  };
  QueueUserSet("af_conversion", {{"af_ad_status", value("af_status")},
                                 {"af_ad_channel", value("af_channel")},
                                 {"af_media_source", value("media_source")}});
}

// Going to the background banks the time played, and coming back restarts the clock, so the time
// between is not counted: 60 s of play, 300 s away and 30 s of play add up to 90 s.
void AnalyticDataHelper::OnApplicationPause(bool paused) {
  if (paused) {
    RecordPlayTime();
    ++State().onApplicationPauseTimes;
    return;
  }
  State().TimeGameStart = engine::WallClock::Now();
  SendOpenEvent();
}

void AnalyticDataHelper::OnApplicationQuit() { RecordPlayTime(); }

void AnalyticDataHelper::RecordPlayTime() {
  auto& s = State();
  if (!s.openTrack || !s.IsGameStart) return;
  const engine::DateTime now = engine::WallClock::Now();
  const double span = SecondsBetween(s.TimeGameStart, now);
  // Moving the start to now makes the next call add only the new stretch; otherwise the same
  // seconds would be counted twice.
  s.TimeGameStart = now;
  const double total = GetDouble(kTotalGameTimePref) + span;
  // Saved as text that GetDouble parses back, which keeps the total a double. With 120 saved and a
  // span of 30.5, 150.5 is stored and queued as the user property, while the close event gets just
  // 30.5.
  engine::PlayerPrefs::SetString(kTotalGameTimePref, Corvel::csv::ShortestText(total));
  QueueUserSet(kTotalGameTimePref, {{kTotalGameTimePref, total}});
  session_events::SendClose(span);
}

void AnalyticDataHelper::SendOpenEvent() {
  // False until the first pause has been counted, true for each opening after it.
  // OnApplicationPause raises the count when pausing, so the first return already passes true.
  session_events::SendOpen(State().onApplicationPauseTimes > 0);
}

void AnalyticDataHelper::Track(Event_DataType type, EventProperties properties) {
  Track(type, std::move(properties), {FireEventType::ShuShu});
}

// Keeps an event reported before the front woke, so the switch read at waking decides it.
// Only the start-up's first few are meant: past the cap (a world without the front, as in
// tools and tests) events drop as they always did while tracking is off.
static void HoldUntilWake(HeldEvent event) {
  auto& s = State();
  // At the cap the newcomer is dropped, so the earliest events are the ones that stay, in the
  // order they were reported.
  if (s.heldEvents.size() < kMaxHeldEvents) s.heldEvents.push_back(std::move(event));
}

void AnalyticDataHelper::SendHeldEvents() {
  // The list is taken over before the switch is tested, so it ends up empty whether the events are
  // sent or dropped.
  std::vector<HeldEvent> held = std::move(State().heldEvents);
  State().heldEvents.clear();
  if (!State().openTrack) return;
  for (HeldEvent& e : held) {
    // An empty name means the event was reported by type and keeps its own list of services. A
    // named event goes back through the overload that sends to ShuShu.
    if (e.name.empty())
      Track(e.type, std::move(e.properties), e.services);
    else
      Track(e.name, std::move(e.properties));
  }
}

void AnalyticDataHelper::Track(Event_DataType type, EventProperties properties,
                               const std::vector<FireEventType>& services) {
  auto& s = State();
  // The switch is tested before the name lookup because the name table is empty until wake step 2;
  // an early event must be held here, not reported as unregistered.
  if (!s.openTrack) {
    if (!s.woken) HoldUntilWake({{}, type, std::move(properties), services});
    return;
  }
  auto it = s.dataTypeKeyDic.find(type);
  if (it == s.dataTypeKeyDic.end()) {
    engine::Log::Error(
        "上报错误,未注册的Key:" +
        engine::EnumNameOf(engine::EnumNames<Event_DataType>(), static_cast<int>(type)));
    return;
  }
  AnalyticHelper::FireEvent(it->second, ParamOf(properties), services);
}

// The name goes out as given, without a lookup in the registered names. A held copy leaves the
// type at its default, since SendHeldEvents goes by the name when there is one.
void AnalyticDataHelper::Track(const std::string& eventName, EventProperties properties) {
  if (!State().openTrack) {
    if (!State().woken) HoldUntilWake({eventName, {}, std::move(properties), {}});
    return;
  }
  AnalyticHelper::FireEvent(eventName, ParamOf(properties), {FireEventType::ShuShu});
}

void AnalyticDataHelper::LogError(const std::string& errorInfo) {
  try {
    if (GameCore::DebugBuild()) engine::Log::Error(errorInfo);
    EventProperties properties = EventProperties::object();
    properties["ErrorMessage"] = errorInfo;
    GameCore* core = GameCore::Instance();
    // Null both when there is no game core and when the core has no current song; the property
    // then gets a fixed placeholder text, so it is present either way.
    const std::string* song = core ? core->CurrentAudioItemDisName() : nullptr;
    properties["CurrentAudioItem"] = song ? *song : std::string("AuidoItem is Null");
    properties["Level"] = HGameManager::currentLevel();
    Track(Event_DataType::commonerror, std::move(properties));
  } catch (const std::exception& e) {
    // A failure while reporting goes to the engine log and not back into LogError, which could
    // fail again in the same way.
    engine::Log::Error(std::string("AnalyticDataHelper.LogError failed: ") + e.what());
  }
}

void AnalyticDataHelper::LogException(const std::exception& error) {
  if (framework::IsDiskFullError(error)) return;
  LogError(error.what());
}

// Rethrowing is the way to get at the type inside an exception_ptr. Standard exceptions go to the
// overload above, so the full-disk filter applies to them too; a null pointer is ignored.
void AnalyticDataHelper::LogException(const std::exception_ptr& error) {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    LogException(e);
  } catch (...) {
    LogError("unknown exception");
  }
}

void AnalyticDataHelper::SetAddInt(UserProperty property, int value) {
  if (!State().openTrack) return;
  const std::string name =
      engine::EnumNameOf(engine::EnumNames<UserProperty>(), static_cast<int>(property));
  // Summed wide and clamped: a counter never wraps round.
  const long long sum = static_cast<long long>(engine::PlayerPrefs::GetInt(name, 0)) + value;
  // A counter at 2147483647 with 1 added stays at 2147483647. A negative value lowers the counter,
  // down to INT_MIN at the least.
  const int total = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
  engine::PlayerPrefs::SetInt(name, total);
  QueueUserSet(name, {{name, total}});
}

void AnalyticDataHelper::SetLastSong(const std::string& songName) {
  if (State().openTrack) QueueUserSet("last_Song_id", {{"last_Song_id", songName}});
}

void AnalyticDataHelper::SetLastLevel(int level) {
  if (State().openTrack) QueueUserSet("last_Level", {{"last_Level", level}});
}

void AnalyticDataHelper::SetEnterGameSuccess(const std::string& pageName) {
  auto& s = State();
  // The flag is set only after the switch has been tested, so a call made while tracking is off
  // does not use up the one event.
  if (s.IsEnterGameSuccess || !s.openTrack) return;
  s.IsEnterGameSuccess = true;
  Track(Event_DataType::enter_game_success, {{"page", pageName}});
}

void AnalyticDataHelper::UserSetOnce(EventProperties properties) {
  QueueUserSet("user_set_once", properties);
}
void AnalyticDataHelper::UserSet(EventProperties properties) {
  QueueUserSet("user_set", properties);
}

void AnalyticDataHelper::SetPageShow(const std::string& pageName, EventProperties properties,
                                     const std::string& songName) {
  // Given properties are sent as they are; pageName and songName are used only when the properties
  // are null.
  if (properties.is_null()) {
    properties = {{"page", pageName}};
    if (!songName.empty()) properties["song_name"] = songName;
  }
  Track(Event_DataType::page_show, std::move(properties));
}

void AnalyticDataHelper::SetButtonClick(const std::string& buttonId, const std::string& pageName,
                                        int songId) {
  EventProperties properties = {{"button_id", buttonId}, {"page", pageName}};
  // Song id 0 means no song, and the property is then left out.
  if (songId != 0) properties["song_id"] = songId;
  Track(Event_DataType::button_click, std::move(properties));
}

void AnalyticDataHelper::SetFirstPayTime() {
  UserSet({{"first_pay_time", engine::WallClock::Now().ToString()}});
}

void AnalyticDataHelper::SetTotalSubscriptionCycles() {
  UserSet({{"subscribe_times", ::DataManager::TotalPayNum()}});
}

void AnalyticDataHelper::SetInstallChannel(const std::string& channel) {
  UserSetOnce({{"channel", channel}});
}

double AnalyticDataHelper::GetDouble(const std::string& key) {
  const std::string text = engine::PlayerPrefs::GetString(key, "0");
  double value = 0;
  std::string error;
  // Text that cannot be parsed counts as 0, so RecordPlayTime would start the total afresh from
  // there and overwrite the saved text.
  if (!Corvel::csv::ParseInvariant(text, value, error)) return 0;
  return value;
}

bool AnalyticDataHelper::OpenTrack() { return State().openTrack; }
// Changes the switch in memory only: the preference and ThinkingData's own switch stay as they
// were, so IsOpen can differ from OpenTrack until the wake steps read the preference again.
void AnalyticDataHelper::OpenTrack(bool open) { State().openTrack = open; }
bool AnalyticDataHelper::IsOpen() { return engine::PlayerPrefs::GetInt(kSwitchPref, -1) == 1; }
// Empty until wake step 2 has run. The reference points into the world's state, so it must not be
// kept beyond that world.
const std::map<Event_DataType, std::string>& AnalyticDataHelper::dataTypeKeyDic() {
  return State().dataTypeKeyDic;
}
bool AnalyticDataHelper::IsGameStart() { return State().IsGameStart; }
bool AnalyticDataHelper::IsEnterGameSuccess() { return State().IsEnterGameSuccess; }
int AnalyticDataHelper::onApplicationPauseTimes() { return State().onApplicationPauseTimes; }
