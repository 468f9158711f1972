#include "framework/core/disk_full.h"

#include <cerrno>
#include <system_error>

namespace framework {

bool IsDiskFullError(const std::exception& error) {
  const auto* system = dynamic_cast<const std::system_error*>(&error);
  if (!system) return false;
  const std::error_code& code = system->code();
  // EDQUOT (the quota is used up) counts as well, as in NetworkTools::IsDiskFull.
  bool errnoCategory = code.category() == std::generic_category() || code.category() == std::system_category();
  return code == std::errc::no_space_on_device || (errnoCategory && (code.value() == ENOSPC || code.value() == EDQUOT));
}

}  // namespace framework
