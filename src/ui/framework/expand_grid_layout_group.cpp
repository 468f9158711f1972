/*
 * Fits a grid's column count to its width and then places the cells, giving the last line a start
 * offset of its own. The horizontal pass sets the left padding and the constraint count before
 * handing over to the base class. The vertical pass reads that count and positions the children on
 * both axes, so it relies on the horizontal pass having run first.
 */
#include "ui/framework/expand_grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/dbg_manager.h"

ENGINE_REGISTER(ExpandGridLayoutGroup);

namespace {
// Rounds up by adding b - 1 before dividing: 7 cells in lines of 3 give (7 + 2) / 3 = 3 lines. A
// divisor of zero or less returns a unchanged instead of dividing.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
}  // namespace

void ExpandGridLayoutGroup::Fields(engine::FieldVisitor& v) {
  GridLayoutGroup::Fields(v);
  v("controlLeft", controlLeft);
}

void ExpandGridLayoutGroup::CalculateLayoutInputHorizontal() {
  engine::RectTransform* rect = rectTransform();
  const float width = rect ? rect->rect().width : 0.0f;
  const float cellWidth = cellSize().x, spacingX = spacing().x;
  const float step = cellWidth + spacingX;
  int columns = 1;
  if (step > 0) {
    // There is one gap fewer than there are columns, so one spacing is added to the width first:
    // width 350, cells of 100 and spacing 10 give 360 / 110, cut to 3.
    columns = static_cast<int>((width + spacingX) / step);
    // Clearing the flag lets the error be logged again if the step stops being positive later.
    warnedNoStep_ = false;
  } else if (!warnedNoStep_) {
    // Every layout pass would divide by it; one column until the template is mended.
    DbgManager::LogError("ExpandGridLayoutGroup on " + name() + ": cell width + spacing " +
                             std::to_string(step) + " is not positive; using one column",
                         this);
    warnedNoStep_ = true;
  }
  // Half of the unused width becomes the left padding: 350 less three cells of 100 and two gaps of
  // 10 leaves 30, so the padding is 15.
  if (controlLeft) {
    // Set in place, not through the setter: this runs inside the layout pass.
    padding_.left = static_cast<int>((width - cellWidth * static_cast<float>(columns) -
                                      spacingX * static_cast<float>(columns - 1)) *
                                     0.5f);
  }
  set_constraintCount(std::max(1, columns));
  GridLayoutGroup::CalculateLayoutInputHorizontal();
}

int ExpandGridLayoutGroup::CellsThatFitAlong(int axis) const {
  // The small 0.001 keeps an exact fit from losing a cell to float rounding.
  const float step = cellSize()[axis] + spacing()[axis];
  if (step <= 0) return INT_MAX;
  engine::RectTransform* rect = rectTransform();
  const float size = rect ? rect->rect().size()[axis] : 0.0f;
  const float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  return std::max(1, static_cast<int>(std::floor((size - pad + spacing()[axis] + 0.001f) / step)));
}

void ExpandGridLayoutGroup::SetLayoutVertical() {
  const auto& children = rectChildren();
  const int count = static_cast<int>(children.size());
  // An empty grid stops here, because count serves below as the upper bound of std::clamp and must
  // be at least 1.
  if (count == 0) return;
  const engine::Vector2 cell = cellSize(), gap = spacing();
  const int constraintCells = std::max(1, constraintCount());

  int cellsX = 1, cellsY = 1;
  if (constraint() == engine::GridConstraint::FixedColumnCount) {
    cellsX = constraintCells;
    if (count > cellsX) cellsY = CeilDiv(count, cellsX);
  } else if (constraint() == engine::GridConstraint::FixedRowCount) {
    cellsY = constraintCells;
    if (count > cellsY) cellsX = CeilDiv(count, cellsY);
  } else {
    cellsX = CellsThatFitAlong(0);
    cellsY = CellsThatFitAlong(1);
  }

  const bool horizontal = startAxis() == engine::GridAxis::Horizontal;
  int perLine, actualX, actualY;
  if (horizontal) {
    // A line is never longer than the child count, so 2 children in a grid of 5 columns are
    // aligned as a block of 2.
    perLine = std::clamp(cellsX, 1, count);
    actualX = perLine;
    actualY = std::clamp(CeilDiv(count, perLine), 1, cellsY);
  } else {
    perLine = std::clamp(cellsY, 1, count);
    actualY = perLine;
    actualX = std::clamp(CeilDiv(count, perLine), 1, cellsX);
  }

  auto span = [](int cells, float size, float space) {
    return static_cast<float>(cells) * size + static_cast<float>(cells - 1) * space;
  };
  const engine::Vector2 blockStart(GetStartOffset(0, span(actualX, cell.x, gap.x)),
                                   GetStartOffset(1, span(actualY, cell.y, gap.y)));
  // A remainder of 0 means the last line is full: 10 children in lines of 4 leave 2, while 8 leave
  // 4.
  const int lastCount = count % perLine == 0 ? perLine : count % perLine;
  // Only the start along the line is replaced; across it the last line keeps the block's start and
  // so stays in step with the other lines.
  engine::Vector2 lastStart = blockStart;
  if (horizontal)
    lastStart.x = GetStartOffset(0, span(lastCount, cell.x, gap.x));
  else
    lastStart.y = GetStartOffset(1, span(lastCount, cell.y, gap.y));

  const int corner = static_cast<int>(startCorner());
  // Odd corner values count from the right, and the values 2 and 3 count from the bottom.
  const bool fromRight = corner % 2 == 1, fromBottom = corner / 2 == 1;
  for (int i = 0; i < count; ++i) {
    const bool inLastLine = i >= count - lastCount;
    int x = horizontal ? i % perLine : i / perLine;
    int y = horizontal ? i / perLine : i % perLine;
    // Along its line the last line spans only its own cells, so it mirrors within them.
    const int lineCellsX = inLastLine && horizontal ? lastCount : actualX;
    const int lineCellsY = inLastLine && !horizontal ? lastCount : actualY;
    if (fromRight) x = lineCellsX - 1 - x;
    if (fromBottom) y = lineCellsY - 1 - y;
    const engine::Vector2 start = inLastLine ? lastStart : blockStart;
    engine::RectTransform* child = children[static_cast<size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cell.x + gap.x) * static_cast<float>(x), cell.x);
    SetChildAlongAxis(child, 1, start.y + (cell.y + gap.y) * static_cast<float>(y), cell.y);
  }
}
