/*
 * Binds the serialized fields of the audio components and hooks GraphicEventAudio to a button or a
 * toggle on its object. The handlers it attaches have empty bodies.
 */
#include "ui/framework/ui_event_audio.h"

#include "engine/core/fields.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/toggle.h"

ENGINE_REGISTER(UIEventAudio);
ENGINE_REGISTER(CommonEventAudio);
ENGINE_REGISTER(GraphicEventAudio);

void UIEventAudio::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("useDefaultAudio", useDefaultAudio);
  v("enterAudioid", enterAudioid);
}

void CommonEventAudio::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("audioDatas", audioDatas);
}

void CommonEventAudio::Awake() {
  // A later entry replaces an earlier one with the same Key: entries "a" with 1, then "a" with 2,
  // leave 2 in the cache.
  for (const AudioData& data : audioDatas) cache.insert_or_assign(data.Key, data);
}

void CommonEventAudio::Play(const std::string& key) {
  auto it = cache.find(key);
  (void)it;  // no UI sounds to play
}

void GraphicEventAudio::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("active", active);
  v("custom", custom);
}

void GraphicEventAudio::Start() {
  button = GetComponent<engine::Button>();
  if (engine::Button* b = button.get()) {
    b->onClick().AddListener(H_Action<>(this, &GraphicEventAudio::OnClick));
    // A button takes precedence: the toggle is looked up only when there is no button, so just one
    // listener is added.
    return;
  }
  toggle = GetComponent<engine::Toggle>();
  if (engine::Toggle* t = toggle.get())
    t->onValueChanged().AddListener(H_Action<bool>(this, &GraphicEventAudio::OnValueChanged));
}
