#pragma once
#include <vector>

#include "engine/math/vector2.h"

// Ear-clipping triangulation of a simple polygon.
class Triangulator {
 public:
  explicit Triangulator(std::vector<engine::Vector2> points) : m_points(std::move(points)) {}

  // Index triples into the points; empty for fewer than 3 points or a degenerate polygon.
  std::vector<int> Triangulate() const;

 private:
  float Area() const;
  bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const;

  std::vector<engine::Vector2> m_points;
};

// True when p lies inside or on the triangle a, b, c (counter-clockwise corners).
bool InsideTriangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Vector2 p);
