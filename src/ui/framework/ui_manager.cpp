/*
 * Starts the UI system and holds its per-world state, then serves lookups of screen managers,
 * layer roots and overlay services. Init_UI makes the screen managers, prepares the root, fills
 * the layer table and finally raises OnInit. Lookups by view id or layer key depend on what that
 * start-up and AddVM have stored. Requests to overlays pass through hooks: an overlay subscribes
 * through an accessor, and the matching static method raises the same hook.
 */
#include "ui/framework/ui_manager.h"

#include <stdexcept>

#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "framework/core/dbg_manager.h"
#include "framework/core/extension_class.h"
#include "framework/core/type_name.h"
#include "framework/core/world_local.h"
#include "framework/resources/instance_helper.h"
#include "framework/tasks/game_tools.h"
#include "framework/tasks/guarded_call.h"
#include "ui/framework/view_id.h"
#include "ui/framework/vm_bind.h"

namespace H_UIFramework {
namespace {

struct UIManagerStatics {
  std::unique_ptr<UIManager> instance;
  bool inited = false;
  bool worldSpaceUI = false;
  std::vector<uint32_t> hideList;
  // Maps a view id to its layer key. SetViewLayer fills it; GetViewRoot and CreatViewAsyncTyped
  // read it and fall back to kDefaultLayer when there is no entry.
  std::map<uint32_t, int> viewAndPath;
  // Not a UIHook, because it yields a bool and UIHook::Raise returns nothing.
  H_ActionR<bool, uint32_t> CanShowViewCallBack;
  UIHook<std::string, std::string, float, bool, float> OnPropressUpdate;
  UIHook<MessageBoxParam> ShowMessageCallBack;
  UIHook<> HideMessageCallBack;
  UIHook<std::string> ShowWaitCallBack;
  UIHook<> HideWaitCallBack;
  UIHook<std::string> ShowTipCallBack;
  UIHook<int, std::string, H_Action<>> ShowFadeUIEvent;
  UIHook<> HideFadeUIEvent;
  UIHook<> OnInit;
};
UIManagerStatics& Statics() { return framework::WorldLocal<UIManagerStatics>(); }

}  // namespace

// Creates the manager on first use, so it can be reached before Init_UI has run; its root and
// layer table are then still unfilled.
UIManager& UIManager::Instance() {
  auto& s = Statics();
  if (!s.instance) s.instance = std::make_unique<UIManager>();
  return *s.instance;
}

bool UIManager::inited() { return Statics().inited; }
bool UIManager::worldSpaceUI() { return Statics().worldSpaceUI; }
std::vector<uint32_t>& UIManager::hideList() { return Statics().hideList; }
std::map<uint32_t, int>& UIManager::viewAndPath() { return Statics().viewAndPath; }
H_ActionR<bool, uint32_t>& UIManager::CanShowViewCallBack() {
  return Statics().CanShowViewCallBack;
}
// This and the hook accessors below return references, so a subscription made on the result
// changes the stored hook.
UIHook<std::string, std::string, float, bool, float>& UIManager::OnPropressUpdate() {
  return Statics().OnPropressUpdate;
}
UIHook<MessageBoxParam>& UIManager::ShowMessageCallBack() { return Statics().ShowMessageCallBack; }
UIHook<>& UIManager::HideMessageCallBack() { return Statics().HideMessageCallBack; }
UIHook<std::string>& UIManager::ShowWaitCallBack() { return Statics().ShowWaitCallBack; }
UIHook<>& UIManager::HideWaitCallBack() { return Statics().HideWaitCallBack; }
UIHook<std::string>& UIManager::ShowTipCallBack() { return Statics().ShowTipCallBack; }
UIHook<int, std::string, H_Action<>>& UIManager::ShowFadeUIEvent() {
  return Statics().ShowFadeUIEvent;
}
UIHook<>& UIManager::HideFadeUIEvent() { return Statics().HideFadeUIEvent; }
UIHook<>& UIManager::OnInit() { return Statics().OnInit; }

// ---- start-up and registry ----

engine::Routine UIManager::Init_UI() {
  // Cleared first, so a repeated start also holds back routines that wait on inited().
  Statics().inited = false;
  std::vector<const engine::TypeInfo*> types = VMBind::GetManagerList();
  for (size_t i = 0; i < types.size(); ++i) {
    // A type that cannot be made gives null, already logged, and the loop goes on with the
    // remaining types.
    std::unique_ptr<IViewManager> vm = CreatViewManager(*types[i]);
    if (vm) {
      // Taken before the move empties vm. The pointer stays valid when ownedManagers_ grows, since
      // the vector moves the owning pointers and not the managers.
      IViewManager* made = vm.get();
      Instance().ownedManagers_.push_back(std::move(vm));
      // The first step runs inside the start, so the manager is registered before the next.
      GameTools::StartSliceCoroutine(made->Init());
    }
    // Spreads the work over frames: with 50 types it yields after indexes 0, 24 and 48.
    if (i % kManagersPerFrame == 0) co_await engine::NextFrame{};
  }
  engine::Routine root = InitRoot();
  // The root must be ready before FillRootLayers, which searches below the transforms that
  // InitRoot stores.
  co_await std::move(root);
  FillRootLayers();
  // Set before the raise, so a subscriber that asks inited() gets true. The hook keeps no past
  // raises: subscribing later brings no call for this start.
  Statics().inited = true;
  OnInit().Raise();
}

// Prefers a root already in the scene and instantiates the resource only if none is found. It has
// no co_await, so once started it runs through without giving up a frame.
engine::Routine UIManager::InitRoot() {
  UIManager& self = Instance();
  engine::GameObject* root = engine::GameObject::Find(kRootName);
  if (!root) root = InstanceHelper::InstantiateGameObjSync(kRootPath, true);
  if (!root) {
    DbgManager::LogErrorFormat("无法获取{0}资源", kRootPath);
    co_return;
  }
  engine::Transform* uiRoot = root->transform()->Find("UI_Root");
  engine::Transform* uiRootO = root->transform()->Find("UI_Root_O");
  self.m_UIRoot = uiRoot;
  // Without UI_Root_O both fields name the same transform, so keys 100 to 109 lead to the same
  // layers as 0 to 9.
  self.m_UIRootO = uiRootO ? uiRootO : uiRoot;
  root->transform()->set_position(engine::Vector3::zero());
  engine::Canvas* canvas = uiRoot ? uiRoot->gameObject()->GetComponent<engine::Canvas>() : nullptr;
  self.m_Canvas = canvas;
  // FitToLayer picks its anchors by this flag; a missing canvas counts as not world space.
  Statics().worldSpaceUI = canvas && canvas->renderMode() == engine::RenderMode::WorldSpace;
  engine::Object::DontDestroyOnLoad(root);
  if (!uiRoot) DbgManager::LogError(std::string(kRootName) + " has no child UI_Root");
  co_return;
}

// Builds the table GetRoot reads. For k = 3 the path is "SafeArea/Layer 3", stored under key 3 for
// the main root and 103 for the second. A missing layer is logged and gets no entry, so GetRoot
// throws for its key.
void UIManager::FillRootLayers() {
  UIManager& self = Instance();
  auto fill = [&self](engine::Transform* under, int firstKey) {
    if (!under) return;
    for (int k = 0; k <= 9; ++k) {
      std::string path = "SafeArea/Layer " + std::to_string(k);
      if (engine::Transform* layer = under->Find(path))
        ExtensionClass::TryAddEx(self.rootLayer, firstKey + k,
                                 engine::Ref<engine::Transform>(layer));
      else
        DbgManager::LogError("UI root has no layer object " + under->gameObject()->name() + "/" +
                             path);
    }
  };
  fill(self.m_UIRoot.get(), 0);
  fill(self.m_UIRootO.get(), 100);
}

// The throw inside the try sends a null result down the same logging path as an exception from the
// constructor.
std::unique_ptr<IViewManager> UIManager::CreatViewManager(const engine::TypeInfo& type) {
  std::unique_ptr<engine::Object> made;
  try {
    made = GameTools::ass().CreateInstance(type.name);
    if (!made)
      throw std::runtime_error("the class cannot be made with a parameterless constructor");
  } catch (...) {
    DbgManager::LogError("无法获取类型实例:" + framework::DottedTypeName(type.name) +
                         "\nError:" + framework::ExceptionText(std::current_exception()));
    return nullptr;
  }
  // made keeps ownership during the cast, so an object of the wrong type is destroyed on return.
  auto* vm = dynamic_cast<IViewManager*>(made.get());
  if (!vm) {
    DbgManager::LogErrorFormat("创建IViewManger实例失败,类型{0}没有实现接口IViewManager",
                               framework::DottedTypeName(type.name));
    return nullptr;
  }
  // Ownership moves from the Object pointer to the IViewManager pointer; without the release both
  // would delete the object.
  made.release();
  return std::unique_ptr<IViewManager>(vm);
}

// Stores a plain pointer without taking ownership, so the manager must outlive its entry.
void UIManager::AddVM(uint32_t viewID, IViewManager* vm) {
  ExtensionClass::TryAddEx(Instance().managerDic, viewID, vm);
}

// An entry holding null counts as unregistered. On failure vm is set to null, so the caller is not
// left with an old pointer.
bool UIManager::GetView(uint32_t viewID, IViewManager*& vm) {
  auto it = managerDic.find(viewID);
  if (it == managerDic.end() || !it->second) {
    vm = nullptr;
    DbgManager::LogErrorFormat("尝试根据ID获取UI失败,此UIID仍未注册:{0} ViewName:{1}", viewID,
                               ViewID::GetViewName(viewID));
    return false;
  }
  vm = it->second;
  return true;
}

IViewManager* UIManager::RegisteredManager(uint32_t viewID) {
  IViewManager* vm = nullptr;
  return Instance().GetView(viewID, vm) ? vm : nullptr;
}

// ---- layers and the root ----

void UIManager::SetViewLayer(const std::string& viewName, int layer) {
  // Read when a view is created; a view already placed under a layer is not moved.
  ExtensionClass::TryAddEx(viewAndPath(), ViewID::GetViewID(viewName), layer);
}

// Returns a layer key for GetRoot, not a transform; a name without an entry gives 1.
int UIManager::GetViewRoot(const std::string& viewName) {
  auto& layers = viewAndPath();
  auto it = layers.find(ViewID::GetViewID(viewName));
  return it == layers.end() ? kDefaultLayer : it->second;
}

// Uses find because operator[] would insert an empty layer for an unknown key.
engine::Transform* UIManager::GetRoot(int layer) {
  auto& layers = Instance().rootLayer;
  auto it = layers.find(layer);
  if (it == layers.end())
    throw std::out_of_range("The UI layer key " + std::to_string(layer) + " is not present.");
  return it->second.get();
}

engine::Canvas* UIManager::GetRootCanvas() { return Instance().m_Canvas.get(); }
engine::Transform* UIManager::GetRootRectTransform() { return Instance().m_UIRoot.get(); }
engine::Transform* UIManager::GetRootRectTransformO() { return Instance().m_UIRootO.get(); }

engine::GameObject* UIManager::CreatChildUI(engine::GameObject* template_,
                                            engine::Transform* rectParent) {
  engine::GameObject* clone = InstanceHelper::InstantiateGameObjSync(template_);
  if (!clone) return nullptr;
  clone->transform()->SetParent(rectParent, true);
  // Set after parenting, so the scale of one is relative to the new parent.
  clone->transform()->set_localScale(engine::Vector3::one());
  return clone;
}

// ---- services of the overlays ----

void UIManager::UpdatePropress(const std::string& mainString, const std::string& minorString,
                               float targetPropress, bool isSmooth, float timer) {
  // Subscribers run before this returns; with none, the call does nothing.
  OnPropressUpdate().Raise(mainString, minorString, targetPropress, isSmooth, timer);
}
void UIManager::ShowMessageBox(const MessageBoxParam& param) { ShowMessageCallBack().Raise(param); }
void UIManager::HideMessageBox() { HideMessageCallBack().Raise(); }
void UIManager::ShowWaitPanel(const std::string& text) { ShowWaitCallBack().Raise(text); }
void UIManager::HideWaitPanel() { HideWaitCallBack().Raise(); }
void UIManager::ShowTips(const std::string& text) { ShowTipCallBack().Raise(text); }
// Raise passes the finish callback on to each subscriber. With no subscriber it is not called.
void UIManager::ShowFadeUI(int fadeType, const std::string& fadeString, H_Action<> finishCallBack) {
  ShowFadeUIEvent().Raise(fadeType, fadeString, std::move(finishCallBack));
}
void UIManager::HideFadeUI() { HideFadeUIEvent().Raise(); }

}  // namespace H_UIFramework
