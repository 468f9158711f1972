/*
 * Shows a long list with a fixed set of children by moving the one that scrolls out at one end to
 * the other end and giving it a new index. SetAmount starts the set-up a frame later: the first
 * run records the children's layout, later ones restore it when needed, and ReDrawChildren numbers
 * them from 0. After that UpdateChildren picks a move by scroll direction. The moves share
 * m_realIndex, the item on the last child, and rely on m_childrenRectTransList matching the
 * sibling order.
 */
#include "ui/lists/ugui_wrap_content.h"

#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "framework/core/dbg_manager.h"

ENGINE_REGISTER(UGUIWrapContent);

namespace {
engine::RectTransform* AsRect(engine::Transform* t) { return dynamic_cast<engine::RectTransform*>(t); }
}  // namespace

void UGUIWrapContent::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("m_scrollRect", m_scrollRect);
}

void UGUIWrapContent::Awake() {
  m_hasInit = false;
  m_realChildObjCnt = m_dataChildCnt = 0;
  m_realIndex = m_realIndexUp = -1;
  m_childsAnchoredPos.clear();
  m_childsSiblingIndex.clear();
  m_childrenRectTransList.clear();
}

void UGUIWrapContent::SetAmount(int count) {
  m_dataChildCnt = count;
  StartCoroutine(InitChildren());
}

void UGUIWrapContent::UpdateChildrenCallback(int index, engine::Transform* trans) {
  if (updateChildrenCallback) updateChildrenCallback(index, trans);
}

engine::Routine UGUIWrapContent::InitChildren() {
  co_await engine::NextFrame{};
  if (!m_hasInit) {
    FirstTimeInit();
  } else {
    if (m_realChildObjCnt < m_dataChildCnt) co_return;  // more items only let the scrolling run further
    ResetChildrenPos();
  }
  ReDrawChildren();
}

bool UGUIWrapContent::columns() const {
  engine::GridLayoutGroup* grid = m_gridLayoutGroup.get();
  return grid && grid->constraint() == engine::GridConstraint::FixedColumnCount;
}

engine::Vector2 UGUIWrapContent::cellStep() const {
  engine::GridLayoutGroup* grid = m_gridLayoutGroup.get();
  return grid ? grid->cellSize() + grid->spacing() : engine::Vector2::zero();
}

void UGUIWrapContent::FirstTimeInit() {
  m_rectTrans = engine::EnsureRectTransform(gameObject());
  m_gridLayoutGroup = gameObject()->GetComponent<engine::GridLayoutGroup>();
  // An enabled grid would arrange the children itself and undo the moves made while scrolling.
  if (engine::GridLayoutGroup* grid = m_gridLayoutGroup.get()) grid->set_enabled(false);
  m_gridLayoutPos = m_rectTrans->anchoredPosition();
  m_gridLayoutSize = m_rectTrans->sizeDelta();
  if (engine::ScrollRect* scroll = m_scrollRect.get()) {
    engine::Delegate<void(engine::Vector2)> d(this, &UGUIWrapContent::ScrollCallback);
    // Removing first keeps a single subscription if this runs again.
    scroll->onValueChanged().RemoveListener(d);
    scroll->onValueChanged().AddListener(d);
  } else {
    DbgManager::LogError("UGUIWrapContent: 必须设置 ScrollRect (m_scrollRect 未赋值)", this);
  }
  m_realChildObjCnt = transform()->childCount();
  for (int i = 0; i < m_realChildObjCnt; ++i) {
    engine::RectTransform* child = AsRect(transform()->GetChild(i));
    if (!child) continue;
    // Keyed by instance ID because the child order changes as the list scrolls.
    m_childsAnchoredPos[child->GetInstanceID()] = child->anchoredPosition();
    m_childsSiblingIndex[child->GetInstanceID()] = child->GetSiblingIndex();
  }
}

void UGUIWrapContent::ResetChildrenPos() {
  m_rectTrans->set_anchoredPosition(m_gridLayoutPos);
  m_rectTrans->set_sizeDelta(m_gridLayoutSize);
  m_childrenRectTransList.clear();
  m_realIndex = m_realIndexUp = -1;
  // Works on a copy of the child list, since SetSiblingIndex reorders the children during the
  // loop.
  std::vector<engine::Transform*> kids = transform()->children();
  for (engine::Transform* t : kids) {
    engine::RectTransform* child = AsRect(t);
    if (!child) continue;
    auto sib = m_childsSiblingIndex.find(child->GetInstanceID());
    if (sib != m_childsSiblingIndex.end()) child->SetSiblingIndex(sib->second);
    auto pos = m_childsAnchoredPos.find(child->GetInstanceID());
    if (pos == m_childsAnchoredPos.end()) {
      DbgManager::LogError("childsAnchoredPosition no contain " + child->name(), this);
      continue;
    }
    child->set_anchoredPosition(pos->second);
  }
}

void UGUIWrapContent::ReDrawChildren() {
  m_childrenRectTransList.clear();
  for (int i = 0; i < transform()->childCount(); ++i) {
    engine::RectTransform* child = AsRect(transform()->GetChild(i));
    if (!child) continue;
    child->gameObject()->SetActive(true);
    m_childrenRectTransList.emplace_back(child);
    // Runs for surplus children too: with 10 children and 7 items the callback also gets 7, 8 and
    // 9 before those are hidden below.
    UpdateChildrenCallback(static_cast<int>(m_childrenRectTransList.size()) - 1, child);
  }
  m_startPos = m_rectTrans->anchoredPosition();
  m_hasInit = true;
  // The last child now shows this item; the first shows m_realIndex - count + 1, here 0.
  m_realIndex = static_cast<int>(m_childrenRectTransList.size()) - 1;
  for (int i = m_dataChildCnt; i < static_cast<int>(m_childrenRectTransList.size()); ++i)
    if (engine::RectTransform* child = m_childrenRectTransList[i].get()) child->gameObject()->SetActive(false);
  // Takes one step off the content for each child without an item: 10 children, 7 items and a step
  // of 110 make it 330 shorter. On later runs ResetChildrenPos has put the full size back, so the
  // cuts do not add up.
  const int surplus = m_realChildObjCnt - m_dataChildCnt;
  if (surplus > 0 && m_gridLayoutGroup.get()) {
    engine::Vector2 size = m_rectTrans->sizeDelta();
    engine::Vector2 step = cellStep();
    if (columns())
      size.y -= step.y * static_cast<float>(surplus);
    else
      size.x -= step.x * static_cast<float>(surplus);
    m_rectTrans->set_sizeDelta(size);
  }
}

void UGUIWrapContent::RebuildList() {
  m_childrenRectTransList.clear();
  for (int i = 0; i < transform()->childCount(); ++i)
    if (engine::RectTransform* child = AsRect(transform()->GetChild(i))) m_childrenRectTransList.emplace_back(child);
}

// Moves at most one child per call. In a column layout a growing y means scrolling towards later
// items; otherwise a shrinking x does. m_startPos follows here only when the move method returns
// true; at either end of the list that method sets it itself.
void UGUIWrapContent::UpdateChildren(engine::Vector2) {
  if (!m_hasInit || !m_gridLayoutGroup.get() || !m_scrollRect.get()) return;
  if (transform()->childCount() < m_realChildObjCnt || m_childrenRectTransList.empty()) return;
  engine::Vector2 current = m_rectTrans->anchoredPosition();
  bool moved;
  if (columns())
    moved = current.y > m_startPos.y ? OnMoveUp() : OnMoveDown();
  else
    moved = current.x < m_startPos.x ? OnMoveLeft() : OnMoveRight();
  if (moved) m_startPos = current;
}

float UGUIWrapContent::WorldY(engine::RectTransform* child, float localOffset) const {
  engine::Vector2 p = child->anchoredPosition();
  return transform()->TransformPoint(engine::Vector3(p.x, p.y + localOffset, 0)).y;
}

float UGUIWrapContent::WorldX(engine::RectTransform* child, float localOffset) const {
  engine::Vector2 p = child->anchoredPosition();
  return transform()->TransformPoint(engine::Vector3(p.x + localOffset, p.y, 0)).x;
}

bool UGUIWrapContent::OnMoveUp() {
  if (m_realIndex >= m_dataChildCnt - 1) {
    m_startPos = m_rectTrans->anchoredPosition();
    return false;
  }
  engine::RectTransform* first = m_childrenRectTransList.front().get();
  engine::RectTransform* last = m_childrenRectTransList.back().get();
  if (!first || !last) return false;
  const engine::Vector2 cell = m_gridLayoutGroup->cellSize(), spacing = m_gridLayoutGroup->spacing();
  // With pivots at the top edge, this holds once the first child's lower edge has reached or
  // passed the view's top.
  if (m_scrollRect->transform()->position().y <= WorldY(first, -cell.y)) {
    first->SetAsLastSibling();
    // One step below the last child: last at -900, cell 100 and spacing 10 give -1010.
    first->set_anchoredPosition({first->anchoredPosition().x, last->anchoredPosition().y - cell.y - spacing.y});
    ++m_realIndex;
    if (m_realIndex > m_dataChildCnt - 1)
      first->gameObject()->SetActive(false);
    else
      UpdateChildrenCallback(m_realIndex, first);
    engine::Vector2 size = m_rectTrans->sizeDelta();
    // The content grows by the step just used, which opens room to scroll on; OnMoveDown takes the
    // same amount off again.
    m_rectTrans->set_sizeDelta({size.x, size.y + cell.y + spacing.y});
    // The next move reads front and back from this list, so it must follow the new order.
    RebuildList();
  }
  return true;
}

bool UGUIWrapContent::OnMoveDown() {
  const int count = static_cast<int>(m_childrenRectTransList.size());
  // The first child shows item 0: with 8 children, m_realIndex is 7.
  if (count >= m_realIndex + 1) {
    m_startPos = m_rectTrans->anchoredPosition();
    return false;
  }
  engine::RectTransform* first = m_childrenRectTransList.front().get();
  engine::RectTransform* last = m_childrenRectTransList.back().get();
  auto* view = dynamic_cast<engine::RectTransform*>(m_scrollRect->transform());
  if (!first || !last || !view) return false;
  const engine::Vector2 cell = m_gridLayoutGroup->cellSize(), spacing = m_gridLayoutGroup->spacing();
  // One spacing below the view's lower edge, for a pivot at the top. The last child moves only
  // when its top is more than a cell below this point.
  float probe = view->TransformPoint(engine::Vector3(0, -view->rect().height - spacing.y, 0)).y;
  if (probe > WorldY(last, cell.y)) {
    last->SetAsFirstSibling();
    last->set_anchoredPosition({last->anchoredPosition().x, first->anchoredPosition().y + cell.y + spacing.y});
    last->gameObject()->SetActive(true);
    // Must come before the decrement: with 8 children and m_realIndex 12 the first shows 5, so the
    // new first gets 12 - 8 = 4.
    UpdateChildrenCallback(m_realIndex - count, last);
    --m_realIndex;
    engine::Vector2 size = m_rectTrans->sizeDelta();
    m_rectTrans->set_sizeDelta({size.x, size.y - cell.y - spacing.y});
    RebuildList();
  }
  return true;
}

// Horizontal counterpart of OnMoveUp: the first child goes to the right end and takes the next
// item.
bool UGUIWrapContent::OnMoveLeft() {
  if (m_realIndex >= m_dataChildCnt - 1) {
    m_startPos = m_rectTrans->anchoredPosition();
    return false;
  }
  engine::RectTransform* first = m_childrenRectTransList.front().get();
  engine::RectTransform* last = m_childrenRectTransList.back().get();
  if (!first || !last) return false;
  const engine::Vector2 cell = m_gridLayoutGroup->cellSize(), spacing = m_gridLayoutGroup->spacing();
  if (m_scrollRect->transform()->position().x >= WorldX(first, cell.x)) {
    first->SetAsLastSibling();
    first->set_anchoredPosition({last->anchoredPosition().x + cell.x + spacing.x, first->anchoredPosition().y});
    ++m_realIndex;
    if (m_realIndex > m_dataChildCnt - 1)
      first->gameObject()->SetActive(false);
    else
      UpdateChildrenCallback(m_realIndex, first);
    engine::Vector2 size = m_rectTrans->sizeDelta();
    m_rectTrans->set_sizeDelta({size.x + cell.x + spacing.x, size.y});
    RebuildList();
  }
  return true;
}

// Counterpart of OnMoveDown for rows: the last child goes to the left end with the item before the
// first one.
bool UGUIWrapContent::OnMoveRight() {
  const int count = static_cast<int>(m_childrenRectTransList.size());
  if (count >= m_realIndex + 1) {
    m_startPos = m_rectTrans->anchoredPosition();
    return false;
  }
  engine::RectTransform* first = m_childrenRectTransList.front().get();
  engine::RectTransform* last = m_childrenRectTransList.back().get();
  auto* view = dynamic_cast<engine::RectTransform*>(m_scrollRect->transform());
  if (!first || !last || !view) return false;
  const engine::Vector2 cell = m_gridLayoutGroup->cellSize(), spacing = m_gridLayoutGroup->spacing();
  float probe = view->TransformPoint(engine::Vector3(view->rect().width + spacing.x, 0, 0)).x;
  // No extra cell is waited for, unlike OnMoveDown: with left pivots, the child moves as soon as
  // its left edge reaches a point one spacing right of the view.
  if (probe <= WorldX(last, 0)) {
    last->SetAsFirstSibling();
    last->set_anchoredPosition({first->anchoredPosition().x - cell.x - spacing.x, last->anchoredPosition().y});
    last->gameObject()->SetActive(true);
    UpdateChildrenCallback(m_realIndex - count, last);
    --m_realIndex;
    engine::Vector2 size = m_rectTrans->sizeDelta();
    m_rectTrans->set_sizeDelta({size.x - cell.x - spacing.x, size.y});
    RebuildList();
  }
  return true;
}
