/*
 * Reduces an exception to a result code and tells whether it means a full disk. IsDiskFullError
 * goes through ResultCodeOf, so no space left and a used-up quota both count.
 */
#include "framework/net/disk_result_code.h"

#include <cerrno>
#include <system_error>

namespace framework::net {

int ResultCodeOf(const std::exception& error) {
  const auto* system = dynamic_cast<const std::system_error*>(&error);
  // std::filesystem::filesystem_error derives from std::system_error, so failed renames are
  // recognised here too.
  if (!system) return kHrFail;
  const std::error_code& code = system->code();
  if (code == std::errc::no_space_on_device)
    return kHrErrorDiskFull;  // any category that maps to it
  // Only codes that are errno values: another category's numbers mean something else.
  if (code.category() != std::generic_category() && code.category() != std::system_category())
    return kHrFail;
  switch (code.value()) {
    case ENOSPC:
      return kHrErrorDiskFull;
    // std::errc has no name for this error, hence the comparison by errno number.
    case EDQUOT:
      return kHrErrorHandleDiskFull;
    default:
      return kHrFail;
  }
}

bool IsDiskFullCode(int resultCode) {
  return resultCode == kHrErrorDiskFull || resultCode == kHrErrorHandleDiskFull;
}

bool IsDiskFullError(const std::exception_ptr& error) {
  if (!error) return false;
  // An exception_ptr shows its type only when rethrown.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return IsDiskFullCode(ResultCodeOf(e));
  } catch (...) {
    return false;
  }
}

}  // namespace framework::net
