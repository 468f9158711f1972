/*
 * Records where an object has been as timed points and derives width, colour and bounds for the
 * trail. Enabling registers it with the TrailRecorder, which then calls Record every frame;
 * disabling takes it out, so points neither age away nor get added meanwhile. points_ runs from
 * oldest to newest, while lastLaid_ and hadPoints_ outlive the points themselves.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/render/trail_recorder.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(TrailRenderer);

void TrailRenderer::OnEnable() { TrailRecorder::Current().Add(this); }
void TrailRenderer::OnDisable() { TrailRecorder::Current().Remove(this); }

void TrailRenderer::Clear() {
  points_.clear();
  // Forgetting the last point lets the next emitting Record lay one at once, and holds
  // autodestruct back until then.
  hadPoints_ = false;
}

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Log::Error("TrailRenderer.GetPosition: index " + std::to_string(index) + " is out of bounds", this);
    return Vector3::zero();
  }
  return points_[static_cast<size_t>(index)].position;
}

int TrailRenderer::GetPositions(std::vector<Vector3>& out) const {
  out.clear();
  for (auto& p : points_) out.push_back(p.position);
  return positionCount();
}

// Adds the point whatever emitting and minVertexDistance say. It also becomes the position the
// next Record measures its distance from.
void TrailRenderer::AddPosition(const Vector3& position) {
  World* w = World::CurrentOrNull();
  points_.push_back({position, w ? w->time().time : 0.0});
  lastLaid_ = position;
  hadPoints_ = true;
}

float TrailRenderer::GetPointAge(int index) const {
  // A bad index gives age 0 without the error that GetPosition logs.
  if (index < 0 || index >= positionCount()) return 0.0f;
  World* w = World::CurrentOrNull();
  double now = w ? w->time().time : 0.0;
  return static_cast<float>(now - points_[static_cast<size_t>(index)].time);
}

float TrailRenderer::WidthAt(float t) const {
  return Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier;
}

Color TrailRenderer::ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }

Bounds TrailRenderer::bounds() const {
  if (points_.empty()) return Bounds(transform()->position(), Vector3::zero());
  Bounds b(points_[0].position, Vector3::zero());
  for (auto& p : points_) b.Encapsulate(p.position);
  // Grown by the wider end so the box allows for the trail's thickness and not just its centre
  // line.
  b.Expand(std::max(startWidth, endWidth) * widthMultiplier);
  return b;
}

void TrailRenderer::Record(double now) {
  // Ageing comes before laying, so a new point is not tested in the step that adds it. With time =
  // 5, a point laid at 10 stays at 15 and goes at the first step after that.
  std::erase_if(points_, [&](const Point& p) { return now - p.time > static_cast<double>(time); });
  if (emitting && isActiveAndEnabled()) {
    Vector3 here = transform()->position();
    // Compared with the last point laid, even a faded one, so an idle object lays nothing.
    if (!hadPoints_ || Vector3::Distance(lastLaid_, here) >= minVertexDistance) {
      points_.push_back({here, now});
      lastLaid_ = here;
      hadPoints_ = true;
    }
  }
  // Runs after the laying step, so a point added just now keeps the object alive. hadPoints_
  // spares a trail that has not laid anything yet.
  if (autodestruct && hadPoints_ && points_.empty() && gameObject()) Object::Destroy(gameObject());
}

// Passes on the settings only; the recorded points are not visited.
void TrailRenderer::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v("time", time);
  v("startWidth", startWidth);
  v("endWidth", endWidth);
  v("widthMultiplier", widthMultiplier);
  v("startColor", startColor);
  v("endColor", endColor);
  v("minVertexDistance", minVertexDistance);
  v("emitting", emitting);
  v("autodestruct", autodestruct);
}

}  // namespace engine
