#pragma once
#include <string>

// The committed test data folder (tests/data). Kept out of the compile flags of every test so a
// checkout's absolute path reaches one object file only.
std::string TestDataPath(const std::string& relative);
