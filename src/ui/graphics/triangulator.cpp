/*
 * Cuts a simple polygon into triangles by ear clipping and returns index triples into m_points.
 * Triangulate walks V, the corners still uncut, and Snip tells whether three neighbours form a
 * triangle that can go.
 */
#include "ui/graphics/triangulator.h"

#include <algorithm>
#include <limits>

using engine::Vector2;

bool InsideTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
  float cCrossAp = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
  float bCrossCp = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
  float aCrossBp = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  // Holds for points inside or on the border of a counter-clockwise triangle.
  return cCrossAp >= 0 && bCrossCp >= 0 && aCrossBp >= 0;
}

float Triangulator::Area() const {
  const int n = static_cast<int>(m_points.size());
  float a = 0;
  // Shoelace sum, positive for counter-clockwise order: the unit square from (0,0) via (1,0) gives
  // 1.
  for (int p = n - 1, q = 0; q < n; p = q++) a += m_points[p].x * m_points[q].y - m_points[q].x * m_points[p].y;
  return a * 0.5f;
}

bool Triangulator::Snip(int u, int v, int w, int n, const std::vector<int>& V) const {
  Vector2 A = m_points[V[u]], B = m_points[V[v]], C = m_points[V[w]];
  if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < std::numeric_limits<float>::denorm_min()) return false;
  for (int p = 0; p < n; ++p) {
    if (p == u || p == v || p == w) continue;
    if (InsideTriangle(A, B, C, m_points[V[p]])) return false;
  }
  return true;
}

std::vector<int> Triangulator::Triangulate() const {
  std::vector<int> indices;
  const int n = static_cast<int>(m_points.size());
  if (n < 3) return indices;
  std::vector<int> V(n);
  // V must run counter-clockwise, as Snip rejects corners that turn the other way.
  if (Area() > 0)
    for (int i = 0; i < n; ++i) V[i] = i;
  else
    for (int i = 0; i < n; ++i) V[i] = n - 1 - i;
  int nv = n;
  // Allows two rounds without a cut; each cut renews the budget.
  int count = 2 * nv;
  for (int v = nv - 1; nv > 2;) {
    if (count-- <= 0) return indices;  // not a simple polygon: keep what was cut
    int u = v;
    if (nv <= u) u = 0;
    v = u + 1;
    if (nv <= v) v = 0;
    int w = v + 1;
    if (nv <= w) w = 0;
    if (Snip(u, v, w, nv, V)) {
      indices.push_back(V[u]);
      indices.push_back(V[v]);
      indices.push_back(V[w]);
      V.erase(V.begin() + v);
      --nv;
      count = 2 * nv;
    }
  }
  // Reversing the list also flips each triple, so the triangles come out clockwise.
  std::reverse(indices.begin(), indices.end());
  return indices;
}
