#pragma once
#include <string>

#include "engine/core/fields.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"

class PreLoad_UI_Logo;

// Stand-in start-up of the UI framework until the game's own start-up exists: plays the splash
// logos, initialises the screen framework, preloads the overlays and walks through them (the
// loading bar following progress reports, a toast, the wait panel), writing each step to the
// transcript so a headless run shows what the player would see.
class UIBootDemo : public engine::Behaviour {
  ENGINE_OBJECT(UIBootDemo, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // The splash sequence; found in the scene when not set.
  engine::Ref<PreLoad_UI_Logo> logo;
  // Seconds between two progress reports: a rising bar takes 0.5 s to get there.
  float reportInterval = 0.75f;
  std::string toastText = "Welcome!";

  // True once the walk-through has ended.
  bool finished = false;

 private:
  void OnLogosFinished();
  engine::Routine WalkThroughScreens();
  // What the player reads on the loading bar and the toast bar.
  static std::string LoadingBarText();
  static std::string ToastText();

  int shownLogo_ = -1;
  bool logosDone_ = false;
};
