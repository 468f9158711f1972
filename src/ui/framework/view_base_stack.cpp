// The view's stack of child panels.
#include <exception>

#include "framework/core/dbg_manager.h"
#include "framework/tasks/guarded_call.h"
#include "ui/framework/child_panel_base.h"
#include "ui/framework/view_base.h"

namespace H_UIFramework {

// Looking can shorten the stack. With A in the stack, B destroyed and C no longer InStack on top,
// C and B are removed without OnPopStack and A is returned.
ChildPanelBase* ViewBase::Peek() {
  try {
    // Entries of destroyed panels, or of panels hidden while covered, are dropped.
    while (!panelStack.empty()) {
      ChildPanelBase* top = panelStack.back().get();
      if (top && top->InStack) return top;
      panelStack.pop_back();
    }
    return nullptr;
  } catch (...) {
    DbgManager::Log("Peek失败,错误代码:" + framework::ExceptionText(std::current_exception()));
    return nullptr;
  }
}

bool ViewBase::Push(ChildPanelBase* newPanel) {
  try {
    // Caught below, so the caller sees a log entry and false, not an exception.
    if (!engine::IsAlive(newPanel)) throw std::invalid_argument("the panel to push is missing");
    // The old top is covered before the new entry goes in, while Peek can still find it.
    if (ChildPanelBase* top = Peek()) top->OnStackCover();
    panelStack.emplace_back(newPanel);
    newPanel->OnStackTop();
    return true;
  } catch (...) {
    DbgManager::Log(framework::ExceptionText(std::current_exception()));
    return false;
  }
}

ChildPanelBase* ViewBase::Pop() {
  try {
    if (panelStack.empty()) return nullptr;
    // A handle, so that a panel destroyed during OnPopStack is returned as null and not as a
    // dangling pointer.
    engine::Ref<ChildPanelBase> removed = panelStack.back();
    panelStack.pop_back();
    if (ChildPanelBase* p = removed.get()) p->OnPopStack();
    if (ChildPanelBase* top = Peek()) top->OnStackTop();
    return removed.get();
  } catch (...) {
    DbgManager::Log("Pop失败,错误代码:" + framework::ExceptionText(std::current_exception()));
    return nullptr;
  }
}

}  // namespace H_UIFramework
