/*
 * Adds a view callback to the base manager's open and hide steps, and a view whose Init only waits
 * for the base Init.
 */
#include "ui/framework/template_screen.h"

ENGINE_REGISTER(H_UIFramework::_Template_Manager);
ENGINE_REGISTER(H_UIFramework::_Template_View);

namespace H_UIFramework {

void _Template_Manager::OpenView(uint32_t viewID, int param) {
  ViewMBase::OpenView(viewID, param);
  if (_Template_View* view = View()) view->CallShowView(param);
}

void _Template_Manager::HideView(uint32_t viewID, bool isMemoryRelease) {
  // Read before the base call, so CallHideView goes to the view present when hiding began.
  _Template_View* view = View();
  ViewMBase::HideView(viewID, isMemoryRelease);
  if (view) view->CallHideView();
}

engine::Routine _Template_View::Init(IViewManager* managerBase, uint32_t viewID) {
  engine::Routine base = ViewBase::Init(managerBase, viewID);
  co_await std::move(base);
}

}  // namespace H_UIFramework
