// Creating, reusing and returning the cells of a recycling list, and its refills.
#include <algorithm>
#include <cmath>

#include "engine/app/application.h"
#include "framework/core/dbg_manager.h"
#include "framework/tasks/game_tools.h"
#include "ui/lists/cyclane_rect.h"

namespace {
// Null when the transform is not a rect transform.
engine::RectTransform* AsRect(engine::Transform* t) {
  return dynamic_cast<engine::RectTransform*>(t);
}
}  // namespace

// Adding a row of 90 in front of a horizontal list (sign +1) moves the content by -90 in x, which
// cancels the push that the new cells give the others.
void CyclaneRect::Compensate(float size, int sign) {
  engine::RectTransform* c = m_Content.get();
  if (!c || size == 0) return;
  engine::Vector2 v = GetVector(size) * static_cast<float>(sign);
  c->set_anchoredPosition(c->anchoredPosition() + v);
  // The remembered positions shift as well, so that a comparison with them does not take the
  // correction for scrolling or dragging.
  m_PrevPosition += v;
  m_ContentStartPosition += v;
}

// Keeps the threshold above one row, so removing a row cannot uncover the viewport edge and bring
// the row straight back. A row of 120 raises a threshold of 100 to 132; it is not lowered again.
void CyclaneRect::ApplyThreshold(float size) {
  if (size > 0 && threshold < size) threshold = size * 1.1f;
}

// Returns null when the pool gives nothing. Callers then stop the row and leave the item range as
// it was for that item.
engine::RectTransform* CyclaneRect::InstantiateNextItem(int itemIdx) {
  engine::GameObject* go = prefabSource.GetObject(itemIdx);
  if (!go) {
    DbgManager::LogError("[CyclaneRect] no cell object for " + prefabSource.prefabName, this);
    return nullptr;
  }
  engine::RectTransform* cell = engine::EnsureRectTransform(go);
  // The cell is bound before it is placed and before callers measure it, so its size can reflect
  // its data.
  if (dataSource) dataSource->ProvideData(cell, itemIdx, SourceData);
  if (SimpleVerticalLayoutAndPool* layout = LayoutAndPool()) {
    layout->AddNewItem(go, -1);
  } else {
    cell->SetParent(m_Content.get(), false);
    go->SetActive(true);
  }
  return cell;
}

void CyclaneRect::MoveToFront(engine::Transform* cell) {
  if (!cell) return;
  if (SimpleVerticalLayoutAndPool* layout = LayoutAndPool())
    layout->SetItemIndex(cell->gameObject(), 0);
  else
    cell->SetAsFirstSibling();
}

void CyclaneRect::ReturnCell(engine::Transform* cell) {
  if (cell) prefabSource.ReturnObject(cell->gameObject());
}

void CyclaneRect::ReturnCellsFrom(int firstPosition) {
  // Runs from the back because a returned cell leaves the list and would shift the positions after
  // it.
  for (int i = GetChildCount() - 1; i >= std::max(firstPosition, 0); --i) ReturnCell(GetChild(i));
}

// Adds cells up to the end of a row and returns the largest cell size, or 0 when the items have
// run out, which is what ends the callers' loops.
float CyclaneRect::NewItemAtEnd() {
  if (!hasNoEnd() && itemTypeEnd >= totalCount) return 0;
  const int cc = contentConstraintCount();
  float size = 0;
  // Completes a partly filled row first: with 4 cells in a row and 10 shown, 2 are added; with 8
  // shown, a full 4.
  int count = cc - (GetChildCount() % cc);
  for (int i = 0; i < count; ++i) {
    engine::RectTransform* cell = InstantiateNextItem(itemTypeEnd);
    if (!cell) break;
    size = std::max(size, GetSize(cell));
    ++itemTypeEnd;
    if (!hasNoEnd() && itemTypeEnd >= totalCount) break;
  }
  if (reverseDirection) Compensate(size, -1);
  ApplyThreshold(size);
  return size;
}

float CyclaneRect::NewItemAtStart() {
  const int cc = contentConstraintCount();
  // A finite list needs a whole row of items before the current start.
  if (!hasNoEnd() && itemTypeStart < cc) return 0;
  float size = 0;
  for (int i = 0; i < cc; ++i) {
    engine::RectTransform* cell = InstantiateNextItem(itemTypeStart - 1);
    if (!cell) break;
    --itemTypeStart;
    // Items are created in descending order and each goes to the front, so a start of 8 with rows
    // of 4 ends up showing 4, 5, 6, 7 ahead of 8.
    MoveToFront(cell);
    size = std::max(size, GetSize(cell));
  }
  // In the normal direction new cells in front push the rest along, so the content moves back. A
  // reversed list makes this correction at its other end instead.
  if (!reverseDirection) Compensate(size, +1);
  ApplyThreshold(size);
  return size;
}

float CyclaneRect::DeleteItemAtEnd() {
  const int cc = contentConstraintCount();
  // While the list is dragged or gliding with its first row on show, nothing is removed at the
  // end; the 0 also ends the caller's loop.
  if ((m_Dragging || moving()) && !hasNoEnd() && itemTypeStart < cc) return 0;
  if (GetChildCount() == 0) return 0;
  float size = 0;
  for (int i = 0; i < cc; ++i) {
    engine::Transform* last = GetChild(GetChildCount() - 1);
    if (!last) break;
    size = std::max(size, GetSize(AsRect(last)));
    ReturnCell(last);
    --itemTypeEnd;
    // Stops at a row boundary, so a partial last row goes alone: with rows of 4 and an end of 10,
    // items 9 and 8 are removed.
    if (itemTypeEnd % cc == 0 || GetChildCount() == 0) break;
  }
  if (reverseDirection) Compensate(size, +1);
  return size;
}

float CyclaneRect::DeleteItemAtStart() {
  const int cc = contentConstraintCount();
  // The same hold at the other end: the start keeps its cells while the list moves and its last
  // items are on show.
  if ((m_Dragging || moving()) && !hasNoEnd() && itemTypeEnd >= totalCount - 1) return 0;
  if (GetChildCount() == 0) return 0;
  float size = 0;
  for (int i = 0; i < cc; ++i) {
    // The next cell slides into position 0 after each return, so the index stays the same.
    engine::Transform* first = GetChild(0);
    if (!first) break;
    size = std::max(size, GetSize(AsRect(first)));
    ReturnCell(first);
    ++itemTypeStart;
    if (GetChildCount() == 0) break;
  }
  if (!reverseDirection) Compensate(size, -1);
  return size;
}

// Reuse walks the shown cells by display position (the layout pool's list when there is one),
// so it agrees with every other step whichever pool the cells come from.
float CyclaneRect::GetChildAtEnd(int& used) {
  if (!hasNoEnd() && itemTypeEnd >= totalCount) return 0;
  const int cc = contentConstraintCount();
  float size = 0;
  int count = cc - (used % cc);
  for (int i = 0; i < count; ++i) {
    engine::RectTransform* cell = nullptr;
    if (GetChildCount() > used) {
      cell = AsRect(GetChild(used));
      ++used;
      if (dataSource) dataSource->ProvideData(cell, itemTypeEnd, SourceData);
    } else {
      cell = InstantiateNextItem(itemTypeEnd);
    }
    if (!cell) break;
    size = std::max(size, GetSize(cell));
    ++itemTypeEnd;
    if (!hasNoEnd() && itemTypeEnd >= totalCount) break;
  }
  if (reverseDirection) Compensate(size, -1);
  ApplyThreshold(size);
  return size;
}

// Takes the next unused cell for the item before the current start. Moving it to the front pushes
// the reused cells back by one, so after ++used the next unused cell is again at position `used`.
float CyclaneRect::GetChildAtStart(int& used) {
  const int cc = contentConstraintCount();
  if (!hasNoEnd() && itemTypeStart < cc) return 0;
  float size = 0;
  for (int i = 0; i < cc; ++i) {
    engine::RectTransform* cell = AsRect(GetChild(used));
    if (!cell) break;
    --itemTypeStart;
    ++used;
    if (dataSource) dataSource->ProvideData(cell, itemTypeStart, SourceData);
    MoveToFront(cell);
    size = std::max(size, GetSize(cell));
  }
  if (!reverseDirection) Compensate(size, +1);
  ApplyThreshold(size);
  return size;
}

bool CyclaneRect::CanRefill() const {
  return engine::Application::isPlaying() && !prefabSource.prefabName.empty() && m_Content.get();
}

// Clears the scroll offset on the list's own axis, including shifts made by Compensate during a
// fill, and leaves the other axis alone.
void CyclaneRect::ResetScrollAxis() {
  engine::RectTransform* c = m_Content.get();
  if (!c) return;
  engine::Vector2 p = c->anchoredPosition();
  if (directionSign < 0)
    p.y = 0;
  else
    p.x = 0;
  c->set_anchoredPosition(p);
}

// Sets an empty range at the starting item; the fill then grows it in one direction.
void CyclaneRect::ApplyRefillStart(int offset) {
  itemTypeStart = itemTypeEnd = reverseDirection ? totalCount - offset : offset;
  if (!sameElementSize || totalCount < 1) return;
  engine::GameObject* probe = prefabSource.GetObject(0);
  if (!probe) return;
  float size = GetSize(engine::EnsureRectTransform(probe));
  // The probe is borrowed only to be measured and goes back before the shown cells are counted.
  prefabSource.ReturnObject(probe);
  if (size <= 0) return;  // a zero-sized cell gives no page length
  // In a single column of 20 items with a 500 viewport and cells of 90, 6 fit. An offset of 17
  // would leave a gap, so the start becomes 14.
  int perView = static_cast<int>(std::ceil(SizeToFill() / size));
  if (!reverseDirection && totalCount - perView < offset)
    itemTypeStart = itemTypeEnd = std::max(totalCount - perView, 0);
}

void CyclaneRect::RefillCells(int offset, bool immediately) {
  if (!immediately) {
    if (!CanRefill()) return;
    // Only one spread-out refill may run, since two would both change the item range.
    if (loading) GameTools::StopToolCoroutine(loadingHandle);
    loading = false;
    loadingHandle = GameTools::StartToolCoroutine(RefillRoutine(offset));
    return;
  }
  if (!CanRefill()) return;
  StopMovement();
  const float sizeToFill = SizeToFill();
  ApplyRefillStart(offset);
  // Surplus cells leave first, so that those remaining can be rebound.
  if (totalCount >= 0) ReturnCellsFrom(totalCount);
  const int shown = GetChildCount();
  // The limit still matters here because a cell that did not go back to its pool remains among the
  // children.
  const int reusable = totalCount < 0 ? shown : std::min(shown, totalCount);
  int used = 0;
  float filled = 0;
  while (sizeToFill > filled) {
    float size;
    if (used < reusable)
      size = reverseDirection ? GetChildAtStart(used) : GetChildAtEnd(used);
    else
      size = reverseDirection ? NewItemAtStart() : NewItemAtEnd();
    // No more items or no cell; without this exit a list shorter than its viewport would loop
    // forever.
    if (size <= 0) break;
    filled += size;
  }
  // Cells not reused sit at display positions used .. reusable - 1.
  for (int i = reusable - 1; i >= used; --i) ReturnCell(GetChild(i));
  ResetScrollAxis();
}

// Does the work of RefillCells with a pause after each row. The item range is valid between frames
// but covers only the rows done so far.
engine::Routine CyclaneRect::RefillRoutine(int offset) {
  // The list can be destroyed while the routine waits, so this reference is tested after a wait
  // before members are touched.
  engine::Ref<CyclaneRect> self(this);
  loading = true;
  // An earlier row step that has not finished leaves this flag set; the refill then lets one frame
  // pass before it resets the range.
  if (loadItemIng) co_await engine::NextFrame{};
  if (!self.get()) co_return;
  StopMovement();
  const float sizeToFill = SizeToFill();
  ApplyRefillStart(offset);
  float filled = 0;
  // Only as many cells stay as there are items from the start onwards: with 20 items and a start
  // of 14, 6 cells.
  if (totalCount >= 0) ReturnCellsFrom(totalCount - itemTypeStart);
  const int shown = GetChildCount();
  const int reusable =
      totalCount < 0 ? shown : std::min(shown, std::max(totalCount - itemTypeStart, 0));
  int i = 0;
  while (sizeToFill > filled) {
    if (i < reusable) {
      float size = reverseDirection ? GetChildAtStart(i) : GetChildAtEnd(i);
      if (size <= 0) break;
      filled += size;
      co_await engine::NextFrame{};
    } else {
      engine::Coroutine step = GameTools::StartToolCoroutine(
          reverseDirection ? DeferredCreateAtStart() : DeferredCreateAtEnd());
      if (step) co_await step;
      if (!self.get()) co_return;
      // The step reports its row through currentSize; 0 means that it could add nothing.
      if (currentSize <= 0) break;
      filled += currentSize;
      co_await engine::NextFrame{};
    }
    if (!self.get()) co_return;
  }
  // Cells past the filled range still hold old items. With a range of 5 to 11, positions 6 and up
  // go back.
  ReturnCellsFrom(itemTypeEnd - itemTypeStart);
  ResetScrollAxis();
  loading = false;
}

engine::Routine CyclaneRect::DeferredCreateAtEnd() {
  engine::Ref<CyclaneRect> self(this);
  loadItemIng = true;
  // Reset first, so a step that creates nothing reads as 0 and not as the previous row's size.
  currentSize = 0;
  if (!hasNoEnd() && itemTypeEnd >= totalCount) {
    loadItemIng = false;
    co_return;
  }
  const int cc = contentConstraintCount();
  // Worked out once, before the loop, because the child count changes with each cell added.
  int count = cc - (GetChildCount() % cc);
  for (int i = 0; i < count; ++i) {
    // Checked again for each cell, since totalCount may have changed during the wait.
    if (!hasNoEnd() && itemTypeEnd >= totalCount) break;
    engine::RectTransform* cell = InstantiateNextItem(itemTypeEnd);
    if (!cell) break;
    currentSize = std::max(currentSize, GetSize(cell));
    ++itemTypeEnd;
    co_await engine::NextFrame{};
    if (!self.get()) co_return;
  }
  // Applied once for the whole row, as the row's size is known only after its last cell.
  if (reverseDirection) Compensate(currentSize, -1);
  ApplyThreshold(currentSize);
  loadItemIng = false;
}

// Builds a row in front, one cell per frame, in the same descending order as NewItemAtStart.
engine::Routine CyclaneRect::DeferredCreateAtStart() {
  engine::Ref<CyclaneRect> self(this);
  loadItemIng = true;
  currentSize = 0;
  const int cc = contentConstraintCount();
  if (!hasNoEnd() && itemTypeStart < cc) {
    loadItemIng = false;
    co_return;
  }
  for (int i = 0; i < cc; ++i) {
    engine::RectTransform* cell = InstantiateNextItem(itemTypeStart - 1);
    if (!cell) break;
    --itemTypeStart;
    MoveToFront(cell);
    currentSize = std::max(currentSize, GetSize(cell));
    co_await engine::NextFrame{};
    if (!self.get()) co_return;
  }
  if (!reverseDirection) Compensate(currentSize, +1);
  ApplyThreshold(currentSize);
  loadItemIng = false;
}

// Adds rows until the length is covered and returns the length reached, which can exceed the
// request by part of a row or fall short when items run out.
float CyclaneRect::FillRows(bool backwards, float sizeToFill) {
  float filled = 0;
  while (filled < sizeToFill) {
    float size = backwards ? NewItemAtStart() : NewItemAtEnd();
    if (size <= 0) break;
    filled += size;
  }
  return filled;
}

void CyclaneRect::RefillCells_Current(int offset) {
  if (!CanRefill()) return;
  StopMovement();
  // The offset is used as given: unlike RefillCells, a start near the end is not pulled back to
  // fill the viewport.
  itemTypeStart = itemTypeEnd = reverseDirection ? totalCount - offset : offset;
  ReturnCellsFrom(0);
  FillRows(reverseDirection, SizeToFill());
}

void CyclaneRect::RefillCells_New(int offset) {
  RefillCells_Current(offset);
  // Checked again because the call above does nothing when a refill is not possible, and the
  // position must then stay too.
  if (CanRefill()) ResetScrollAxis();
}

void CyclaneRect::RefillCellsFromEnd(int offset) {
  // An endless list has no end to start from, and grids with more than one cell in a row are left
  // out.
  if (!CanRefill() || totalCount < 0 || contentConstraintCount() > 1) return;
  StopMovement();
  // With 20 items and an offset of 3 the range starts at 17 and grows backwards, so item 16 is the
  // last one shown.
  itemTypeStart = itemTypeEnd = reverseDirection ? offset : totalCount - offset;
  ReturnCellsFrom(0);
  const float sizeToFill = SizeToFill();
  const float filled = FillRows(!reverseDirection, sizeToFill);
  // Rows totalling 540 in a 500 viewport give 40; moving the content by that much hides the excess
  // at the start and lines up the far edge.
  const float overflow = std::max(filled - sizeToFill, 0.0f);
  engine::RectTransform* c = m_Content.get();
  engine::Vector2 p = c->anchoredPosition();
  if (directionSign < 0)
    p.y = reverseDirection ? -overflow : overflow;
  else
    p.x = reverseDirection ? overflow : -overflow;
  c->set_anchoredPosition(p);
}

// Also drops the item count and any array source, so a caller must set both again before the next
// refill.
void CyclaneRect::ClearCells() {
  if (!engine::Application::isPlaying()) return;
  itemTypeStart = itemTypeEnd = 0;
  totalCount = 0;
  set_objectsToFill(nullptr);
  ReturnCellsFrom(0);
}

// Rebinds the shown cells in place without scrolling or adding any. With a start of 5, 6 cells and
// a count now at 8, items 5 to 7 are rebound and the other 3 cells go back.
void CyclaneRect::RefreshCells() {
  if (!engine::Application::isPlaying() || !isActiveAndEnabled()) return;
  itemTypeEnd = itemTypeStart;
  for (int i = 0; i < GetChildCount();) {
    engine::Transform* cell = GetChild(i);
    if (hasNoEnd() || itemTypeEnd < totalCount) {
      if (dataSource) dataSource->ProvideData(cell, itemTypeEnd, SourceData);
      ++itemTypeEnd;
      ++i;
    } else {
      const int before = GetChildCount();
      ReturnCell(cell);
      // `i` stays put because the next cell has moved into this position. The count is compared so
      // that a cell which stays cannot hold the loop here forever.
      if (GetChildCount() < before) continue;
      // Not a pool's cell, or one already destroyed: it stays, and the walk goes past it.
      DbgManager::LogError(
          "[CyclaneRect] a cell past the item count did not go back to its pool: " +
              (cell ? cell->gameObject()->name() : std::string("(destroyed)")),
          this);
      ++i;
    }
  }
}
