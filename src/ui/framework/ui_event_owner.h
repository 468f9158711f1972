#pragma once
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "framework/core/h_action.h"

class UIWidgetBase;
namespace H_UIFramework {
class ChildPanelBase;
class ViewBase;
}  // namespace H_UIFramework

// Whose open and close a helper component below a screen follows: the nearest widget on its
// object or above, else the nearest panel, else the nearest view.
struct UIEventOwner {
  engine::Ref<UIWidgetBase> widgetBase;
  engine::Ref<H_UIFramework::ChildPanelBase> panelBase;
  engine::Ref<H_UIFramework::ViewBase> viewBase;

  static UIEventOwner Find(const engine::Component& from);
  bool empty() const { return !widgetBase && !panelBase && !viewBase; }
  // A widget's active and deactivate tables; a panel's or view's open and close tables.
  void Register(H_Action<> onOpen, H_Action<> onClose, int& openRegID, int& closeRegID) const;
  void Unregister(int openRegID, int closeRegID) const;
};
