/*
 * Passes notifications from the bus on to one view, overload by overload, and reports which ids
 * that view wants. The view is looked up through its reference on every call, so a notification
 * that arrives after the view is gone is dropped.
 */
#include "ui/framework/common_view_mediator.h"

#include "ui/framework/view_base.h"

namespace H_UIFramework {

CommonViewMediator::CommonViewMediator(ViewBase* view, uint32_t id)
    : ViewMediator(id), m_View(view) {}

std::vector<uint32_t> CommonViewMediator::ListReferNotification() {
  if (!interests_) {
    // With no view the empty answer is not stored, so a later call asks again.
    ViewBase* view = m_View.get();
    if (!view) return {};
    interests_ = std::make_shared<const std::vector<uint32_t>>(view->ReflectionNotification());
  }
  return *interests_;
}

void CommonViewMediator::HandleNotification(
    const std::shared_ptr<MVC::Interfaces::INotification>& notification) {
  if (ViewBase* view = m_View.get()) view->NotificationHandle(notification);
}
void CommonViewMediator::HandleNotification(uint32_t id) {
  if (ViewBase* view = m_View.get()) view->NotificationHandle(id);
}
void CommonViewMediator::HandleNotification(uint32_t id, int value) {
  if (ViewBase* view = m_View.get()) view->NotificationHandle(id, value);
}
void CommonViewMediator::HandleNotification(uint32_t id, float value) {
  if (ViewBase* view = m_View.get()) view->NotificationHandle(id, value);
}
void CommonViewMediator::HandleNotification(uint32_t id, const std::string& value) {
  if (ViewBase* view = m_View.get()) view->NotificationHandle(id, value);
}

}  // namespace H_UIFramework
