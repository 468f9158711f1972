/*
 * Arranges children in a grid of equal cells. The horizontal input pass collects the children and
 * reports widths; the vertical one reports the height, which in flexible mode depends on the width
 * already given to the rect. The width pass of SetCellsAlongAxis then sizes the cells, and the
 * height pass places them on both axes. The passes must therefore run in that order.
 */
#include "engine/ui/layout/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_REGISTER(GridLayoutGroup);

namespace {
// Rounds up: 7 children in rows of 3 give (7 + 3 - 1) / 3 = 3 rows. A divisor of 0 or less returns
// a unchanged.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::Fields(FieldVisitor& v) {
  LayoutGroup::Fields(v);
  v("startCorner", startCorner_);
  v("startAxis", startAxis_);
  v("cellSize", cellSize_);
  v("spacing", spacing_);
  v("constraint", constraint_);
  v("constraintCount", constraintCount_);
}

void GridLayoutGroup::set_constraintCount(int n) {
  if (n < 1) {
    Log::Error("GridLayoutGroup.constraintCount must be at least 1", this);
    n = 1;
  }
  SetProperty(constraintCount_, n);
}

int GridLayoutGroup::CellsThatFit(int axis) const {
  RectTransform* rt = rectTransform();
  float step = cellSize_[axis] + spacing_[axis];
  // Cells that take no space would divide by zero or less; the callers cap this huge value by the
  // child count.
  if (step <= 0) return INT_MAX;
  float size = rt ? rt->rect().size()[axis] : 0.0f;
  float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  // The last cell needs no spacing after it, so one spacing is added back: a width of 320 with
  // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from rounding
  // down, and at least one cell is always returned.
  return std::max(1, static_cast<int>(std::floor((size - pad + spacing_[axis] + 0.001f) / step)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  // Must run first: it fills rectChildren, which the count below and the later passes read.
  LayoutGroup::CalculateLayoutInputHorizontal();
  int count = static_cast<int>(rectChildren().size());
  int minColumns = 1, preferredColumns = 1;
  int n = std::max(1, constraintCount_);
  if (constraint_ == GridConstraint::FixedColumnCount) {
    minColumns = preferredColumns = n;
  } else if (constraint_ == GridConstraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(count, n);
  } else {
    minColumns = 1;
    // Prefers a roughly square grid: 10 children ask for 4 columns, while the minimum stays at
    // one.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  float pad = static_cast<float>(padding_.horizontal());
  // Takes off the spacing after the last cell: 3 cells of 100 with spacing 10 and no padding span
  // 320.
  auto span = [&](int cells) { return pad + (cellSize_.x + spacing_.x) * static_cast<float>(cells) - spacing_.x; };
  SetLayoutInputForAxis(span(minColumns), span(std::max(preferredColumns, 1)), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int count = static_cast<int>(rectChildren().size());
  int n = std::max(1, constraintCount_);
  int minRows;
  if (constraint_ == GridConstraint::FixedColumnCount) minRows = CeilDiv(count, n);
  else if (constraint_ == GridConstraint::FixedRowCount) minRows = n;
  else minRows = CeilDiv(count, std::min(CellsThatFit(0), std::max(count, 1)));
  float space = static_cast<float>(padding_.vertical()) +
                (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

// Axis 0 sets anchors and size for each child; axis 1 works out the grid's shape and sets the
// positions on both axes.
void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& kids = rectChildren();
  int count = static_cast<int>(kids.size());
  // The width pass only sizes the cells; positions need both sizes known.
  if (axis == 0) {
    for (RectTransform* child : kids) {
      tracker_.Add(this, child, kDrivenAnchors | kDrivenAnchoredPosition | kDrivenSizeDelta);
      child->set_anchorMin(Vector2::up());
      child->set_anchorMax(Vector2::up());
      child->set_sizeDelta(cellSize_);
    }
    return;
  }
  // Also protects the clamps below, whose upper bound would be 0 and fall under their lower bound
  // of 1.
  if (count == 0) return;
  int n = std::max(1, constraintCount_);
  int cellsX = 1, cellsY = 1;
  if (constraint_ == GridConstraint::FixedColumnCount) {
    cellsX = n;
    if (count > cellsX) cellsY = CeilDiv(count, cellsX);
  } else if (constraint_ == GridConstraint::FixedRowCount) {
    cellsY = n;
    if (count > cellsY) cellsX = CeilDiv(count, cellsY);
  } else {
    cellsX = CellsThatFit(0);
    cellsY = CellsThatFit(1);
  }

  // Splits the corner's number into two flags: odd values start at the right, values from 2 up
  // start at the bottom. LowerRight (3) gives 1 and 1.
  int cornerX = static_cast<int>(startCorner_) % 2;
  int cornerY = static_cast<int>(startCorner_) / 2;
  int perMainAxis, actualX, actualY;
  if (startAxis_ == GridAxis::Horizontal) {
    // Limits the grid to cells in use, so that alignment works on the real block: 2 children with
    // 5 fixed columns form a block 2 wide.
    perMainAxis = std::clamp(cellsX, 1, count);
    actualX = perMainAxis;
    actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
  } else {
    perMainAxis = std::clamp(cellsY, 1, count);
    actualY = perMainAxis;
    actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
  }

  Vector2 required(static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                   static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
  Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));

  // Index 4 with 3 per row lands in column 1, row 1. For a vertical start axis the division and
  // remainder swap roles.
  for (int i = 0; i < count; ++i) {
    int px, py;
    if (startAxis_ == GridAxis::Horizontal) {
      px = i % perMainAxis;
      py = i / perMainAxis;
    } else {
      px = i / perMainAxis;
      py = i % perMainAxis;
    }
    // Mirrors the column for a right-hand corner: with 3 columns, column 0 becomes 2. Rows are
    // mirrored the same way for a bottom corner.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    RectTransform* child = kids[static_cast<size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(px), cellSize_.x);
    SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(py), cellSize_.y);
  }
}

}  // namespace engine
