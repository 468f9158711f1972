/*
 * Defines the core of the recycling lists, with the axis left to subclasses. A caller sets
 * totalCount and a data source and then refills; each new cell comes from prefabSource, is bound
 * by dataSource and joins the content. After that the subclass's UpdateItems compares viewport and
 * content and adds or removes rows at either end. These steps share the item range itemTypeStart
 * to itemTypeEnd, which must match the cells on show, and the content position, which is corrected
 * when rows change in front.
 */
#pragma once
#include <any>
#include <memory>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/event_list.h"
#include "engine/math/bounds.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/events/event_interfaces.h"
#include "engine/ui/layout/grid_layout_group.h"
#include "engine/ui/layout/layout_interfaces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/scrollbar.h"
#include "ui/lists/cyclane_data_source.h"
#include "ui/lists/cyclane_prefab_source.h"
#include "ui/lists/list_owner.h"

enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };
// Pairs each name with its number, so a new value must be added to both lines.
ENGINE_ENUM_NAMES(ScrollbarVisibility, {"Permanent", 0}, {"AutoHide", 1}, {"AutoHideAndExpandViewport", 2});

// A scroll view over a long list that keeps only the cells covering its viewport (plus a
// margin) alive, rebinding pooled cells to items as it scrolls. It scrolls only while the
// widget, panel or view that owns it is open.
class CyclaneRect : public engine::Behaviour,
                    public engine::IInitializePotentialDragHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler,
                    public engine::IScrollHandler,
                    public engine::ILayoutElement {
  ENGINE_OBJECT(CyclaneRect, engine::Behaviour)

  using MovementType = engine::MovementType;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // --- caller operations ---
  void Init(std::any _sourceData, bool async = false, H_Action<> callBack = nullptr);
  // Replaces the value passed along with later bindings; cells already shown keep their old data
  // until they are refreshed or refilled.
  void SetData(std::any sourceData) { SourceData = std::move(sourceData); }
  template <class T>
  void set_objectsToFill(std::vector<T> objects) {
    // The list takes over the vector. It does not set totalCount, so the caller must keep that
    // within the number of elements.
    dataSource = std::make_shared<CyclaneArraySource<T>>(std::move(objects));
  }
  // Goes back to binding by index alone.
  void set_objectsToFill(std::nullptr_t) { dataSource = CyclaneSendIndexSource::Instance(); }
  void ClearCells();
  void RefreshCells();
  // Shows the list from `offset`, reusing shown cells where it can; with `immediately` false the
  // work is spread over several frames.
  void RefillCells(int offset = 0, bool immediately = true);
  // Rebuilds all cells from `offset` but leaves the content where it is scrolled.
  void RefillCells_Current(int offset);
  void RefillCells_New(int offset);
  // Fills backwards so that the item before the last `offset` ones ends at the viewport's far
  // edge.
  void RefillCellsFromEnd(int offset = 0);
  void SrollToCell(int index, float speed);
  // Shows or hides the empty-state object; call it after changing totalCount.
  void UpdateCount();
  void StopMovement() { m_Velocity = engine::Vector2::zero(); }
  engine::Transform* GetChild(int index) const;
  int GetChildCount() const;
  float contentSpacing();
  int contentConstraintCount();
  SimpleVerticalLayoutAndPool* LayoutAndPool() const { return prefabSource.LayoutAndPool.get(); }
  void OnOpen() { Active = true; }
  void OnClose();

  engine::Vector2 normalizedPosition();
  void set_normalizedPosition(engine::Vector2 p);
  float horizontalNormalizedPosition();
  void set_horizontalNormalizedPosition(float v) { SetHorizontalNormalizedPosition(v); }
  float verticalNormalizedPosition();
  void set_verticalNormalizedPosition(float v) { SetVerticalNormalizedPosition(v); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  engine::RectTransform* content() const { return m_Content.get(); }
  engine::RectTransform* viewRect() const;
  engine::Vector2 velocity() const { return m_Velocity; }
  bool dragging() const { return m_Dragging; }
  bool isLoading() const { return loading; }
  const engine::Bounds& contentBounds() const { return m_ContentBounds; }
  const engine::Bounds& viewBounds() const { return m_ViewBounds; }

  // --- handlers ---
  void OnScroll(engine::PointerEventData& e) override;
  void OnInitializePotentialDrag(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;

  // --- layout element: no opinion ---
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return -1; }
  float preferredWidth() const override { return -1; }
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return -1; }
  float preferredHeight() const override { return -1; }
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return -1; }

  // --- template values and state ---
  CyclanePrefabSource prefabSource;
  // A negative count means a list without end, whose item indices may also run below 0.
  int totalCount = 0;
  std::shared_ptr<CyclaneDataSource> dataSource;
  // How far content may overhang the viewport before a row is removed. It grows by itself when a
  // row turns out to be larger.
  float threshold = 100;
  // Makes refills count the offset from the end of the list and build towards the start.
  bool reverseDirection = false;
  float rubberScale = 1;
  // Index of the first item on show.
  int itemTypeStart = 0;
  // One past the last item on show: with items 10 to 14 visible the range is 10 to 15, and equal
  // values mean no cells.
  int itemTypeEnd = 0;
  // Tells refills which axis to reset: y when negative, x otherwise.
  int directionSign = 0;
  engine::Ref<engine::GameObject> nullState;
  int openRegID = 0, closeRegID = 0;
  bool Active = false;
  engine::Ref<engine::RectTransform> m_Content;
  bool m_Horizontal = true, m_Vertical = true;
  MovementType m_MovementType = MovementType::Elastic;
  float m_Elasticity = 0.1f;
  bool m_Inertia = true;
  float m_DecelerationRate = 0.135f;
  float m_ScrollSensitivity = 1;
  engine::Ref<engine::RectTransform> m_Viewport;
  engine::Ref<engine::Scrollbar> m_HorizontalScrollbar, m_VerticalScrollbar;
  ScrollbarVisibility m_HorizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
  ScrollbarVisibility m_VerticalScrollbarVisibility = ScrollbarVisibility::Permanent;
  float m_HorizontalScrollbarSpacing = 0, m_VerticalScrollbarSpacing = 0;
  engine::EventList<engine::Vector2> m_OnValueChanged;
  float MimYAdd = 0, MaxYAdd = 0;
  std::any SourceData;
  // Lets a refill measure a single cell to work out how many fill the viewport, so an offset near
  // the end can be pulled back.
  bool sameElementSize = true;

 protected:
  virtual float GetSize(engine::RectTransform* item) = 0;
  // Projects a vector onto the scroll axis; the sign depends on the subclass, so take the absolute
  // value for a length.
  virtual float GetDimension(engine::Vector2 vector) const = 0;
  // Turns a length into a content shift that makes up for cells added in front.
  virtual engine::Vector2 GetVector(float value) const = 0;
  // Returns true when rows were added or removed.
  virtual bool UpdateItems(const engine::Bounds& viewBounds, const engine::Bounds& contentBounds) = 0;
  // The grid constraint the subclass works with, checked when the list wakes.
  virtual engine::GridConstraint requiredConstraint() const = 0;
  virtual int wakeDirectionSign() const = 0;
  // The size a refill must cover.
  virtual float SizeToFill() const = 0;
  // The content's grid, cached by the spacing computation.
  engine::GridLayoutGroup* gridLayout() const { return m_GridLayout.get(); }
  bool hasNoEnd() const { return totalCount < 0; }
  bool moving() const { return m_Velocity.x != 0 || m_Velocity.y != 0; }

  // Cell creation and deletion; each returns the size of the row added or removed.
  float NewItemAtStart();
  float NewItemAtEnd();
  float DeleteItemAtStart();
  float DeleteItemAtEnd();

  engine::Bounds m_ContentBounds, m_ViewBounds;
  engine::Vector2 m_Velocity;
  bool m_Dragging = false;

 private:
  engine::RectTransform* InstantiateNextItem(int itemIdx);
  // `used` counts the shown cells already rebound in this refill and is advanced for each one
  // taken.
  float GetChildAtEnd(int& used);
  float GetChildAtStart(int& used);
  void MoveToFront(engine::Transform* cell);
  void ReturnCell(engine::Transform* cell);
  // Gives back the cells from this display position to the last one.
  void ReturnCellsFrom(int firstPosition);
  // Shifts the content by `size` along the scroll axis so that the other cells stay in place on
  // screen.
  void Compensate(float size, int sign);
  void ApplyThreshold(float size);
  void ResetScrollAxis();
  bool CanRefill() const;
  void ApplyRefillStart(int offset);
  float FillRows(bool backwards, float sizeToFill);
  engine::Routine RefillRoutine(int offset);
  engine::Routine DeferredCreateAtEnd();
  engine::Routine DeferredCreateAtStart();
  engine::Routine ScrollToCellRoutine(int index, float speed);
  engine::Bounds GetBounds() const;
  engine::Bounds GetBounds4Item(int index) const;

  void UpdateBounds(bool updateItems);
  engine::Vector2 CalculateOffset(engine::Vector2 delta) const;
  void SetContentAnchoredPosition(engine::Vector2 position);
  void SetNormalizedPosition(float value, int axis);
  float NormalizedPositionOnAxis(int axis) const;
  // The size all items would take on an axis, not just the shown cells.
  float TotalSizeOnAxis(int axis) const;
  void UpdateScrollbars(engine::Vector2 offset);
  void UpdateScrollbarVisibility();
  void UpdatePrevData();
  bool ChangedSinceSnapshot() const;
  void BindScrollbars(bool bind);
  bool IsActive() const { return isActiveAndEnabled() && m_Content.get() != nullptr; }
  void FindOwner();
  void CheckGridConstraint();

  // Negative until the spacing has been looked up.
  float m_ContentSpacing = -1;
  engine::Ref<engine::GridLayoutGroup> m_GridLayout;
  // 0 until the grid has been looked up.
  int m_ContentConstraintCount = 0;
  engine::Ref<engine::GridLayoutGroup> layoutGourp;
  IListOwner* owner_ = nullptr;
  engine::Ref<engine::Component> ownerComponent_;
  engine::Vector2 m_PointerStartLocalCursor, m_ContentStartPosition, m_PrevPosition;
  engine::Bounds m_PrevContentBounds, m_PrevViewBounds;
  bool m_HasRebuiltLayout = false;
  bool hasPrevData_ = false;
  engine::Coroutine loadingHandle;
  // Size of the row that the last deferred step built; it is a member because the routine hands
  // back no value.
  float currentSize = 0;
  // True while a refill spread over frames is running.
  bool loading = false;
  // True while a deferred step is building a row.
  bool loadItemIng = false;
  engine::Vector2 commonV2_0;
};
