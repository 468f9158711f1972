/*
 * Supplies the vertical measurements and the fill rule for a recycling list. The base class calls
 * `UpdateItems` while refreshing its bounds; it adds or removes cells at both ends until they
 * cover the view plus margins, and its result tells the base to measure again.
 */
#include "ui/lists/cyclane_vertical_rect.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/ui/layout/layout_utility.h"

ENGINE_REGISTER(CyclaneVerticalRect);

void CyclaneVerticalRect::Fields(engine::FieldVisitor& v) {
  CyclaneRect::Fields(v);
  v("useLayoutElement", useLayoutElement);
}

// Gives the height a cell takes up, spacing included. A grid's fixed cell size comes before
// preferred height, and the rect is the last resort.
float CyclaneVerticalRect::GetSize(engine::RectTransform* item) {
  if (!item) return 0;
  float size = contentSpacing();
  if (engine::GridLayoutGroup* grid = gridLayout())
    size += grid->cellSize().y;
  else if (float preferred = !LayoutAndPool() && useLayoutElement ? engine::LayoutUtility::GetPreferredHeight(item) : 0;
           preferred > 0)
    size += preferred;
  else  // no layout opinion: a zero size would stop every fill
    size += item->rect().height;
  return size;
}

float CyclaneVerticalRect::SizeToFill() const {
  engine::RectTransform* view = viewRect();
  float height = view ? view->rect().height : 0;
  return height + std::fabs(MimYAdd) + std::fabs(MaxYAdd);
}

bool CyclaneVerticalRect::UpdateItems(const engine::Bounds& viewBounds, const engine::Bounds& contentBounds) {
  const float lower = contentBounds.min().y + MimYAdd;
  const float upper = contentBounds.max().y + MaxYAdd;
  const float viewMin = viewBounds.min().y, viewMax = viewBounds.max().y;
  bool changed = false;
  float size = 0, total = 0;
  // With viewMin -500, lower -450 and cells of 30, two are added, as -450 - 60 lies below -500. A
  // size of zero means no cell was available and ends the loop.
  if (viewMin < lower) {
    do {
      size = NewItemAtEnd();
      total += size;
    } while (size > 0 && viewMin < lower - total);
  } else if (viewMin > lower + threshold) {
    do {
      size = DeleteItemAtEnd();
      total += size;
    } while (size > 0 && viewMin > lower + threshold + total);
  }
  changed |= total > 0;
  total = 0;
  if (viewMax > upper) {
    do {
      size = NewItemAtStart();
      total += size;
    } while (size > 0 && viewMax > upper + total);
  } else if (viewMax < upper - threshold) {
    do {
      size = DeleteItemAtStart();
      total += size;
    } while (size > 0 && viewMax < upper - threshold - total);
  }
  changed |= total > 0;
  return changed;
}
