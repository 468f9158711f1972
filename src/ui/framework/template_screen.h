/*
 * Pairs a manager with its view through the ViewMBase template; the manager's constructor installs
 * the path and name, and its overrides pass opening and hiding on to the view.
 */
#pragma once
#include <cstdint>

#include "ui/framework/view_mbase.h"

namespace H_UIFramework {

// Needed because the manager names this type as a template argument before its definition.
class _Template_View;

// The pattern every screen follows; registered like the others, never shown.
class _Template_Manager : public ViewMBase<_Template_Manager, _Template_View> {
  ENGINE_OBJECT(H_UIFramework::_Template_Manager, ViewMBase)

  _Template_Manager() { Install("UI/_Template_/_Template_", "_Template_"); }
  void OpenView(uint32_t viewID, int param) override;
  void HideView(uint32_t viewID, bool isMemoryRelease) override;
};

class _Template_View : public ViewBase {
  ENGINE_OBJECT(H_UIFramework::_Template_View, H_UIFramework::ViewBase)

  engine::Routine Init(IViewManager* managerBase, uint32_t viewID) override;
};

}  // namespace H_UIFramework
