#pragma once
#include <string>
#include <utility>

#include "framework/core/type_name.h"
#include "framework/core/world_local.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view_base.h"
#include "ui/framework/view_mbase_core.h"

namespace H_UIFramework {

// Base of every screen manager: T is the manager itself, Tview its view class.
//   class UI_ShopManager : public ViewMBase<UI_ShopManager, UI_ShopView> {
//     ENGINE_OBJECT(UI_ShopManager, ViewMBase)   // the base's injected name: no comma needed
//     UI_ShopManager() { Install("UI/UI_Shop/UI_Shop", "UI_Shop"); }
//     void OpenView(uint32_t id, int param) override { ViewMBase::OpenView(id, param); if (auto* v
//     = View()) v->CallShowView(param); } void HideView(uint32_t id, bool release) override { auto*
//     v = View(); ViewMBase::HideView(id, release); if (v) v->CallHideView(); }
//   };
//   ENGINE_REGISTER(UI_ShopManager);   // in the .cpp: UIManager::Init_UI finds it
template <class T, class Tview>
class ViewMBase : public ViewMBaseCore {
  ENGINE_OBJECT(ViewMBase, H_UIFramework::ViewMBaseCore)

  // The manager of this world, set by Init.
  static T* Instance() { return framework::WorldLocal<InstanceSlot>().m_Instance.get(); }
  Tview* View() const { return static_cast<Tview*>(m_View.get()); }

  // Called once after each creation and initialisation.
  H_Action<Tview*> creatFinishCallBack;

 protected:
  void RegisterInstance() override {
    framework::WorldLocal<InstanceSlot>().m_Instance = static_cast<T*>(this);
  }
  engine::Routine CreatView(uint32_t id, std::string resourcesPath,
                            H_Action<ViewBase*> onView) override {
    H_Action<Tview*> typed;
    if (onView) typed = [onView](Tview* view) { onView(view); };
    return UIManager::CreatViewAsync<Tview>(id, std::move(resourcesPath), std::move(typed));
  }
  void CallCreatFinish(ViewBase* view) override {
    if (creatFinishCallBack) creatFinishCallBack(static_cast<Tview*>(view));
  }
  std::string ViewClassName() const override { return framework::FullTypeName<Tview>(); }

 private:
  struct InstanceSlot {
    engine::Ref<T> m_Instance;
  };
};

}  // namespace H_UIFramework
