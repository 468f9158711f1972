#pragma once
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

namespace engine {

enum class LineAlignment { View = 0, TransformZ = 1 };
ENGINE_ENUM_NAMES(LineAlignment, {"View", 0}, {"TransformZ", 1});
enum class LineTextureMode { Stretch = 0, Tile = 1, DistributePerSegment = 2, RepeatPerSegment = 3 };
ENGINE_ENUM_NAMES(LineTextureMode, {"Stretch", 0}, {"Tile", 1}, {"DistributePerSegment", 2},
                  {"RepeatPerSegment", 3});

// A polyline with a width and colour running from its start to its end.
class LineRenderer : public Renderer {
  ENGINE_OBJECT(LineRenderer, Renderer)

  LineRenderer() = default;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Growing adds points at the origin; shrinking drops the last ones.
  void set_positionCount(int count);
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& positions);
  // Fills `out` with the points and returns how many there are.
  int GetPositions(std::vector<Vector3>& out) const;

  float startWidth = 1.0f;
  float endWidth = 1.0f;
  float widthMultiplier = 1.0f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool useWorldSpace = true;
  bool loop = false;
  int numCornerVertices = 0;
  int numCapVertices = 0;
  LineAlignment alignment = LineAlignment::View;
  LineTextureMode textureMode = LineTextureMode::Stretch;

  // Width and colour at t in 0..1 along the line.
  float WidthAt(float t) const;
  Color ColorAt(float t) const;

  Bounds bounds() const override;
  Bounds localBounds() const override;
  void Fields(FieldVisitor& v) override;

 private:
  std::vector<Vector3> positions_;
};

}  // namespace engine
