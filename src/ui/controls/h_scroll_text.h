#pragma once
#include <string>

#include "engine/core/fields.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/rich_text_label.h"

// A label inside a frame that, when its text is wider than the frame, waits idleTime seconds
// and then scrolls left once at rollSpeed until its end meets the frame's right edge.
class HScrollText : public engine::Behaviour {
  ENGINE_OBJECT(HScrollText, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override { StopScroll(); }
  // Stops a running scroll and starts over with the new text.
  void SetText(const std::string& value);
  static void RegisterMethods(engine::MethodTable& t) { t.Add("SetText", &HScrollText::SetText); }

  float idleTime = 2;
  float rollSpeed = 20;
  engine::Ref<engine::RichTextLabel> text;
  engine::Ref<engine::RectTransform> thisRect;
  engine::Coroutine handle;

 private:
  void StopScroll();
  float FrameWidth() const;
  // Runs on the shared tool host, so it holds the component weakly.
  static engine::Routine Scroll(engine::Ref<HScrollText> self, float width);
};
