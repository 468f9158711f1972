#pragma once
#include <map>
#include <optional>
#include <vector>

#include "engine/core/fields.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "ui/framework/ui_widget_base.h"

class UI_HpBar_BarBase;

// Keeps one bar (a clone of barPrefab) over each tracked world object, keyed by the object's
// instance id; bars are placed after each frame, and all go when the group is deactivated.
class UI_HpBarGroupWidget : public UIWidgetBase {
  ENGINE_OBJECT(UI_HpBarGroupWidget, UIWidgetBase)

  void Fields(engine::FieldVisitor& v) override;
  engine::Routine Init(H_UIFramework::ViewBase* parentView) override;
  void OnDeactivateWidget() override;
  void LateUpdate() override;

  // A second call for the same object is ignored.
  void AddList(engine::GameObject* target);
  void Clear();
  void ClearItem(int instanceID);
  // Screen pixels per UI unit: the width and height ratios to the reference resolution,
  // blended linearly by matchWidthOrHeight.
  float ScaleFactor() const;

  engine::Ref<engine::GameObject> barPrefab;
  // Made by Init; none before.
  std::optional<std::map<int, engine::Ref<UI_HpBar_BarBase>>> barDic;
  std::vector<int> instanceIDList;
  float resolutionX = 0;
  float resolutionY = 0;
  int Screen_width = 0;
  int Screen_height = 0;
  float matchWidthOrHeight = 0;
  engine::Ref<engine::Camera> mainCamera;
};
