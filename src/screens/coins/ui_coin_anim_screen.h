#pragma once
#include "engine/math/vector3.h"
#include "engine/routine/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text/text.h"
#include "screens/screen_manager.h"

class CoinAnim;
class UI_CoinAnimView;

// The coin overlay above the screens (layer 103): coins fly to the balance, which counts up to
// its new value, or to the canvas point of a world position. Opened by its first use and then
// kept open.
class UI_CoinAnimManager : public ScreenManager<UI_CoinAnimManager, UI_CoinAnimView> {
  ENGINE_OBJECT(UI_CoinAnimManager, ScreenManager)

 public:
  static constexpr const char* kViewName = "UI_CoinAnim";
  static constexpr int kLayer = 103;
  UI_CoinAnimManager();
};

class UI_CoinAnimView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(UI_CoinAnimView, H_UIFramework::ViewBase)

 public:
  // The open parameter: what the opening plays.
  static constexpr int kBalanceReward = 1;
  static constexpr int kWorldFlight = 2;
  // The count-up: the first wait, the fade-in, the count (still until its last second), the
  // hold and the fade-out, in seconds.
  static constexpr float kStartWait = 0.2f;
  static constexpr float kFadeIn = 0.3f;
  static constexpr float kCount = 1.8f;
  static constexpr float kHold = 2.0f;
  static constexpr float kFadeOut = 0.5f;

  // Coins from a world position to the balance, which counts from startCount to
  // startCount + addCount.
  static void ShowAnim(const engine::Vector3& start, int startCount, int addCount);
  // Coins from one world position to the canvas point of another; no balance is counted.
  static void ShowAnim_WorldPosition(const engine::Vector3& start, const engine::Vector3& target);

  // The overlay's statics (per world).
  struct Shared {
    engine::Ref<UI_CoinAnimView> instance;
    bool showed = false;
    engine::Vector3 startPos;
    engine::Vector3 targetPos;
    int startCount = 0;
    int addCount = 0;
  };
  static Shared& Statics();

  void Fields(engine::FieldVisitor& v) override;
  engine::Routine Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) override;
  void OnOpenView(int param) override;
  void OnCloseView() override;

  void ShowCoin(const engine::Vector3& start);
  void ShowCoin_WorldPos(const engine::Vector3& start, const engine::Vector3& target);

  engine::Ref<CoinAnim> coinRes;
  engine::Ref<engine::Text> money;
  engine::Ref<engine::CanvasGroup> moneyGroup;

 private:
  engine::Routine PlayAnim(int from, int added);
  void ShowMoney(int coins);
  void PlaceEmitter(const engine::Vector3& start);
};
