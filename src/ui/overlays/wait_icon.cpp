/*
 * Turns the icon in steps. Play sets the step angle, and Update counts the timer down and adds one
 * step each time it runs out.
 */
#include "ui/overlays/wait_icon.h"

#include "engine/scene/transform.h"
#include "engine/time/time.h"

ENGINE_REGISTER(WaitIcon);

void WaitIcon::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("IconSplitCount", IconSplitCount);
  v("timeInterval", timeInterval);
}

void WaitIcon::Play() {
  active = true;
  // Zero lets the first Update after this turn the icon without waiting.
  timer = 0;
  // No splits: the icon stands still rather than dividing by zero.
  addEulerCount = IconSplitCount == 0 ? 0.0f : static_cast<float>(360 / IconSplitCount);
}

void WaitIcon::Stop() { active = false; }

void WaitIcon::Update() {
  if (!active) return;
  timer -= engine::Time::deltaTime();
  if (timer > 0) return;
  timer = timeInterval;
  engine::Transform* t = transform();
  engine::Vector3 euler = t->localEulerAngles();
  const float z = euler.z + addEulerCount;
  // With 12 splits a step is 30 degrees, so 330 + 30 reaches 360 and goes back to 0.
  euler.z = z >= 360.0f ? 0.0f : z;
  t->set_localEulerAngles(euler);
}
