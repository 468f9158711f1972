#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"
#include "ui/framework/ui_common_event_base.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

// UI sound hooks. They play nothing yet: the game has no UI sounds; they keep the places
// where sounds would go (and UIEventAudio is the base of the open and close animations).
class UIEventAudio : public UICommonEventBase {
  ENGINE_OBJECT(UIEventAudio, UICommonEventBase)

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override { UICommonEventBase::Awake(); }
  void OnOpen() override {}
  void OnClose() override {}

  bool useDefaultAudio = true;
  int enterAudioid = 0;
};

struct AudioData {
  std::string Key;
  int audioID = 0;
  void Fields(engine::FieldVisitor& v) {
    v("Key", Key);
    v("audioID", audioID);
  }
};

class CommonEventAudio : public engine::Behaviour {
  ENGINE_OBJECT(CommonEventAudio, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Play(const std::string& key);
  static void RegisterMethods(engine::MethodTable& t) { t.Add("Play", &CommonEventAudio::Play); }

  std::vector<AudioData> audioDatas;
  std::map<std::string, AudioData> cache;
};

class GraphicEventAudio : public engine::Behaviour {
  ENGINE_OBJECT(GraphicEventAudio, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnClick() {}
  void OnValueChanged(bool) {}

  bool active = true;
  bool custom = false;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Toggle> toggle;
};
