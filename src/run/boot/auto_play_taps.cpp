/*
 * Plays the game unattended by switching on AutoMove and injecting taps. Install creates one
 * object that outlives scene loads, and its Update asks a timer per screen whether a tap is due.
 * The tap on Next sets nextTapped_, which makes the next due lobby tap quit the app instead.
 */
#include "run/boot/auto_play_taps.h"

#include "engine/app/application.h"
#include "engine/app/screen.h"
#include "engine/backend/transcript.h"
#include "engine/input/input_injector.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"
#include "screens/lobby/ui_game_lobby_view.h"
#include "screens/result/ui_game_finish_screen.h"
#include "ui/framework/ui_helper.h"

ENGINE_REGISTER(AutoPlayTaps);

void AutoPlayTaps::Install() {
  if (engine::World::Current().FindObjectOfType<AutoPlayTaps>()) return;
  if (GameSetting* setting = GameSetting::Instance()) setting->AutoMove = true;
  engine::GameObject* go = engine::GameObject::New(kObjectName);
  go->AddComponent<AutoPlayTaps>();
  engine::Object::DontDestroyOnLoad(go);
  engine::Transcript::Line("auto-play: on");
}

bool AutoPlayTaps::ScreenTap::Due(bool shown, float dt) {
  // Hiding the screen rearms the timer, so its next showing gets a new wait and a new tap.
  if (!shown) {
    shownFor = 0;
    tapped = false;
    return false;
  }
  // With frames of 0.5 s the third shown frame reaches 1.5 and returns true; later frames return
  // false until the screen is hidden.
  shownFor += dt;
  if (tapped || shownFor < kTapDelay) return false;
  tapped = true;
  return true;
}

engine::Vector2 AutoPlayTaps::RoadPoint() {
  return engine::Vector2(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.3f);
}

void AutoPlayTaps::Update() {
  // Unscaled time keeps the waits running when the game slows or pauses its own clock.
  const float dt = engine::Time::unscaledDeltaTime();
  GameCore* core = GameCore::Instance();
  const bool lobbyWaits = UIHelper::IsShow(UI_GameLobbyManager::kViewName) && core &&
                          core->playState() == PlayState::eNon;
  if (lobby_.Due(lobbyWaits, dt)) {
    if (nextTapped_) {
      engine::Transcript::Line("auto-play: back in the lobby after the result");
      engine::Application::Quit(0);
      return;
    }
    engine::Transcript::Line("auto-play: tap the road");
    engine::InputInjector::Tap(0, RoadPoint());
  }
  UI_GameFinishView* result = nullptr;
  if (UIHelper::IsShow(UI_GameFinishManager::kViewName))
    if (UI_GameFinishManager* manager = UI_GameFinishManager::Instance()) result = manager->View();
  engine::Button* next = result ? result->Next.get() : nullptr;
  // Next shows a while after the screen opened; a tap counts once it can be pressed.
  if (next && !(next->gameObject()->activeInHierarchy() && next->IsInteractable())) next = nullptr;
  // Due returns true only when shown is true, so next is not null inside this block.
  if (result_.Due(next != nullptr, dt)) {
    auto* rect = dynamic_cast<engine::RectTransform*>(next->transform());
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle: (100, 200) and (300,
    // 260) give (200, 230).
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    engine::Transcript::Line("auto-play: tap Next");
    nextTapped_ = true;
    engine::InputInjector::Tap(0,
                               engine::RectTransformUtility::WorldToScreenPoint(nullptr, centre));
  }
}
