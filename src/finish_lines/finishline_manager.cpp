/*
 * Chooses, creates and removes the finish line for a song. Awake indexes the table and publishes
 * the manager through two link points; InitFinishLine then resolves a key, loads the template and
 * keeps the resulting component. If a row or template is missing, a plain function takes over the
 * run's finish hand-over, so the run still reaches the score board. At most one finish line is
 * held at a time, and the old one is cleared before its replacement is looked up.
 */
#include "finish_lines/finishline_manager.h"

#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "framework/core/world_local.h"
#include "framework/data/h_save.h"
#include "progression/scoring/scoreboard.h"
#include "run/core/game_core.h"

ENGINE_REGISTER(FinishlineManager);

namespace {
struct FinishlineManagerStatics {
  engine::Ref<FinishlineManager> instance;
  std::string OverrideFinishlineKey;
};
FinishlineManagerStatics& Statics() { return framework::WorldLocal<FinishlineManagerStatics>(); }

// The stand-in hand-over while no finish line is installed: the run must still end.
void FinishWithoutStaging(bool breakGame) {
  // Without a run core the score board is still told of the finish, with a null song.
  GameCore* core = GameCore::Instance();
  Scoreboard::OnFinish(core ? core->currentAuidoItem() : nullptr, breakGame);
}
}  // namespace

FinishlineManager* FinishlineManager::Instance() { return Statics().instance.get(); }
std::string& FinishlineManager::OverrideFinishlineKey() { return Statics().OverrideFinishlineKey; }

void FinishlineManager::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("finishlineList", finishlineList);
}

void FinishlineManager::Awake() {
  Statics().instance = this;
  finishlineDict.clear();
  // When two rows share a key, the later one replaces the earlier.
  for (const FinishlineItem& row : finishlineList) finishlineDict[row.key] = row;
  run_links::Links::set_finishline(this);
  map_links::Links::set_finishline(this);
}

void FinishlineManager::OnDestroy() {
  // Cleared only while it still points here, so a manager that has since taken over the link keeps
  // it.
  if (run_links::Links::finishline() == this) run_links::Links::set_finishline(nullptr);
  if (&map_links::Links::finishline() == this) map_links::Links::set_finishline(nullptr);
  GameCore::GameFinishBreak() -= H_Action<bool>(&FinishWithoutStaging);
}

// The saved choice comes first, then the song's own key, then kCommonKey. A null song just skips
// the middle step.
std::string FinishlineManager::KeyFor(const SongItem* song) {
  std::string key = HSave::LoadString("SwitchFL", HSave::SaveType::eGameInfo);
  if (key.empty() && song) key = song->FinishlineKey;
  if (key.empty()) key = kCommonKey;
  return key;
}

void FinishlineManager::InitFinishLine(const run_links::SongPtr& song) {
  const std::string key = KeyFor(song.get());
  // The same key keeps the existing object, so repeating the call for it builds nothing.
  if (currentFinishline && currentKey == key) return;
  Clear();
  // Removes the fallback left by an earlier failure, so it neither piles up nor runs beside a real
  // finish line.
  GameCore::GameFinishBreak() -= H_Action<bool>(&FinishWithoutStaging);

  auto row = finishlineDict.find(key);
  if (row == finishlineDict.end()) row = finishlineDict.find(kCommonKey);
  if (row == finishlineDict.end()) {
    engine::Log::Error("FinishlineManager: no finish line \"" + key + "\" and no \"" + kCommonKey +
                       "\" row; the run ends without staging");
    HandOverWithoutFinishline();
    return;
  }
  // Takes the key of the row found, not the one asked for: after a fallback it holds the common
  // row's key.
  currentKey = row->second.key;
  auto* prefab = engine::Resources::Load<engine::GameObject>(row->second.itemPrefab);
  engine::GameObject* made = prefab ? engine::Instantiate(prefab) : nullptr;
  FinishlineBase* finishline = made ? made->GetComponent<FinishlineBase>() : nullptr;
  if (!finishline) {
    engine::Log::Error("FinishlineManager: the template \"" + row->second.itemPrefab + "\" of \"" +
                       currentKey + "\" gives no finish line; the run ends without staging");
    // The template produced an object without the needed component, so it is destroyed rather than
    // left in the scene.
    if (made) engine::Object::DestroyImmediate(made);
    currentKey.clear();
    HandOverWithoutFinishline();
    return;
  }
  currentFinishline = finishline;
}

void FinishlineManager::HandOverWithoutFinishline() {
  GameCore::GameFinishBreak() += H_Action<bool>(&FinishWithoutStaging);
}

void FinishlineManager::Clear() {
  if (!currentFinishline) return;
  // Unhooks the run events before the object goes; its OnDestroy then finds nothing left to
  // unhook.
  currentFinishline->Clear();
  engine::Object::DestroyImmediate(currentFinishline->gameObject());
  currentFinishline = nullptr;
  currentKey.clear();
}

std::optional<int> FinishlineManager::CurrentFinishlineAddTime() const {
  // An empty result means no finish line is installed, which callers can tell apart from an added
  // time of 0.
  if (!currentFinishline) return std::nullopt;
  return currentFinishline->finishlineAddTime;
}
