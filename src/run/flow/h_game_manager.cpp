/*
 * Builds the manager object on first request and keeps the quality tier, A/B group, levels and
 * coin balance in the shared record behind Statics(), so their accessors need no manager object.
 * Awake ties the manager in that record to the run core's flow link, and OnDestroy unties it. A
 * coin change passes through the record, then the save, then a UI message. The pause, continue and
 * fail relays go to the run core and do nothing while there is none.
 */
#include "run/flow/h_game_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/app/application.h"
#include "engine/app/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "framework/data/h_save.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager_statics.h"
#include "run/flow/run_transcript.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/ui_manager.h"

ENGINE_REGISTER(HGameManager);

using flow_detail::Statics;

HGameManager* HGameManager::Instance() {
  auto& s = Statics();
  if (s.instance) return s.instance.get();
  engine::GameObject* go = engine::GameObject::New(kObjectName);
  if (!go) return nullptr;  // the app is quitting
  HGameManager* manager = go->AddComponent<HGameManager>();
  go->AddComponent<RunTranscript>();
  // Awake fills the slot only when it is empty, so this leaves the same manager in place whether
  // or not Awake has already run.
  s.instance = manager;
  engine::Object::DontDestroyOnLoad(go);
  return manager;
}

HGameManager* HGameManager::InstanceOrNull() {
  auto* s = framework::WorldLocalOrNull<flow_detail::GameManagerStatics>();
  return s ? s->instance.get() : nullptr;
}

void HGameManager::Awake() {
  auto& s = Statics();
  // The first manager to wake keeps the slot. A later one neither replaces it nor becomes the run
  // core's flow link, but it is not destroyed here.
  if (!s.instance) s.instance = this;
  if (s.instance.get() == this) run_links::Links::set_flow(this);
}

void HGameManager::OnDestroy() {
  auto* s = framework::WorldLocalOrNull<flow_detail::GameManagerStatics>();
  // A manager that never held the slot must not clear the link, or the live manager would stop
  // receiving the end-of-run step.
  if (s && s->instance.get() == this) run_links::Links::set_flow(nullptr);
}

int HGameManager::QualityLevel() { return Statics().qualityLevel; }
void HGameManager::set_QualityLevel(int tier) { Statics().qualityLevel = tier; }

QualityTier HGameManager::ApplyQualityTier() {
  QualityTier tier = QualityTier::ForMemory(engine::SystemInfo::systemMemorySize());
  // QualityLevel() reports this tier number; the level handed to the engine below is a separate
  // field of the tier.
  Statics().qualityLevel = tier.tier;
  engine::Application::set_targetFrameRate(tier.frameRate);
  engine::QualitySettings::SetQualityLevel(tier.qualityLevel);
  return tier;
}

const std::string& HGameManager::CountryCode() { return Statics().countryCode; }
const std::string& HGameManager::ABTestKeyValue() { return Statics().abTestKeyValue; }
void HGameManager::set_ABTestKeyValue(std::string key) {
  Statics().abTestKeyValue = std::move(key);
}
int HGameManager::ABTestIndex() { return Statics().abTestIndex; }
void HGameManager::set_ABTestIndex(int index) { Statics().abTestIndex = index; }

int HGameManager::currentLevel() { return Statics().currentLevel; }
void HGameManager::set_currentLevel(int level) { Statics().currentLevel = level; }
int HGameManager::lastLevel() { return Statics().lastLevel; }
void HGameManager::set_lastLevel(int level) { Statics().lastLevel = level; }
// Returned by reference so that TakeFallbackSong can advance the stored index in place.
int& HGameManager::lastIndex() { return Statics().lastIndex; }

int HGameManager::GameCoin() { return Statics().gameCoin; }
void HGameManager::set_GameCoin(int coins) { Statics().gameCoin = coins; }

void HGameManager::ChangeCoin(int delta) {
  auto& s = Statics();
  // Summed wide and clamped: an overflowing balance would wrap to the other sign.
  const long long sum = static_cast<long long>(s.gameCoin) + delta;
  // With a balance of 2147483647 and a delta of 5 the sum is 2147483652, which is held at
  // 2147483647. The record is updated before the message goes out, so a listener that reads
  // GameCoin() gets the new balance.
  s.gameCoin = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
  HSave::SaveInt("GameCoin", s.gameCoin, HSave::SaveType::eGameInfo);
  HSave::Save(HSave::SaveType::eGameInfo);
  UIHelper::SendMVCMsg("OnCoinUpdate");
}

std::string HGameManager::GetCoinString() { return ConvertToKMG(GameCoin()); }

std::string HGameManager::ConvertToKMG(int n) {
  // Widened first because the lowest int has no positive int counterpart. The size picks the unit,
  // while the signed value is what gets printed.
  const long long m = std::llabs(static_cast<long long>(n));
  if (m <= 9999) return std::to_string(n);
  auto shortForm = [n](double unit, const char* suffix) {
    // floor goes toward minus infinity, unlike integer division: -1500000 in millions is -1.5 and
    // prints "-2M", while 1999999 prints "1M".
    return std::to_string(static_cast<long long>(std::floor(n / unit))) + suffix;
  };
  if (m < 1000000LL) return shortForm(1e3, "K");
  if (m < 1000000000LL) return shortForm(1e6, "M");
  return shortForm(1e9, "G");
}

void HGameManager::CallPointerDown() {
  if (HGameManager* manager = Instance()) manager->onPointerDown.Invoke();
}

void HGameManager::CallPointerUp() {
  if (HGameManager* manager = Instance()) manager->onPointerUp.Invoke();
}

void HGameManager::Pasuse() {
  if (GameCore* run = core.get()) run->Pause();
}

void HGameManager::Continue() {
  if (GameCore* run = core.get()) run->Continue(false);
}

void HGameManager::Faild(const std::string& reason) {
  if (GameCore* run = core.get()) run->Faild(reason);
}

engine::Vector2 HGameManager::WorldPosToUIPosition(const engine::Vector3& world) {
  engine::Camera* camera = engine::Camera::main();
  // Without a main camera the world position is taken as if it were already in screen pixels.
  const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(world) : world;
  float factor = 1;
  engine::Canvas* canvas = H_UIFramework::UIManager::GetRootCanvas();
  if (engine::CanvasScaler* scaler =
          canvas ? canvas->GetComponent<engine::CanvasScaler>() : nullptr) {
    const engine::Vector2 reference = scaler->referenceResolution();
    const float match = scaler->matchWidthOrHeight();
    // A zero reference side would divide by zero, so the factor then stays 1. Otherwise it blends
    // the width and height ratios by the match value: a 1080x2400 screen with a 1080x1920
    // reference and match 0.5 gives 0.5 + 0.625 = 1.125, so screen x 540 becomes 480.
    if (reference.x > 0 && reference.y > 0)
      factor = static_cast<float>(engine::Screen::width()) / reference.x * (1 - match) +
               match * static_cast<float>(engine::Screen::height()) / reference.y;
  }
  if (factor == 0) factor = 1;
  return engine::Vector2(screen.x / factor, screen.y / factor);
}
