#pragma once
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

namespace engine {

// A trail left behind a moving object: a world-space point is recorded whenever the object
// has moved minVertexDistance, and each point fades out `time` scaled seconds after it was
// laid. Points are recorded after LateUpdate, so the frame's final placement counts.
class TrailRenderer : public Renderer {
  ENGINE_OBJECT(TrailRenderer, Renderer)

  TrailRenderer() = default;

  float time = 5.0f;
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  float widthMultiplier = 1.0f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  float minVertexDistance = 0.1f;
  bool emitting = true;
  // Destroys the object once the trail has faded away completely.
  bool autodestruct = false;

  void Clear();
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const;
  int GetPositions(std::vector<Vector3>& out) const;
  void AddPosition(const Vector3& position);
  // Scaled seconds since the point at `index` was laid.
  float GetPointAge(int index) const;

  float WidthAt(float t) const;
  Color ColorAt(float t) const;

  Bounds bounds() const override;
  // One recording step at scaled time `now`; called by the recorder every frame.
  void Record(double now);

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  struct Point {
    Vector3 position;
    double time;
  };
  std::vector<Point> points_;
  Vector3 lastLaid_;
  bool hadPoints_ = false;
};

}  // namespace engine
