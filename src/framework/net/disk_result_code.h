#pragma once
#include <exception>

namespace framework::net {

// Result codes of a failed file operation, in the numbering the game's error reports use.
inline constexpr int kHrErrorHandleDiskFull = static_cast<int>(0x80070027u);  // the disk is full
inline constexpr int kHrErrorDiskFull = static_cast<int>(0x80070070u);        // not enough space
inline constexpr int kHrFail = static_cast<int>(0x80004005u);                 // anything else

// ENOSPC (no space left on the device) is "not enough space"; EDQUOT (the user's quota is
// used up) is "the disk is full". Errors that carry no system error code give kHrFail.
int ResultCodeOf(const std::exception& error);

bool IsDiskFullCode(int resultCode);
bool IsDiskFullError(const std::exception_ptr& error);

}  // namespace framework::net
