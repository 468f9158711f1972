// The scroll-view side of a recycling list: bounds, drag, wheel, inertia, elastic edges,
// scrollbars, normalised position and scrolling to a cell.
#include <cmath>

#include "engine/app/application.h"
#include "engine/math/mathf.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/core/dbg_manager.h"
#include "ui/lists/cyclane_rect.h"

namespace {
// Differences below this count as no change, for positions, bounds and speeds alike.
constexpr float kTolerance = 0.001f;

// How far content moves when pulled `d` past an edge of a view of size `s`.
float Rubber(float d, float s) {
  // A view without size would lead to a division by zero below.
  if (s <= 0) return 0;
  // The result grows with `d` but stays below `s`: d = 100 and s = 500 give 1 - 1 / 1.11, about
  // 0.099, so roughly 50 units.
  return (1 - 1 / (std::fabs(d) * 0.55f / s + 1)) * s * engine::Mathf::Sign(d);
}

bool Near(const engine::Vector3& a, const engine::Vector3& b) {
  return std::fabs(a.x - b.x) < kTolerance && std::fabs(a.y - b.y) < kTolerance && std::fabs(a.z - b.z) < kTolerance;
}
// Extents are half sizes, so two sizes may differ by almost twice the tolerance and still count as
// equal.
bool Near(const engine::Bounds& a, const engine::Bounds& b) {
  return Near(a.center, b.center) && Near(a.extents, b.extents);
}
}  // namespace

// Without a viewport the list's own rect serves as the view.
engine::RectTransform* CyclaneRect::viewRect() const {
  if (engine::RectTransform* v = m_Viewport.get()) return v;
  return dynamic_cast<engine::RectTransform*>(transform());
}

// Takes the content's world corners into view space and boxes them, so the result can be compared
// directly with the view's rect. Gives default bounds when content or view is missing.
engine::Bounds CyclaneRect::GetBounds() const {
  engine::RectTransform* c = m_Content.get();
  engine::RectTransform* view = viewRect();
  if (!c || !view) return {};
  engine::Vector3 mn = engine::Vector3::positiveInfinity(), mx = engine::Vector3::negativeInfinity();
  for (const engine::Vector3& w : c->GetWorldCorners()) {
    engine::Vector3 p = view->InverseTransformPoint(w);
    mn = engine::Vector3::Min(mn, p);
    mx = engine::Vector3::Max(mx, p);
  }
  return engine::Bounds((mn + mx) * 0.5f, mx - mn);
}

// Children start at the first shown cell, so with `itemTypeStart` at 20, cell 23 is child 3. Pass
// an index from `itemTypeStart` up to but not including `itemTypeEnd`.
engine::Bounds CyclaneRect::GetBounds4Item(int index) const {
  auto* cell = dynamic_cast<engine::RectTransform*>(GetChild(index - itemTypeStart));
  engine::RectTransform* view = viewRect();
  if (!cell || !view) return {};
  engine::Vector3 mn = engine::Vector3::positiveInfinity(), mx = engine::Vector3::negativeInfinity();
  for (const engine::Vector3& w : cell->GetWorldCorners()) {
    engine::Vector3 p = view->InverseTransformPoint(w);
    mn = engine::Vector3::Min(mn, p);
    mx = engine::Vector3::Max(mx, p);
  }
  return engine::Bounds((mn + mx) * 0.5f, mx - mn);
}

// Refreshes the view and content bounds that the offset, scrollbar and position code reads, so it
// must run before them once something has moved. With `updateItems`, in play mode, the subclass
// may add or drop cells first.
void CyclaneRect::UpdateBounds(bool updateItems) {
  engine::RectTransform* view = viewRect();
  if (!view) return;
  engine::Rect vr = view->rect();
  m_ViewBounds = engine::Bounds(engine::Vector3(vr.center()), engine::Vector3(vr.size()));
  m_ContentBounds = GetBounds();
  engine::RectTransform* c = m_Content.get();
  if (!c) return;
  if (engine::Application::isPlaying() && updateItems && UpdateItems(m_ViewBounds, m_ContentBounds)) {
    // The layout must settle at once, or the second measurement would still see the old cells.
    engine::Canvas::ForceUpdateCanvases();
    m_ContentBounds = GetBounds();
  }
  engine::Vector3 size = m_ContentBounds.size(), center = m_ContentBounds.center;
  engine::Vector2 pivot = c->pivot();
  engine::Vector3 excess = m_ViewBounds.size() - size;
  // Content smaller than the view is padded to the view's size, growing away from its pivot. View
  // 500, content 300 and pivot 0 give an excess of 200: the center moves by +100 and the left edge
  // stays put.
  if (excess.x > 0) {
    center.x -= excess.x * (pivot.x - 0.5f);
    size.x = m_ViewBounds.size().x;
  }
  if (excess.y > 0) {
    center.y -= excess.y * (pivot.y - 0.5f);
    size.y = m_ViewBounds.size().y;
  }
  m_ContentBounds = engine::Bounds(center, size);
}

// Returns the correction that closes a gap between content and view edge after a move by `delta`.
// If the content's left edge would land at 20 and the view's is at 0, offset.x is -20. Padding in
// `UpdateBounds` keeps the content at least as large as the view, so one edge per axis needs
// correcting.
engine::Vector2 CyclaneRect::CalculateOffset(engine::Vector2 delta) const {
  engine::Vector2 offset;
  if (m_MovementType == MovementType::Unrestricted) return offset;
  engine::Vector3 mn = m_ContentBounds.min(), mx = m_ContentBounds.max();
  engine::Vector3 vmn = m_ViewBounds.min(), vmx = m_ViewBounds.max();
  if (m_Horizontal) {
    mn.x += delta.x;
    mx.x += delta.x;
    if (mn.x > vmn.x) offset.x = vmn.x - mn.x;
    else if (mx.x < vmx.x) offset.x = vmx.x - mx.x;
  }
  if (m_Vertical) {
    mn.y += delta.y;
    mx.y += delta.y;
    if (mx.y < vmx.y) offset.y = vmx.y - mx.y;
    else if (mn.y > vmn.y) offset.y = vmn.y - mn.y;
  }
  return offset;
}

void CyclaneRect::SetContentAnchoredPosition(engine::Vector2 position) {
  engine::RectTransform* c = m_Content.get();
  if (!c) return;
  engine::Vector2 cur = c->anchoredPosition();
  // An axis that does not scroll keeps its current position, whatever the caller asked for.
  if (!m_Horizontal) position.x = cur.x;
  if (!m_Vertical) position.y = cur.y;
  // Moves shorter than 1e-5 units are dropped, which saves a pass over the cells.
  if ((position - cur).sqrMagnitude() >= 1e-10f) {
    c->set_anchoredPosition(position);
    UpdateBounds(true);
  }
}

// Pressing the left button stops a gliding list at once, before any drag begins.
void CyclaneRect::OnInitializePotentialDrag(engine::PointerEventData& e) {
  if (e.button == engine::PointerButton::Left) m_Velocity = engine::Vector2::zero();
}

// Stores the cursor and content positions that `OnDrag` measures from; both must belong to the
// same moment, or the content would jump on the first drag event.
void CyclaneRect::OnBeginDrag(engine::PointerEventData& e) {
  if (e.button != engine::PointerButton::Left || !IsActive()) return;
  UpdateBounds(false);
  m_PointerStartLocalCursor = engine::Vector2::zero();
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(),
                                                                   m_PointerStartLocalCursor);
  m_ContentStartPosition = m_Content->anchoredPosition();
  m_Dragging = true;
}

void CyclaneRect::OnEndDrag(engine::PointerEventData& e) {
  if (e.button == engine::PointerButton::Left) m_Dragging = false;
}

void CyclaneRect::OnDrag(engine::PointerEventData& e) {
  if (!m_Dragging || e.button != engine::PointerButton::Left || !IsActive()) return;
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position,
                                                                        e.pressEventCamera(), local))
    return;
  UpdateBounds(false);
  // Worked out from the start of the drag and not from the last event, so rounding errors do not
  // add up.
  engine::Vector2 position = m_ContentStartPosition + (local - m_PointerStartLocalCursor);
  // The bounds describe the content where it is now, so the offset needs the move relative to the
  // current position.
  engine::Vector2 offset = CalculateOffset(position - m_Content->anchoredPosition());
  position += offset;
  // Adding the offset put the content exactly at the edge; this gives part of the pull back. With
  // offset.x = -100, a view of 500 and a `rubberScale` of 1, it rests about 50 units past the
  // edge.
  if (m_MovementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= Rubber(offset.x, m_ViewBounds.size().x) * rubberScale;
    if (offset.y != 0) position.y -= Rubber(offset.y, m_ViewBounds.size().y) * rubberScale;
  }
  SetContentAnchoredPosition(position);
}

void CyclaneRect::OnScroll(engine::PointerEventData& e) {
  if (!IsActive()) return;
  UpdateBounds(false);
  engine::Vector2 delta = e.scrollDelta;
  delta.y *= -1;
  // A list with one scrolling axis follows the stronger wheel direction: a vertical list given (3,
  // -1) after the flip scrolls by 3.
  if (m_Vertical && !m_Horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (m_Horizontal && !m_Vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  engine::Vector2 position = m_Content->anchoredPosition() + delta * m_ScrollSensitivity;
  // Elastic lists may overshoot here; `LateUpdate` pulls them back to the edge.
  if (m_MovementType == MovementType::Clamped) position += CalculateOffset(position - m_Content->anchoredPosition());
  SetContentAnchoredPosition(position);
}

// Runs the motion of one frame: refresh bounds, spring or glide, sample the drag speed, then
// report changes. The snapshot has to be taken last, because both the drag speed and the change
// test compare against the previous one.
void CyclaneRect::LateUpdate() {
  engine::RectTransform* c = m_Content.get();
  if (!c || !Active || loading) return;
  // Forces one layout pass before the first measurement, unless a rebuild is already running.
  if (!m_HasRebuiltLayout && !engine::CanvasUpdateRegistry::Get().IsRebuildingLayout()) {
    engine::Canvas::ForceUpdateCanvases();
    m_HasRebuiltLayout = true;
  }
  UpdateScrollbarVisibility();
  UpdateBounds(false);
  // Unscaled time keeps the list moving while the game's time scale is zero.
  const float dt = engine::Time::unscaledDeltaTime();
  engine::Vector2 offset = CalculateOffset(engine::Vector2::zero());
  if (!m_Dragging && (offset.magnitude() > kTolerance || m_Velocity.magnitude() > kTolerance)) {
    engine::Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      // Each axis is handled alone, so one can spring back while the other still glides. The
      // target is the position plus its offset, which is the edge itself.
      if (m_MovementType == MovementType::Elastic && offset[axis] != 0) {
        float speed = m_Velocity[axis];
        position[axis] = engine::Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                                   std::max(m_Elasticity, 1e-4f), engine::Mathf::Infinity, dt);
        m_Velocity[axis] = speed;
      } else if (m_Inertia) {
        // The rate is the share of speed left after one second, whatever the frame rate: at 0.135,
        // a speed of 1000 falls to 135. Below 1 unit per second it is cut to zero, as the decay
        // alone would never end.
        m_Velocity[axis] *= std::pow(m_DecelerationRate, dt);
        if (std::fabs(m_Velocity[axis]) < 1) m_Velocity[axis] = 0;
        position[axis] += m_Velocity[axis] * dt;
      } else {
        m_Velocity[axis] = 0;
      }
    }
    if (m_Velocity.magnitude() > kTolerance) {
      if (m_MovementType == MovementType::Clamped) {
        // The glide may have crossed an edge in this step, so the offset is taken again for the
        // new position.
        offset = CalculateOffset(position - c->anchoredPosition());
        position += offset;
      }
      SetContentAnchoredPosition(position);
    }
  }
  // Blends the measured drag speed into the velocity, so that letting go continues the recent
  // movement and not one jerky frame. A dt of 0.02 moves it 20% of the way; a dt of zero would
  // divide by zero.
  if (m_Dragging && m_Inertia && dt > 0) {
    engine::Vector2 newVelocity = (c->anchoredPosition() - m_PrevPosition) / dt;
    m_Velocity = engine::Vector2::Lerp(m_Velocity, newVelocity, engine::Mathf::Clamp01(dt * 10));
  }
  // Listeners and scrollbars are left alone while nothing has changed.
  if (ChangedSinceSnapshot()) {
    UpdateScrollbars(offset);
    commonV2_0 = normalizedPosition();
    m_OnValueChanged.Invoke(commonV2_0);
    UpdatePrevData();
  }
}

bool CyclaneRect::ChangedSinceSnapshot() const {
  engine::RectTransform* c = m_Content.get();
  // With no snapshot yet, the first frame always reports its position.
  if (!hasPrevData_ || !c) return true;
  engine::Vector2 p = c->anchoredPosition();
  return !Near(m_ViewBounds, m_PrevViewBounds) || !Near(m_ContentBounds, m_PrevContentBounds) ||
         std::fabs(p.x - m_PrevPosition.x) >= kTolerance || std::fabs(p.y - m_PrevPosition.y) >= kTolerance;
}

void CyclaneRect::UpdatePrevData() {
  engine::RectTransform* c = m_Content.get();
  m_PrevPosition = c ? c->anchoredPosition() : engine::Vector2::zero();
  m_PrevViewBounds = m_ViewBounds;
  m_PrevContentBounds = m_ContentBounds;
  hasPrevData_ = true;
}

void CyclaneRect::UpdateScrollbarVisibility() {
  auto apply = [](engine::Scrollbar* bar, ScrollbarVisibility mode, float content, float view) {
    // Permanent bars keep whatever state they have.
    if (!bar || mode == ScrollbarVisibility::Permanent) return;
    // Compares the estimated length of the whole list, not just of the cells shown.
    bool needed = content > view + kTolerance;
    if (bar->gameObject()->activeSelf() != needed) bar->gameObject()->SetActive(needed);
  };
  apply(m_HorizontalScrollbar.get(), m_HorizontalScrollbarVisibility, TotalSizeOnAxis(0), m_ViewBounds.size().x);
  apply(m_VerticalScrollbar.get(), m_VerticalScrollbarVisibility, TotalSizeOnAxis(1), m_ViewBounds.size().y);
}

// Scales the average shown cell up to the full count: 5 cells over 500 units and a `totalCount` of
// 100 give 10000.
float CyclaneRect::TotalSizeOnAxis(int axis) const {
  const int shown = itemTypeEnd - itemTypeStart;
  const float cs = m_ContentBounds.size()[axis];
  if (totalCount < 0 || shown <= 0) return cs;  // endless or empty: only the shown cells are known
  return cs / static_cast<float>(shown) * static_cast<float>(totalCount);
}

void CyclaneRect::UpdateScrollbars(engine::Vector2 offset) {
  auto sizeOf = [&](int axis) {
    float cs = TotalSizeOnAxis(axis);
    // The handle shows the visible share and shrinks while the content is pulled past an edge:
    // view 500 of 10000 is 0.05, and a pull of 100 makes it 0.04.
    return cs > 0 ? engine::Mathf::Clamp01((m_ViewBounds.size()[axis] - std::fabs(offset[axis])) / cs) : 1.0f;
  };
  if (engine::Scrollbar* h = m_HorizontalScrollbar.get()) {
    h->set_size(sizeOf(0));
    // Setting the value quietly keeps the bar's listeners from taking it for user input.
    h->SetValueWithoutNotify(NormalizedPositionOnAxis(0));
  }
  if (engine::Scrollbar* v = m_VerticalScrollbar.get()) {
    v->set_size(sizeOf(1));
    v->SetValueWithoutNotify(NormalizedPositionOnAxis(1));
  }
}

// Divides the distance scrolled from the top or left by the length that does not fit the view,
// giving 0 at the start and 1 at the end. Cells before `itemTypeStart` are counted at the average
// shown size. Endless and empty lists have no such ratio and report 0.5.
float CyclaneRect::NormalizedPositionOnAxis(int axis) const {
  const int shown = itemTypeEnd - itemTypeStart;
  if (totalCount <= 0 || shown <= 0) return 0.5f;
  const float element = m_ContentBounds.size()[axis] / static_cast<float>(shown);
  const float total = element * static_cast<float>(totalCount);
  const float viewSize = m_ViewBounds.size()[axis];
  if (axis == 1) {
    // With cells of 100, `itemTypeStart` 20 and the content top at 50, the list's top lies at
    // 2050. For a view of 500 with its top at 0 and 100 cells, that is 2050 / 9500, about 0.22.
    float offset = m_ContentBounds.max().y + element * static_cast<float>(itemTypeStart);
    // When everything fits, the divisor would be zero or negative, so the result is just 0 or 1.
    if (total <= viewSize + 0.0001f) return offset > m_ViewBounds.max().y ? 1.0f : 0.0f;
    return (offset - m_ViewBounds.max().y) / (total - viewSize);
  }
  float offset = m_ContentBounds.min().x - element * static_cast<float>(itemTypeStart);
  if (total <= viewSize + 0.0001f) return m_ViewBounds.min().x > offset ? 1.0f : 0.0f;
  return (m_ViewBounds.min().x - offset) / (total - viewSize);
}

engine::Vector2 CyclaneRect::normalizedPosition() {
  return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}
void CyclaneRect::set_normalizedPosition(engine::Vector2 p) {
  SetNormalizedPosition(p.x, 0);
  SetNormalizedPosition(p.y, 1);
}
float CyclaneRect::horizontalNormalizedPosition() {
  UpdateBounds(false);
  return NormalizedPositionOnAxis(0);
}
float CyclaneRect::verticalNormalizedPosition() {
  UpdateBounds(false);
  return NormalizedPositionOnAxis(1);
}

// The reverse of `NormalizedPositionOnAxis`: finds where the content edge should lie for `value`
// and moves by the difference. With 100 cells of 100, a view of 500 with its top at 0 and
// `itemTypeStart` 0, a value of 0.5 puts the top at 4750. Endless and empty lists stay where they
// are.
void CyclaneRect::SetNormalizedPosition(float value, int axis) {
  engine::RectTransform* c = m_Content.get();
  if (!c) return;
  UpdateBounds(false);
  const int shown = itemTypeEnd - itemTypeStart;
  if (totalCount <= 0 || shown <= 0) return;
  const float element = m_ContentBounds.size()[axis] / static_cast<float>(shown);
  const float hidden = std::max(element * static_cast<float>(totalCount) - m_ViewBounds.size()[axis], 0.0f);
  float delta;
  if (axis == 1) {
    float wantedMax = value * hidden + m_ViewBounds.max().y - element * static_cast<float>(itemTypeStart);
    delta = wantedMax - m_ContentBounds.max().y;
  } else {
    float wantedMin = m_ViewBounds.min().x - value * hidden + element * static_cast<float>(itemTypeStart);
    delta = wantedMin - m_ContentBounds.min().x;
  }
  if (std::fabs(delta) <= 0.01f) return;
  engine::Vector3 local = c->localPosition();
  local[axis] += delta;
  c->set_localPosition(local);
  // Left-over speed would carry the list away from the position just set.
  m_Velocity[axis] = 0;
  UpdateBounds(true);
}

void CyclaneRect::SrollToCell(int index, float speed) {
  if (!hasNoEnd() && (index < 0 || index >= totalCount)) {
    DbgManager::LogWarning(framework::Format("invalid index {0}", index));
    return;
  }
  if (speed <= 0) {
    DbgManager::LogWarning(framework::Format("invalid speed {0}", speed));
    return;
  }
  // Two scrolls must not pull at the same content. This also ends other coroutines running on this
  // component.
  StopAllCoroutines();
  StartCoroutine(ScrollToCellRoutine(index, speed));
}

// Moves `speed` units per second, one step a frame, until the cell lines up with the view's edge.
// It waits while the user drags and resumes afterwards.
engine::Routine CyclaneRect::ScrollToCellRoutine(int index, float speed) {
  bool needMoving = true;
  while (needMoving) {
    co_await engine::NextFrame{};
    if (m_Dragging) continue;
    const float step = engine::Time::deltaTime() * speed;
    float move = 0;
    // A cell outside the shown range cannot be measured, so only the direction is known;
    // `UpdateBounds(true)` after each step brings in further cells.
    if (index < itemTypeStart) {
      move = -step;
    } else if (index >= itemTypeEnd) {
      move = step;
    } else {
      UpdateBounds(false);
      engine::Bounds item = GetBounds4Item(index);
      float offset;
      // Vertical lists line up the cell's top edge, others its left edge; `reverseDirection`
      // switches to the bottom or right edge.
      if (directionSign < 0)
        offset = reverseDirection ? m_ViewBounds.min().y - item.min().y : m_ViewBounds.max().y - item.max().y;
      else
        offset = reverseDirection ? item.max().x - m_ViewBounds.max().x : item.min().x - m_ViewBounds.min().x;
      // The last step is shortened to land exactly: with 30 left and a step of 50, it moves 30.
      if (std::fabs(offset) < step) {
        move = offset;
        needMoving = false;
      } else {
        move = offset >= 0 ? step : -step;
      }
    }
    if (move != 0) {
      engine::Vector2 v = GetVector(move);
      m_Content->set_anchoredPosition(m_Content->anchoredPosition() + v);
      // The snapshot moves along, so the position difference in `LateUpdate` leaves this step out.
      m_PrevPosition += v;
      m_ContentStartPosition += v;
      UpdateBounds(true);
    }
  }
  StopMovement();
  UpdatePrevData();
}
