#include "framework/core/disk_full.h"

#include <cerrno>
#include <system_error>

namespace framework {

bool IsDiskFullError(const std::exception& error) {
  const auto* system = dynamic_cast<const std::system_error*>(&error);
  if (!system) return false;
  const std::error_code& code = system->code();
  return code == std::errc::no_space_on_device ||
         (code.category() == std::generic_category() && code.value() == ENOSPC) ||
         (code.category() == std::system_category() && code.value() == ENOSPC);
}

}  // namespace framework
