#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/bus/view_mediator.h"

namespace H_UIFramework {

class ViewBase;

// The bus mediator of one screen view (its mediator id is the view id): hands every
// notification to the view's handlers of the same kind.
class CommonViewMediator : public MVC::Entrance::ViewMediator {
 public:
  CommonViewMediator(ViewBase* view, uint32_t id);

  // The view's handled ids; kept from the first answer, as a view binds once per creation,
  // so that the bus can still unhook a mediator whose view is gone.
  std::vector<uint32_t> ListReferNotification() override;
  void HandleNotification(
      const std::shared_ptr<MVC::Interfaces::INotification>& notification) override;
  void HandleNotification(uint32_t id) override;
  void HandleNotification(uint32_t id, int value) override;
  void HandleNotification(uint32_t id, float value) override;
  void HandleNotification(uint32_t id, const std::string& value) override;

  ViewBase* view() const { return m_View.get(); }

  engine::Ref<ViewBase> m_View;

 private:
  std::shared_ptr<const std::vector<uint32_t>> interests_;
};

}  // namespace H_UIFramework
