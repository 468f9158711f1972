#include "run/flow/h_game_manager.h"

#include <algorithm>
#include <climits>

#include "engine/app/application.h"
#include "engine/app/screen.h"
#include "engine/scene/game_object.h"
#include "framework/core/world_local.h"
#include "framework/data/h_save.h"
#include "ui/framework/ui_helper.h"

ENGINE_REGISTER(HGameManager);

namespace {
struct GameManagerStatics {
  engine::Ref<HGameManager> instance;
  engine::Event<void()> onUpdateLocalization;
  std::map<std::string, std::string> currestKeys;
  std::map<std::string, engine::Ref<engine::Sprite>> currestSprites;
  std::string localizationKey;
  int qualityLevel = 0;
  int currentLevel = 0;
  int lastLevel = 0;
  int gameCoin = 0;
};
GameManagerStatics& Statics() { return framework::WorldLocal<GameManagerStatics>(); }
}  // namespace

HGameManager* HGameManager::Instance() {
  auto& s = Statics();
  if (s.instance) return s.instance.get();
  engine::GameObject* go = engine::GameObject::New(kObjectName);
  if (!go) return nullptr;  // the app is quitting
  HGameManager* manager = go->AddComponent<HGameManager>();
  s.instance = manager;
  engine::Object::DontDestroyOnLoad(go);
  return manager;
}

void HGameManager::Awake() {
  auto& s = Statics();
  if (!s.instance) s.instance = this;
}

engine::Event<void()>& HGameManager::OnUpdateLocalization() { return Statics().onUpdateLocalization; }

std::optional<std::string> HGameManager::GetString(const std::string& key) {
  const auto& keys = Statics().currestKeys;
  auto it = keys.find(key);
  if (it == keys.end()) return std::nullopt;
  return it->second;
}

engine::Sprite* HGameManager::GetSpirte(const std::string& key) {
  const auto& sprites = Statics().currestSprites;
  auto it = sprites.find(key);
  return it == sprites.end() ? nullptr : it->second.get();
}

void HGameManager::SetLocalizationTables(std::map<std::string, std::string> keys,
                                         std::map<std::string, engine::Ref<engine::Sprite>> sprites) {
  auto& s = Statics();
  s.currestKeys = std::move(keys);
  s.currestSprites = std::move(sprites);
  s.onUpdateLocalization.Invoke();
}

const std::map<std::string, std::string>& HGameManager::CurrestKeys() { return Statics().currestKeys; }
const std::map<std::string, engine::Ref<engine::Sprite>>& HGameManager::CurrestSprites() {
  return Statics().currestSprites;
}
const std::string& HGameManager::LocalizationKey() { return Statics().localizationKey; }
void HGameManager::set_LocalizationKey(std::string key) { Statics().localizationKey = std::move(key); }

int HGameManager::QualityLevel() { return Statics().qualityLevel; }
void HGameManager::set_QualityLevel(int tier) { Statics().qualityLevel = tier; }

QualityTier HGameManager::ApplyQualityTier() {
  QualityTier tier = QualityTier::ForMemory(engine::SystemInfo::systemMemorySize());
  Statics().qualityLevel = tier.tier;
  engine::Application::set_targetFrameRate(tier.frameRate);
  engine::QualitySettings::SetQualityLevel(tier.qualityLevel);
  return tier;
}

int HGameManager::currentLevel() { return Statics().currentLevel; }
void HGameManager::set_currentLevel(int level) { Statics().currentLevel = level; }
int HGameManager::lastLevel() { return Statics().lastLevel; }
void HGameManager::set_lastLevel(int level) { Statics().lastLevel = level; }

int HGameManager::GameCoin() { return Statics().gameCoin; }
void HGameManager::set_GameCoin(int coins) { Statics().gameCoin = coins; }

void HGameManager::ChangeCoin(int delta) {
  auto& s = Statics();
  // Summed wide and clamped: an overflowing balance would wrap to the other sign.
  const long long sum = static_cast<long long>(s.gameCoin) + delta;
  s.gameCoin = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
  HSave::SaveInt("GameCoin", s.gameCoin, HSave::SaveType::eGameInfo);
  HSave::Save(HSave::SaveType::eGameInfo);
  UIHelper::SendMVCMsg("OnCoinUpdate");
}

namespace {
struct ABTestStatics {
  std::string keyValue;
  int index = 0;
};
ABTestStatics& ABTest() { return framework::WorldLocal<ABTestStatics>(); }
}  // namespace

const std::string& HGameManager::ABTestKeyValue() { return ABTest().keyValue; }
void HGameManager::set_ABTestKeyValue(std::string key) { ABTest().keyValue = std::move(key); }
int HGameManager::ABTestIndex() { return ABTest().index; }
void HGameManager::set_ABTestIndex(int index) { ABTest().index = index; }
