/*
 * Draws one debug segment per frame from the previous position to the current one; Start records
 * the position so the first segment begins at the object.
 */
#include "run/presentation/test_draw_line.h"

#include "engine/render/debug_draw.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(TestDrawLine);

void TestDrawLine::Start() { lastPosition_ = transform()->position(); }

void TestDrawLine::Update() {
  const engine::Vector3 now = transform()->position();
  engine::Debug::DrawLine(lastPosition_, now, engine::Color::green(), kLineDuration);
  lastPosition_ = now;
}
