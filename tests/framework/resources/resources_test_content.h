#pragma once
// Templates of the tests' content pack that these tests load
// (tests/data/content/Resources/FrameworkTests).
#include "support/content_pack.h"
#include "support/engine_fixture.h"

namespace resources_test {

inline constexpr const char* kSample =
    "FrameworkTests/Sample";  // at (1, 2, 3), Euler (0, 30, 0), scale 2
inline constexpr const char* kPoolItem =
    "FrameworkTests/PoolItem";                                 // at (4, 5, 6), Euler (0, 45, 0)
inline constexpr const char* kNotes = "FrameworkTests/Notes";  // a text asset
inline constexpr const char* kNested = "FrameworkTests/Resources/Nested";
inline constexpr const char* kMissing = "FrameworkTests/Missing";

// A fresh world reading the tests' content pack.
class ResourcesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    testing_support::UseTestContentPack();
  }
};

}  // namespace resources_test
