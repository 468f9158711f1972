// Handler binding by notification name and delivery of the view's notifications.
#include <set>

#include "engine/core/log.h"
#include "framework/bus/msg_manager.h"
#include "framework/bus/nhandle_attribute.h"
#include "framework/bus/ui_mvc_event_bind.h"
#include "framework/core/composite_format.h"
#include "ui/framework/view_base.h"

namespace H_UIFramework {
namespace {

// Walks a handler list by index, re-reading its length, so that handlers may add to it.
template <class List, class... A>
void RunHandlers(const std::map<uint32_t, List>& table, uint32_t id, const A&... args) {
  auto it = table.find(id);
  if (it == table.end()) return;
  const List& list = it->second;
  for (size_t i = 0; i < list.size(); ++i) {
    auto handler = list[i];  // a copy: the list may grow while it runs
    if (handler) handler(args...);
  }
}

using NotificationPtr = std::shared_ptr<MVC::Interfaces::INotification>;

// A handler of `obj` for the binding; empty when the binding has none. It does nothing once
// `obj` is gone.
template <class... A>
H_Action<A...> Bind(engine::Object& obj, const NHandleBinding& binding) {
  if (!binding.call) return {};
  engine::Ref<engine::Object> target(&obj);
  auto call = binding.call;
  return H_Action<A...>(&obj, [target, call](A... value) {
    engine::Object* o = target.get();
    if (!o) return;
    if constexpr (sizeof...(A) == 0)
      call(*o, NHandleArgument{});
    else
      call(*o, NHandleArgument{value...});
  });
}

}  // namespace

void ViewBase::BindEditorHandlers() {
  for (UIMVCEventBind* bind : GetComponentsInChildren<UIMVCEventBind>(false)) {
    engine::Ref<UIMVCEventBind> ref(bind);
    for (size_t i = 0; i < bind->mVCEventItems.size(); ++i) {
      const uint32_t id = MsgManager::GetMsg(bind->mVCEventItems[i].key);
      handleNotPDic[id].push_back(H_Action<>(bind, [ref, i] {
        if (UIMVCEventBind* b = ref.get(); b && i < b->mVCEventItems.size())
          b->mVCEventItems[i].handle.Invoke();
      }));
    }
  }
}

void ViewBase::CacheNotificationHandle(engine::Object& obj) {
  // Only the object's own class: a handler table is per declaring class.
  const NHandleTable* table = NHandleRegistry::Find(obj.GetType());
  if (!table) return;
  for (const NHandleBinding& binding : table->bindings()) {
    const uint32_t id = binding.Attribute().Notification;
    if (!binding.call) {
      // A method the table could not make a handler of: an empty entry that delivery skips.
      engine::Log::Error(framework::Format("记录消息处理方法时出错.ID:{0} Method:{1} Error:{2}", id,
                                           binding.notification, "no handler"));
    }
    switch (binding.kind) {
      case NHandleKind::Void:
        handleNotPDic[id].push_back(Bind<>(obj, binding));
        break;
      case NHandleKind::Int:
        handleIntPDic[id].push_back(Bind<int>(obj, binding));
        break;
      case NHandleKind::Float:
        handleFloatPDic[id].push_back(Bind<float>(obj, binding));
        break;
      case NHandleKind::String:
        handleStringPDic[id].push_back(Bind<std::string>(obj, binding));
        break;
      case NHandleKind::Notification:
        handleDic[id].push_back(Bind<const NotificationPtr&>(obj, binding));
        break;
    }
  }
}

std::vector<uint32_t> ViewBase::ReflectionNotification() const {
  std::vector<uint32_t> ids;
  std::set<uint32_t> seen;
  auto add = [&](const auto& table) {
    for (const auto& entry : table)
      if (seen.insert(entry.first).second) ids.push_back(entry.first);
  };
  add(handleDic);
  add(handleNotPDic);
  add(handleIntPDic);
  add(handleFloatPDic);
  add(handleStringPDic);
  return ids;
}

void ViewBase::NotificationHandle(uint32_t id) { RunHandlers(handleNotPDic, id); }

void ViewBase::NotificationHandle(
    const std::shared_ptr<MVC::Interfaces::INotification>& notification) {
  if (!notification) return;
  const uint32_t id = notification->NotifyId();
  RunHandlers(handleDic, id, notification);
  RunHandlers(handleNotPDic, id);
}

void ViewBase::NotificationHandle(uint32_t id, int value) {
  RunHandlers(handleIntPDic, id, value);
  RunHandlers(handleNotPDic, id);
}

void ViewBase::NotificationHandle(uint32_t id, float value) {
  RunHandlers(handleFloatPDic, id, value);
  RunHandlers(handleNotPDic, id);
}

void ViewBase::NotificationHandle(uint32_t id, const std::string& value) {
  RunHandlers(handleStringPDic, id, value);
  RunHandlers(handleNotPDic, id);
}

}  // namespace H_UIFramework
