#include "services/analytics/analytic_data_helper.h"

#include <algorithm>
#include <climits>

#include "engine/app/player_prefs.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "framework/core/disk_full.h"
#include "framework/core/world_local.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"

ENGINE_REGISTER(AnalyticDataHelper);

namespace {
struct FrontState {
  bool openTrack = false;
  std::map<Event_DataType, std::string> dataTypeKeyDic;
};
FrontState& State() { return framework::WorldLocal<FrontState>(); }
}  // namespace

void AnalyticDataHelper::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("DefaultOpen", DefaultOpen);
}

void AnalyticDataHelper::Awake() {
  if (engine::PlayerPrefs::GetInt(kSwitchPref, -1) == -1) engine::PlayerPrefs::SetInt(kSwitchPref, DefaultOpen ? 1 : 0);
  auto& s = State();
  s.openTrack = engine::PlayerPrefs::GetInt(kSwitchPref, -1) == 1;
  for (const auto& entry : engine::EnumNames<Event_DataType>())
    s.dataTypeKeyDic.insert_or_assign(static_cast<Event_DataType>(entry.value), std::string(entry.name));
}

void AnalyticDataHelper::Track(Event_DataType type, EventProperties properties) {
  Track(type, std::move(properties), {FireEventType::ShuShu});
}

void AnalyticDataHelper::Track(Event_DataType type, EventProperties properties, std::vector<FireEventType> services) {
  auto& s = State();
  if (!s.openTrack) return;
  auto it = s.dataTypeKeyDic.find(type);
  if (it == s.dataTypeKeyDic.end()) {
    engine::Log::Error("上报错误,未注册的Key:" +
                       engine::EnumNameOf(engine::EnumNames<Event_DataType>(), static_cast<int>(type)));
    return;
  }
  AnalyticJournal::Record({it->second, std::move(properties), std::move(services)});
}

void AnalyticDataHelper::Track(const std::string& eventName, EventProperties properties) {
  if (!State().openTrack) return;
  AnalyticJournal::Record({eventName, std::move(properties), {FireEventType::ShuShu}});
}

void AnalyticDataHelper::LogError(const std::string& errorInfo) {
  try {
    if (GameCore::DebugBuild()) engine::Log::Error(errorInfo);
    EventProperties properties = EventProperties::object();
    properties["ErrorMessage"] = errorInfo;
    GameCore* core = GameCore::Instance();
    const std::string* song = core ? core->CurrentAudioItemDisName() : nullptr;
    properties["CurrentAudioItem"] = song ? *song : std::string("AuidoItem is Null");
    properties["Level"] = HGameManager::currentLevel();
    Track(Event_DataType::commonerror, std::move(properties));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("AnalyticDataHelper.LogError failed: ") + e.what());
  }
}

void AnalyticDataHelper::LogException(const std::exception& error) {
  if (framework::IsDiskFullError(error)) return;
  LogError(error.what());
}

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
  const int total = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
  engine::PlayerPrefs::SetInt(name, total);
  AnalyticJournal::SetUserProperty(name, total);
}

void AnalyticDataHelper::SetLastSong(const std::string& songName) {
  if (State().openTrack) AnalyticJournal::SetUserProperty("last_Song_id", songName);
}

void AnalyticDataHelper::SetLastLevel(int level) {
  if (State().openTrack) AnalyticJournal::SetUserProperty("last_Level", level);
}

bool AnalyticDataHelper::OpenTrack() { return State().openTrack; }
void AnalyticDataHelper::OpenTrack(bool open) { State().openTrack = open; }
bool AnalyticDataHelper::IsOpen() { return engine::PlayerPrefs::GetInt(kSwitchPref, -1) == 1; }
const std::map<Event_DataType, std::string>& AnalyticDataHelper::dataTypeKeyDic() { return State().dataTypeKeyDic; }
