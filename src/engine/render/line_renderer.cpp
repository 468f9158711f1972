/*
 * Stores a polyline's points and answers queries about its width, colour and bounds. Index access
 * is checked against the current point count, so the count has to be set, or whole positions
 * assigned, before single points can be written.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/scene/game_object.h"

namespace engine {

ENGINE_REGISTER(LineRenderer);

namespace {
Bounds BoundsOf(const std::vector<Vector3>& points) {
  if (points.empty()) return Bounds();
  // Starts as a zero-size box on the first point, so the origin is not drawn into the bounds.
  Bounds b(points[0], Vector3::zero());
  for (auto& p : points) b.Encapsulate(p);
  return b;
}
}  // namespace

void LineRenderer::set_positionCount(int count) {
  // A negative count empties the line; the cast alone would turn it into a huge size.
  positions_.resize(static_cast<size_t>(count < 0 ? 0 : count), Vector3::zero());
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  // A bad index is logged and leaves the points unchanged.
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " is out of bounds (" +
                   std::to_string(positionCount()) + " positions)",
               this);
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer.GetPosition: index " + std::to_string(index) + " is out of bounds", this);
    return Vector3::zero();
  }
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }

int LineRenderer::GetPositions(std::vector<Vector3>& out) const {
  out = positions_;
  return positionCount();
}

float LineRenderer::WidthAt(float t) const {
  // Widths of 1 and 3 with a multiplier of 2 give 4 at t = 0.5.
  return Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier;
}

Color LineRenderer::ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }

Bounds LineRenderer::localBounds() const {
  Bounds b = BoundsOf(positions_);
  // The points trace only the middle of the line, so the box grows by its widest width.
  b.Expand(std::max(startWidth, endWidth) * widthMultiplier);
  return b;
}

Bounds LineRenderer::bounds() const {
  // World-space points need no object transform, so their own box is already the world box.
  if (!useWorldSpace) return Renderer::bounds();
  return localBounds();
}

void LineRenderer::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v("positions", positions_);
  v("startWidth", startWidth);
  v("endWidth", endWidth);
  v("widthMultiplier", widthMultiplier);
  v("startColor", startColor);
  v("endColor", endColor);
  v("useWorldSpace", useWorldSpace);
  v("loop", loop);
  v("numCornerVertices", numCornerVertices);
  v("numCapVertices", numCapVertices);
  v("alignment", alignment);
  v("textureMode", textureMode);
}

}  // namespace engine
