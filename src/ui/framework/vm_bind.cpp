/*
 * Lists the screen-manager classes by asking GameTools for the types assignable to IViewManager.
 */
#include "ui/framework/vm_bind.h"

#include "framework/tasks/game_tools.h"
#include "ui/framework/i_view_manager.h"

namespace H_UIFramework {

std::vector<const engine::TypeInfo*> VMBind::GetManagerList() {
  return GameTools::GetAssignableType<IViewManager>(GameTools::ass());
}

}  // namespace H_UIFramework
