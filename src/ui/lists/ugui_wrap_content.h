#pragma once
#include <map>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/layout/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/scroll_rect.h"

using UpdateChildrenCallbackDelegate = engine::Delegate<void(int, engine::Transform*)>;

// Lets a grid content inside a scroll view show many items with a fixed set of children: the
// child that leaves the view moves to the other end and is redrawn with its new index.
class UGUIWrapContent : public engine::Behaviour {
  ENGINE_OBJECT(UGUIWrapContent, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  void SetAmount(int count);
  void UpdateChildrenCallback(int index, engine::Transform* trans);
  void ScrollCallback(engine::Vector2 data) { UpdateChildren(data); }
  engine::Routine InitChildren();

  engine::Ref<engine::ScrollRect> m_scrollRect;
  UpdateChildrenCallbackDelegate updateChildrenCallback;

  int realChildCount() const { return m_realChildObjCnt; }
  int dataChildCount() const { return m_dataChildCnt; }
  int realIndex() const { return m_realIndex; }

 private:
  void FirstTimeInit();
  void ResetChildrenPos();
  void ReDrawChildren();
  void UpdateChildren(engine::Vector2 data);
  bool OnMoveUp();
  bool OnMoveDown();
  bool OnMoveLeft();
  bool OnMoveRight();
  void RebuildList();
  bool columns() const;
  engine::Vector2 cellStep() const;
  float WorldY(engine::RectTransform* child, float localOffset) const;
  float WorldX(engine::RectTransform* child, float localOffset) const;

  bool m_hasInit = false;
  int m_realChildObjCnt = 0;
  int m_dataChildCnt = 0;
  engine::Ref<engine::RectTransform> m_rectTrans;
  engine::Ref<engine::GridLayoutGroup> m_gridLayoutGroup;
  std::vector<engine::Ref<engine::RectTransform>> m_childrenRectTransList;
  engine::Vector2 m_startPos;
  int m_realIndex = -1;
  int m_realIndexUp = -1;
  engine::Vector2 m_gridLayoutSize, m_gridLayoutPos;
  std::map<int, engine::Vector2> m_childsAnchoredPos;  // by the child's instance id
  std::map<int, int> m_childsSiblingIndex;
};
