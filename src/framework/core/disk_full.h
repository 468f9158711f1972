#pragma once
#include <exception>

namespace framework {

// True for an error that says the disk (or the file's volume) is full.
bool IsDiskFullError(const std::exception& error);

}  // namespace framework
