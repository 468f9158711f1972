/*
 * Shows one environment at a time: Active stores the key, picks the last item that carries it,
 * deactivates the others and then activates the choice with its sky, fog, objects and scenery.
 * KeyForSong needs no instance; it derives a key from the saved setting and the song. Awake and
 * OnDestroy maintain the slot that Instance reads.
 */
#include "run/presentation/environment_switch.h"

#include "engine/core/fields.h"

#include "engine/assets/resources.h"
#include "engine/scene/instantiate.h"
#include "framework/core/world_local.h"
#include "framework/data/h_save.h"

ENGINE_REGISTER(EnvironmentSwitch);

namespace {
struct EnvironmentSwitchInstance {
  engine::Ref<EnvironmentSwitch> value;
};
}  // namespace

EnvironmentSwitch* EnvironmentSwitch::Instance() {
  auto* slot = framework::WorldLocalOrNull<EnvironmentSwitchInstance>();
  return slot ? slot->value.get() : nullptr;
}

std::string EnvironmentSwitch::KeyForSong(const std::string& songEnvironmentKey) {
  // The saved value is tested first, so a 1 gives "Green" even for a song with its own key; with
  // nothing saved the default 0 lets the song decide.
  if (HSave::LoadInt(kOpenGreenSaveKey, 0, HSave::SaveType::eGameInfo) > 0) return kGreenKey;
  return songEnvironmentKey.empty() ? std::string(kCommonKey) : songEnvironmentKey;
}

void EnvironmentSwitch::Awake() { framework::WorldLocal<EnvironmentSwitchInstance>().value = this; }

void EnvironmentSwitch::OnDestroy() {
  auto& slot = framework::WorldLocal<EnvironmentSwitchInstance>();
  if (slot.value.get() == this) slot.value = nullptr;
}

void EnvironmentSwitch::Active(const std::string& key) {
  if (key == currentKey) return;
  // Stored before the search, so an unknown key is remembered too: all items are hidden, while sky
  // and fog stay as they were.
  currentKey = key;
  EnvironmentItem* chosen = nullptr;
  for (EnvironmentItem& item : environmentItems)
    if (item.Key == key) chosen = &item;
  // Every other item goes, earlier items of the same key included, so that only one shows.
  for (EnvironmentItem& item : environmentItems)
    if (&item != chosen) Deactivate(item);
  // Activation follows the deactivations so that an object listed by both an outgoing item and the
  // chosen one ends up active.
  if (chosen) Activate(*chosen);
}

void EnvironmentSwitch::Deactivate(EnvironmentItem& item) {
  for (auto& obj : item.ActiveObject)
    if (obj) obj->SetActive(false);
  // Unused assets are unloaded only when there was scenery to destroy.
  if (engine::GameObject* scenery = item.buildObjectInstance.get()) {
    engine::Object::Destroy(scenery);
    engine::Resources::UnloadUnusedAssets();
  }
  // With the reference cleared, the next activation loads the scenery anew.
  item.buildObjectInstance = nullptr;
}

void EnvironmentSwitch::Activate(EnvironmentItem& item) {
  engine::RenderSettings::set_skybox(item.skyMaterial.get());
  engine::RenderSettings::set_fog(item.fog);
  engine::RenderSettings::set_fogMode(item.fogMode);
  engine::RenderSettings::set_fogColor(item.fogColor);
  engine::RenderSettings::set_fogDensity(item.fogDensity);
  engine::RenderSettings::set_fogStartDistance(item.fogStartDistance);
  engine::RenderSettings::set_fogEndDistance(item.fogEndDistance);
  for (auto& obj : item.ActiveObject)
    if (obj) obj->SetActive(true);
  // Scenery that is still held is kept rather than loaded a second time.
  if (!item.buildObjectInstance && !item.buildObjectPath.empty()) {
    // A template that does not load leaves the environment without its scenery.
    if (auto* original = engine::Resources::Load<engine::GameObject>(item.buildObjectPath)) {
      engine::GameObject* scenery = engine::Instantiate(original);
      if (scenery) scenery->SetActive(true);
      item.buildObjectInstance = scenery;
    }
  }
  // Comes after the sky and fog are set, so that the update works from the new values.
  engine::DynamicGI::UpdateEnvironment();
}

void EnvironmentSwitch::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("environmentItems", environmentItems);
}

void EnvironmentSwitch::RegisterMethods(engine::MethodTable& t) {
  t.Add("Active", &EnvironmentSwitch::Active);
}
