/*
 * Each frame maps the mouse's distance from the middle of the screen to a mirrored x offset for
 * two pairs of transforms.
 */
#include "run/presentation/controller_01.h"

#include "engine/core/fields.h"

#include <cmath>

#include "engine/app/screen.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"

ENGINE_REGISTER(Controller_01);

namespace {
void PlaceX(engine::Transform* t, float x, const engine::Transform* yz) {
  if (!t) return;
  engine::Vector3 p = yz ? yz->position() : t->position();
  p.x = x;
  t->set_position(p);
}
}  // namespace

void Controller_01::Update() {
  const float width = static_cast<float>(engine::Screen::width());
  if (width <= 0) return;
  const float mouseX = engine::Mathf::Clamp(engine::Input::mousePosition().x, 0.0f, width);
  // With num 1.5 and a width of 1000, the mouse at 900 gives 1.5 * 400 / 1000 = 0.6; at the middle
  // the 0 is lifted to 0.1.
  const float m =
      engine::Mathf::Clamp(std::fabs(num * (mouseX - width / 2) / width), kMinSpread, num);
  PlaceX(left.get(), -m, nullptr);
  PlaceX(right.get(), m, nullptr);
  // The second pair takes y and z from the first, or keeps its own when that partner is unset.
  PlaceX(left1.get(), -m, left.get());
  PlaceX(right1.get(), m, right.get());
}

void Controller_01::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("num", num);
  v("left", left);
  v("left1", left1);
  v("right", right);
  v("right1", right1);
}
