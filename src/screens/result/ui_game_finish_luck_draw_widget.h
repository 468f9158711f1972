#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/particles/particle_system.h"
#include "engine/routine/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/button.h"
#include "framework/bus/nhandle_attribute.h"
#include "ui/framework/ui_widget_base.h"

class ParticleTargetMove;

// The result screen's luck draw: a pointer swings over five prize zones (x2, x3, x5, x3, x2 of
// the payout); the draw, after a rewarded ad or at once while ads are off, slows it down, pays
// the zone's prize and goes on to the current level's song.
class UI_GameFinish_LuckDrawWidget : public UIWidgetBase {
  ENGINE_OBJECT(UI_GameFinish_LuckDrawWidget, UIWidgetBase)

 public:
  static constexpr const char* kWidgetName = "LuckDraw";
  static constexpr int kZones = 5;
  // Seconds the pointer takes to stop, and of the prize's count.
  static constexpr float kSlowDown = 1.0f;
  static constexpr float kCount = 1.5f;

  // The zone under pointer value t (0..1).
  static int ZoneOf(float t);
  // The pointer value for a swing time: from the path's end back and forth.
  static float PointerValue(float swingTime);

  void Fields(engine::FieldVisitor& v) override;
  engine::Routine Init(H_UIFramework::ViewBase* parentView) override;
  void OnActiveWidget() override;
  void OnDeactivateWidget() override;
  void Update() override;
  static void RegisterNotificationHandlers(NHandleTable& t);

  void OnAdButtonClick();
  // "LuckDrawAdFinish": the rewarded ad completed.
  void OnADFinish();
  bool drawing() const { return static_cast<bool>(DoAdFinishCoroutine); }
  int CurrentZone() const { return ZoneOf(PointerValue(lightTimer)); }

  std::vector<engine::Ref<engine::CanvasGroup>> numRect;
  std::array<int, kZones> numArray{2, 3, 5, 3, 2};
  std::array<int, kZones> numCountArray{};
  std::array<std::string, kZones> stringArray{};
  engine::Ref<engine::RectTransform> point;
  float startX = 0, endX = 0, startY = 0, endY = 0, startRZ = 0, endRZ = 0;
  engine::AnimationCurve yCurve;
  // Half-swings per second.
  float num = 1;
  float tempNum = 0;
  float lightTimer = 0;
  engine::Ref<engine::GameObject> adImage;
  engine::Ref<engine::Button> adButton;
  engine::Ref<engine::Text> countText;
  engine::Ref<engine::Text> myCountText;
  engine::Ref<engine::ParticleSystem> finishEffect;
  engine::Ref<engine::Transform> moneyPos;
  engine::Ref<ParticleTargetMove> targetMove;
  engine::Ref<engine::GameObject> Mask;
  engine::Ref<engine::RectTransform> Rect_widget;
  engine::Ref<engine::RectTransform> Rect_adButton;
  engine::Ref<engine::RectTransform> Rect_nextButton;
  engine::Ref<engine::RectTransform> Rect_star;
  engine::Ref<engine::RectTransform> Rect_money;
  engine::Ref<engine::RectTransform> Rect_SkinWidget;
  engine::Coroutine DoAdFinishCoroutine;
  int lastRect = -1;

 private:
  // Active, no draw running, and the result not paid yet.
  bool CanDraw() const;
  void StartDraw();
  engine::Routine DoAdFinish();
  void Light(int zone);
  void Layout();
  void SetMask(bool shown);
};
