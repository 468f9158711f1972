#pragma once
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/event_list.h"
#include "engine/core/fields.h"
#include "engine/ui/events/event_data.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/button.h"

// A button with a click cool-down, a toast for clicks that come too fast, a count-down
// caption and an optional delayed click that may lock all UI input meanwhile. It joins the
// per-frame tick only while it counts.
class CDButton : public engine::Button {
  ENGINE_OBJECT(CDButton, engine::Button)

  enum class ButtonAudioType { eNone = 0, eCustom = 1, eNormalClick = 2, eTable = 3, eClose = 4 };

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerClick(engine::PointerEventData& e) override;

  void ShowWaitTips();
  void EUpdate();

  ButtonAudioType buttonAudioType = ButtonAudioType::eNone;
  engine::Ref<engine::AudioClip> clickAudioClip;
  float clickInterval = 0.5f;
  bool canCall = true;
  float timer = 0;
  bool showTips = false;
  std::string tipsText;
  engine::EventList<> tooFastEvent;
  bool disOnWait = false;
  bool changeText = false;
  bool addWaitTime = false;
  std::string replaceText;
  engine::Ref<engine::Text> text;
  bool delayOnClick = false;
  float delayClickTime = 0;
  bool lockInputInDelay = false;
  engine::EventList<> delayStartEvent;
  float delayTimer = 0;
  bool delayStart = false;
  std::optional<engine::PointerEventData> delayEventData;
  std::string currentText;

 private:
  void PlayClickSound();
  void SetCaption(const std::string& caption);
  void Subscribe();
  void Unsubscribe();
  // Drops a pending delayed click and gives back the input lock it holds.
  void DropDelayedClick();
  bool subscribed_ = false;
  bool holdsInputLock_ = false;
};
