#pragma once
#include "engine/core/event_list.h"
#include "engine/core/fields.h"
#include "engine/ui/widgets/button.h"

// A button that, held long enough, raises a start, then repeats, then an end at release; a
// long press swallows its click. It joins the per-frame tick only while held.
class PressButton : public engine::Button {
  ENGINE_OBJECT(PressButton, engine::Button)

  void Fields(engine::FieldVisitor& v) override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void intervalUpdate();

  float StartInokeTime() const { return m_startInokeTime; }
  void set_StartInokeTime(float v) { m_startInokeTime = v; }
  float Interval() const { return m_interval; }
  void set_Interval(float v) { m_interval = v; }
  engine::EventList<>& OnPressStart() { return m_onPressStart; }
  engine::EventList<>& OnPress() { return m_onPress; }
  engine::EventList<>& OnPressEnd() { return m_onPressEnd; }

  float m_startInokeTime = 1;
  float m_interval = 0.5f;
  engine::EventList<> m_onPressStart;
  engine::EventList<> m_onPress;
  engine::EventList<> m_onPressEnd;
  bool isPressInoved = false;
  bool inPress = false;
  bool isDown = false;
  float pressTime = 0;
  float pressIntervalTimer = 0;
  bool exited = false;

 private:
  void Subscribe();
  void Unsubscribe();
  bool subscribed_ = false;
};
