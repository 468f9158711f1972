/*
 * Blends the materials below an object toward the current preset's colour and puts the colours
 * found at start back when the presets are cleared. Start gathers the materials, subscribes to the
 * controller's two static events and caches the colours. A starting preset that has the key
 * refreshes the blend start, and each Update then computes the blend from that cache. The preset's
 * timer and finish flag are only read here, and subclasses choose the property to drive.
 */
#include "run/presentation/global_color_receiver.h"

#include "engine/core/fields.h"

#include "engine/math/mathf.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "run/presentation/color_controller.h"

ENGINE_REGISTER(GlobalColorReceiver);

void GlobalColorReceiver::CollectMaterials() {
  allMat.clear();
  for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true))
    for (engine::Material* material : renderer->materials())
      if (material) allMat.emplace_back(material);
}

void GlobalColorReceiver::CacheColor(bool cacheFirst) {
  // Emptied first, so a material that no longer offers a property drops out of blending and
  // restoring.
  startColorDic.clear();
  for (const auto& ref : allMat) {
    engine::Material* material = ref.get();
    if (!material) continue;
    std::optional<std::string> property = ColorPropertyOf(*material);
    if (!property) {
      OnNoColorProperty(*material);
      continue;
    }
    startColorDic[material->GetInstanceID()] = material->GetColor(*property);
  }
  if (cacheFirst) sourceColorDic = startColorDic;
}

void GlobalColorReceiver::ChangeColor() {
  ColorController* controller = ColorController::Instance();
  if (!controller) return;
  ColorGroup* group = controller->currentGroup();
  if (!group || group->finish) return;
  const ColorItem* item = group->GetColor(key);
  if (!item) return;
  // A change time of 0 or less jumps to the target instead of dividing by it.
  float t =
      group->changeTime > 0 ? engine::Mathf::Clamp01(group->tempTimer / group->changeTime) : 1.0f;
  const engine::Color target = item->targetColor;
  const ColorItem* lastItem = nullptr;
  if (BlendsFromLastGroup())
    if (ColorGroup* last = controller->lastGroup()) lastItem = last->GetColor(key);
  for (const auto& ref : allMat) {
    engine::Material* material = ref.get();
    if (!material) continue;
    auto start = startColorDic.find(material->GetInstanceID());
    if (start == startColorDic.end()) continue;
    std::optional<std::string> property = ColorPropertyOf(*material);
    if (!property) continue;
    const engine::Color from = lastItem ? lastItem->targetColor : start->second;
    // At 0.5 of 2 seconds t is 0.25, so a channel going from 0.2 to 1.0 reads 0.2 + 0.8 * 0.25 =
    // 0.4. Working from the fixed start, not from the last frame's result, keeps the blend linear.
    engine::Color blended = from + (target - from) * t;
    blended.a = start->second.a;
    material->SetColor(*property, blended);
  }
}

void GlobalColorReceiver::OnStartColorChange(const ColorGroup& group) {
  // Caching what the materials show now lets the blend begin there; false leaves the colours to
  // restore on clear untouched.
  if (group.HasKey(key)) CacheColor(false);
}

void GlobalColorReceiver::OnColorChangeClear() {
  for (const auto& ref : allMat) {
    engine::Material* material = ref.get();
    if (!material) continue;
    const int id = material->GetInstanceID();
    auto source = sourceColorDic.find(id);
    auto start = startColorDic.find(id);
    // Both caches are needed: one supplies the colour to restore, the other the alpha.
    if (source == sourceColorDic.end() || start == startColorDic.end()) continue;
    std::optional<std::string> property = ColorPropertyOf(*material);
    if (!property) continue;
    engine::Color restored = source->second;
    restored.a = start->second.a;
    material->SetColor(*property, restored);
  }
  // The restored colours become the start of the next blend.
  CacheColor(false);
}

void GlobalColorReceiver::Start() {
  CollectMaterials();
  ColorController::OnStartColorChange() +=
      engine::Delegate<void(const ColorGroup&)>(this, &GlobalColorReceiver::OnStartColorChange);
  ColorController::OnColorChangeClear() +=
      engine::Delegate<void()>(this, &GlobalColorReceiver::OnColorChangeClear);
  subscribed_ = true;
  if (key.empty()) key = kDefaultKey;
  // Must precede ChangeColor, which skips materials without a cached start. This is the one call
  // that also records the colours for a clear.
  CacheColor(true);
  ChangeColor();
}

// Applies the blend at once on re-enabling; before Start has gathered the materials there is
// nothing to change.
void GlobalColorReceiver::OnEnable() { ChangeColor(); }

void GlobalColorReceiver::Update() { ChangeColor(); }

void GlobalColorReceiver::OnDestroy() {
  // The events are static and outlive this object, so its delegates must be removed; if Start
  // never ran, none were added.
  if (!subscribed_) return;
  ColorController::OnStartColorChange() -=
      engine::Delegate<void(const ColorGroup&)>(this, &GlobalColorReceiver::OnStartColorChange);
  ColorController::OnColorChangeClear() -=
      engine::Delegate<void()>(this, &GlobalColorReceiver::OnColorChangeClear);
  subscribed_ = false;
}

void GlobalColorReceiver::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("key", key);
  v("TargetColor", TargetColor);
}
