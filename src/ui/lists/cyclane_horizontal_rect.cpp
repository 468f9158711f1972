/*
 * Measures cells along x and keeps the row of cells slightly longer than the viewport. UpdateItems
 * settles the right edge first and then the left, adding cells where the viewport shows past the
 * content and removing them where the content overhangs by more than the threshold.
 */
#include "ui/lists/cyclane_horizontal_rect.h"

#include "engine/ui/layout/layout_utility.h"

ENGINE_REGISTER(CyclaneHorizontalRect);

// With a layout pool the cells are measured by their own width: the pool stacks vertically, so
// only its bookkeeping is used here.
float CyclaneHorizontalRect::GetSize(engine::RectTransform* item) {
  if (!item) return 0;
  // This call must come first: it also looks up the grid that gridLayout() returns below.
  float size = contentSpacing();
  if (engine::GridLayoutGroup* grid = gridLayout())
    size += grid->cellSize().x;
  else if (float preferred = LayoutAndPool() ? 0 : engine::LayoutUtility::GetPreferredWidth(item); preferred > 0)
    size += preferred;
  else  // no layout opinion: a zero size would stop every fill
    size += item->rect().width;
  return size;
}

float CyclaneHorizontalRect::SizeToFill() const {
  engine::RectTransform* view = viewRect();
  return view ? view->rect().width : 0;
}

bool CyclaneHorizontalRect::UpdateItems(const engine::Bounds& viewBounds, const engine::Bounds& contentBounds) {
  const float viewMin = viewBounds.min().x, viewMax = viewBounds.max().x;
  const float contentMin = contentBounds.min().x, contentMax = contentBounds.max().x;
  bool changed = false;
  float size = 0, total = 0;
  if (viewMax > contentMax) {
    do {
      size = NewItemAtEnd();
      total += size;
    } while (size > 0 && viewMax > contentMax + total);
  } else if (viewMax < contentMax - threshold) {
    // The bounds are a snapshot, so `total` stands in for what was removed. With threshold 100,
    // viewMax 500, contentMax 650 and cells of 100, one cell goes (500 < 550), then 500 < 450
    // fails and the loop ends.
    do {
      size = DeleteItemAtEnd();
      total += size;
    } while (size > 0 && viewMax < contentMax - threshold - total);
  }
  changed |= total > 0;
  total = 0;
  if (viewMin < contentMin) {
    do {
      size = NewItemAtStart();
      total += size;
    } while (size > 0 && viewMin < contentMin - total);
  } else if (viewMin > contentMin + threshold) {
    do {
      size = DeleteItemAtStart();
      total += size;
    } while (size > 0 && viewMin > contentMin + threshold + total);
  }
  changed |= total > 0;
  return changed;
}
