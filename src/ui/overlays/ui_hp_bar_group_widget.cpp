/*
 * Creates, moves and removes the bars that hang over tracked objects. Init reads the canvas
 * scaling, screen size and main camera and creates the map; AddList clones the template and files
 * the bar under the target's instance id; LateUpdate then has the bars place themselves. The map
 * holds the bars and instanceIDList holds the same keys for walking by index, so additions and
 * removals change both.
 */
#include "ui/overlays/ui_hp_bar_group_widget.h"

#include <algorithm>
#include <string>

#include "engine/app/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "framework/core/dbg_manager.h"
#include "framework/resources/instance_helper.h"
#include "framework/tasks/game_tools.h"
#include "ui/framework/ui_manager.h"
#include "ui/overlays/ui_hp_bar_bar_base.h"

ENGINE_REGISTER(UI_HpBarGroupWidget);

void UI_HpBarGroupWidget::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("barPrefab", barPrefab);
}

engine::Routine UI_HpBarGroupWidget::Init(H_UIFramework::ViewBase* view) {
  // Awaited in place: it runs on this object and ends with it.
  engine::Routine base = UIWidgetBase::Init(view);
  co_await std::move(base);
  engine::Canvas* root = H_UIFramework::UIManager::GetRootCanvas();
  engine::CanvasScaler* scaler = root ? root->GetComponent<engine::CanvasScaler>() : nullptr;
  if (scaler) {
    resolutionX = scaler->referenceResolution().x;
    resolutionY = scaler->referenceResolution().y;
    matchWidthOrHeight = scaler->matchWidthOrHeight();
  }
  // Sizes still at their default 0, as when there is no root canvas or scaler, make ScaleFactor
  // return 1.
  if (resolutionX <= 0 || resolutionY <= 0)
    DbgManager::LogError(name() +
                         ": the UI root has no usable reference resolution; HP bars are "
                         "placed in screen pixels");
  // ScaleFactor works from the size stored here, not from the screen's current one.
  Screen_width = engine::Screen::width();
  Screen_height = engine::Screen::height();
  mainCamera = engine::Camera::main();
  if (!mainCamera) DbgManager::LogError(name() + ": no main camera; HP bars stay where they are");
  if (!barPrefab) DbgManager::LogError(name() + ": no bar template");
  // emplace replaces the map of an earlier Init with an empty one, so the key list is emptied with
  // it.
  barDic.emplace();
  instanceIDList.clear();
}

float UI_HpBarGroupWidget::ScaleFactor() const {
  // A side without a reference size counts as unscaled rather than dividing by zero.
  const float byWidth = resolutionX > 0 ? static_cast<float>(Screen_width) / resolutionX : 1.0f;
  const float byHeight = resolutionY > 0 ? static_cast<float>(Screen_height) / resolutionY : 1.0f;
  // With a 1500x1000 screen and a 1000x500 reference the ratios are 1.5 and 2; a match of 0.5
  // blends them to 1.75.
  const float s = byWidth * (1 - matchWidthOrHeight) + byHeight * matchWidthOrHeight;
  // UpdatePos divides by the result, so it must stay above zero.
  return s > 0 ? s : 1.0f;
}

void UI_HpBarGroupWidget::AddList(engine::GameObject* target) {
  if (!engine::IsAlive(target)) {
    DbgManager::LogError(name() + ": an HP bar needs a target object");
    return;
  }
  if (!barDic) {
    DbgManager::LogError(name() + ": HP bar asked for before the group was initialised");
    return;
  }
  const int key = target->GetInstanceID();
  // Checked before cloning, so a repeated target costs no new instance.
  if (barDic->contains(key)) return;
  engine::GameObject* clone =
      barPrefab ? InstanceHelper::InstantiateGameObjSync(barPrefab.get(), transform()) : nullptr;
  UI_HpBar_BarBase* bar = clone ? clone->GetComponent<UI_HpBar_BarBase>() : nullptr;
  if (!bar) {
    DbgManager::LogError(name() + ": the bar template gives no UI_HpBar_BarBase");
    // Neither the map nor the key list holds this clone, so ClearItem and Clear could not reach it
    // later.
    if (clone) GameTools::DestroyGameObject(clone, 0);
    return;
  }
  bar->Init(key, target->transform(), this);
  barDic->insert_or_assign(key, engine::Ref<UI_HpBar_BarBase>(bar));
  instanceIDList.push_back(key);
}

void UI_HpBarGroupWidget::LateUpdate() {
  if (!barDic) return;
  // Backwards: a bar may take itself out during the walk.
  for (size_t i = instanceIDList.size(); i-- > 0;) {
    // One update may remove several entries: if the bar at index 4 leaves only two in the list,
    // indexes 3 and 2 are skipped and the walk goes on at 1.
    if (i >= instanceIDList.size()) continue;
    const int key = instanceIDList[i];
    auto it = barDic->find(key);
    UI_HpBar_BarBase* bar = it == barDic->end() ? nullptr : it->second.get();
    if (bar)
      bar->UpdatePos();
    else
      ClearItem(key);  // its object was destroyed by someone else
  }
}

void UI_HpBarGroupWidget::ClearItem(int instanceID) {
  auto listed = std::find(instanceIDList.begin(), instanceIDList.end(), instanceID);
  if (listed != instanceIDList.end()) instanceIDList.erase(listed);
  if (!barDic) return;
  auto it = barDic->find(instanceID);
  if (it == barDic->end()) return;
  UI_HpBar_BarBase* bar = it->second.get();
  // The pointer was copied out above because erasing invalidates the iterator. Erasing first also
  // means that a nested ClearItem for this key finds nothing and returns.
  barDic->erase(it);
  if (bar) GameTools::DestroyGameObject(bar->gameObject(), 0);
}

void UI_HpBarGroupWidget::Clear() {
  instanceIDList.clear();
  if (!barDic) return;
  // Taken out first, so that a bar's Clear may call back into the group.
  std::map<int, engine::Ref<UI_HpBar_BarBase>> bars;
  // The swap leaves an empty map in place rather than none, so AddList still works after a Clear.
  bars.swap(*barDic);
  for (auto& [key, ref] : bars)
    if (UI_HpBar_BarBase* bar = ref.get()) {
      bar->Clear();
      // The bar's own Clear may already have destroyed it.
      if (engine::IsAlive(bar)) GameTools::DestroyGameObject(bar->gameObject(), 0);
    }
}

void UI_HpBarGroupWidget::OnDeactivateWidget() {
  UIWidgetBase::OnDeactivateWidget();
  Clear();
}
