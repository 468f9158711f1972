/*
 * Builds a hollow rectangle as a mesh of four trapezoid quads, one for each side, that meet along
 * the diagonals of the corners. UpdatePoint clears the helper, adds four vertices for each side
 * and joins them into eight triangles. The second texture coordinate is 1 on the outer edge and 0
 * on the inner one.
 */
#include "ui/graphics/ui_flow.h"

#include "engine/core/fields.h"
#include "engine/ui/rect_transform.h"

ENGINE_REGISTER(UI_Flow);

void UI_Flow::Fields(engine::FieldVisitor& v) {
  MaskableGraphic::Fields(v);
  v("lineWidth", lineWidth);
}

void UI_Flow::UpdatePoint(engine::VertexHelper& vh) {
  engine::Rect r = rectTransform() ? rectTransform()->rect() : engine::Rect();
  const float W = r.width, H = r.height, L = lineWidth, P = 2 * W + 2 * H;
  lastWidth = W;
  lastHeight = H;
  lastLineWidth = L;
  vh.Clear();
  if (P <= 0) return;  // an empty rect has no perimeter to run along
  const engine::Color32 c = vertexColor();
  auto add = [&](float x, float y, float u, float v) { vh.AddVert({x, y, 0}, c, {u, v, 0, 0}); };
  // With W = 100 and H = 50, P is 300, so the corners fall at 0.167 (top right), 0.5 (top left)
  // and 0.667 (bottom left).
  const float uLeftTop = (W + H) / P, uLeftBottom = (W + 2 * H) / P, uRightTop = H / P;
  // left
  add(-W / 2, H / 2, uLeftTop, 1);
  add(L - W / 2, H / 2 - L, uLeftTop, 0);
  add(L - W / 2, L - H / 2, uLeftBottom, 0);
  add(-W / 2, -H / 2, uLeftBottom, 1);
  // right
  add(W / 2, H / 2, uRightTop, 1);
  add(W / 2, -H / 2, 0, 1);
  add(W / 2 - L, L - H / 2, 0, 0);
  add(W / 2 - L, H / 2 - L, uRightTop, 0);
  // top
  add(W / 2 - L, H / 2 - L, uRightTop, 0);
  add(L - W / 2, H / 2 - L, uLeftTop, 0);
  add(-W / 2, H / 2, uLeftTop, 1);
  add(W / 2, H / 2, uRightTop, 1);
  // bottom
  add(W / 2, -H / 2, 1, 1);
  add(-W / 2, -H / 2, uLeftBottom, 1);
  add(L - W / 2, L - H / 2, uLeftBottom, 0);
  add(W / 2 - L, L - H / 2, 1, 0);
  // Sides do not share vertices: the bottom-right corner needs 0 on the right side but 1 on the
  // bottom.
  for (int q = 0; q < 16; q += 4) {
    vh.AddTriangle(q, q + 1, q + 2);
    vh.AddTriangle(q, q + 2, q + 3);
  }
}
