/*
 * Joins a relative path to the folder named by MR_TEST_DATA.
 */
#include "support/test_data_path.h"

std::string TestDataPath(const std::string& relative) {
  return std::string(MR_TEST_DATA) + "/" + relative;
}
