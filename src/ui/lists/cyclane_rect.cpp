/*
 * Handles a recycling list's setup, its ties to the owner and scrollbars, and the lookups that the
 * cell code relies on. Awake picks a default data source and registers for the owner's open and
 * close events, which switch Active; enabling and disabling attach and detach the scrollbars.
 * GetChild and GetChildCount hide whether cells live in the layout pool's list or directly under
 * the content. Spacing and constraint count are read from the content's layout on first use and
 * then cached.
 */
#include "ui/lists/cyclane_rect.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/layout/horizontal_or_vertical_layout_group.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "framework/core/dbg_manager.h"

ENGINE_REGISTER(CyclaneRect);

void CyclaneRect::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("prefabSource", prefabSource);
  v("totalCount", totalCount);
  v("threshold", threshold);
  v("reverseDirection", reverseDirection);
  v("rubberScale", rubberScale);
  v("nullState", nullState);
  v("m_Content", m_Content);
  v("m_Horizontal", m_Horizontal);
  v("m_Vertical", m_Vertical);
  v("m_MovementType", m_MovementType);
  v("m_Elasticity", m_Elasticity);
  v("m_Inertia", m_Inertia);
  v("m_DecelerationRate", m_DecelerationRate);
  v("m_ScrollSensitivity", m_ScrollSensitivity);
  v("m_Viewport", m_Viewport);
  v("m_HorizontalScrollbar", m_HorizontalScrollbar);
  v("m_VerticalScrollbar", m_VerticalScrollbar);
  v("m_HorizontalScrollbarVisibility", m_HorizontalScrollbarVisibility);
  v("m_VerticalScrollbarVisibility", m_VerticalScrollbarVisibility);
  v("m_HorizontalScrollbarSpacing", m_HorizontalScrollbarSpacing);
  v("m_VerticalScrollbarSpacing", m_VerticalScrollbarSpacing);
  v("m_OnValueChanged", m_OnValueChanged);
  v("MimYAdd", MimYAdd);
  v("MaxYAdd", MaxYAdd);
  v("sameElementSize", sameElementSize);
}

void CyclaneRect::Awake() {
  Behaviour::Awake();
  engine::EnsureRectTransform(gameObject());
  // A source assigned before Awake is kept.
  if (!dataSource) dataSource = CyclaneSendIndexSource::Instance();
  // Cleared before the owner handlers are registered, so an open event that arrives from then on
  // is not overwritten.
  Active = false;
  FindOwner();
  directionSign = wakeDirectionSign();
  CheckGridConstraint();
}

// Without an owner nothing is registered, and Active changes only if something else calls OnOpen.
void CyclaneRect::FindOwner() {
  owner_ = FindListOwner(gameObject());
  if (!owner_) return;
  ownerComponent_ = dynamic_cast<engine::Component*>(owner_);
  openRegID = owner_->RegisterOwnerOpen({this, &CyclaneRect::OnOpen});
  closeRegID = owner_->RegisterOwnerClose({this, &CyclaneRect::OnClose});
}

void CyclaneRect::CheckGridConstraint() {
  engine::RectTransform* c = m_Content.get();
  auto* grid = c ? c->gameObject()->GetComponent<engine::GridLayoutGroup>() : nullptr;
  // A mismatch is only logged; the list goes on working with the grid as it is.
  if (grid && grid->constraint() != requiredConstraint())
    DbgManager::LogError(std::string("[") + GetType().name + "] unsupported GridLayoutGroup constraint " +
                             engine::EnumNameOf(engine::EnumNames<engine::GridConstraint>(), static_cast<int>(grid->constraint())),
                         this);
}

void CyclaneRect::OnEnable() {
  BindScrollbars(true);
  m_HasRebuiltLayout = false;
  hasPrevData_ = false;
  if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) engine::LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void CyclaneRect::OnDisable() {
  BindScrollbars(false);
  m_Dragging = false;
  // Stops the glide, so the list does not carry on with its old speed when it is enabled again.
  m_Velocity = engine::Vector2::zero();
  if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) engine::LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void CyclaneRect::OnDestroy() {
  // owner_ is a plain pointer and cannot tell whether the owner still exists, so the component
  // reference is tested before it is used.
  if (owner_ && ownerComponent_.get()) {
    owner_->UnregisterOwnerOpen(openRegID);
    owner_->UnregisterOwnerClose(closeRegID);
  }
  owner_ = nullptr;
}

void CyclaneRect::OnClose() {
  Active = false;
  StopMovement();
}

void CyclaneRect::BindScrollbars(bool bind) {
  auto rebind = [bind](engine::Scrollbar* s, engine::Delegate<void(float)> d) {
    if (!s) return;
    // Removing first keeps the handler from being attached twice when the list is bound again.
    s->onValueChanged().RemoveListener(d);
    if (bind) s->onValueChanged().AddListener(d);
  };
  rebind(m_HorizontalScrollbar.get(), {this, &CyclaneRect::SetHorizontalNormalizedPosition});
  rebind(m_VerticalScrollbar.get(), {this, &CyclaneRect::SetVerticalNormalizedPosition});
}

void CyclaneRect::Init(std::any _sourceData, bool async, H_Action<> callBack) {
  SourceData = std::move(_sourceData);
  prefabSource.Init(async, callBack);
}

void CyclaneRect::UpdateCount() {
  // An endless list has a negative count and so does not show the empty state.
  if (engine::GameObject* empty = nullState.get()) empty->SetActive(totalCount == 0);
}

engine::Transform* CyclaneRect::GetChild(int index) const {
  if (index < 0) return nullptr;
  if (SimpleVerticalLayoutAndPool* layout = LayoutAndPool()) {
    // Positions here follow the pool's active list, not the order of children under the content.
    if (index >= static_cast<int>(layout->activeChildList.size())) return nullptr;
    return layout->activeChildList[index]->InstanceTransform.get();
  }
  engine::RectTransform* c = m_Content.get();
  return c && index < c->childCount() ? c->GetChild(index) : nullptr;
}

int CyclaneRect::GetChildCount() const {
  if (SimpleVerticalLayoutAndPool* layout = LayoutAndPool()) return static_cast<int>(layout->activeChildList.size());
  engine::RectTransform* c = m_Content.get();
  return c ? c->childCount() : 0;
}

float CyclaneRect::contentSpacing() {
  if (m_ContentSpacing >= 0) return m_ContentSpacing;
  // Set before the lookup so that content without a layout, or no content, caches 0 instead of
  // searching again. Later changes to the layout's spacing are not picked up.
  m_ContentSpacing = 0;
  if (engine::RectTransform* c = m_Content.get()) {
    if (auto* linear = c->gameObject()->GetComponent<engine::HorizontalOrVerticalLayoutGroup>())
      m_ContentSpacing = linear->spacing();
    m_GridLayout = c->gameObject()->GetComponent<engine::GridLayoutGroup>();
    // GetDimension may flip the sign: a horizontal list turns a grid spacing of 8 into -8, and the
    // absolute value restores 8.
    if (engine::GridLayoutGroup* grid = m_GridLayout.get())
      m_ContentSpacing = std::fabs(GetDimension(grid->spacing()));
  }
  return m_ContentSpacing;
}

// The number of cells in one row across the scroll direction, at least 1 because callers divide by
// it. Once the grid is found, a fixed constraint is read afresh on each call, so changing it at
// run time takes effect.
int CyclaneRect::contentConstraintCount() {
  if (m_ContentConstraintCount >= 1) {
    engine::GridLayoutGroup* grid = layoutGourp.get();
    if (grid && grid->constraint() != engine::GridConstraint::Flexible) return std::max(grid->constraintCount(), 1);
    return m_ContentConstraintCount;
  }
  m_ContentConstraintCount = 1;
  if (engine::RectTransform* c = m_Content.get()) {
    layoutGourp = c->gameObject()->GetComponent<engine::GridLayoutGroup>();
    if (engine::GridLayoutGroup* grid = layoutGourp.get()) {
      if (grid->constraint() == engine::GridConstraint::Flexible)
        DbgManager::LogWarning("[CyclaneRect] Flexible not supported yet", this);
      m_ContentConstraintCount = std::max(grid->constraintCount(), 1);
    }
  }
  return m_ContentConstraintCount;
}
