#pragma once
// Templates of the committed content pack that these tests load (assets/Resources/FrameworkTests).

namespace resources_test {

inline constexpr const char* kSample = "FrameworkTests/Sample";      // at (1, 2, 3), Euler (0, 30, 0), scale 2
inline constexpr const char* kPoolItem = "FrameworkTests/PoolItem";  // at (4, 5, 6), Euler (0, 45, 0)
inline constexpr const char* kNotes = "FrameworkTests/Notes";        // a text asset
inline constexpr const char* kNested = "FrameworkTests/Resources/Nested";
inline constexpr const char* kMissing = "FrameworkTests/Missing";

}  // namespace resources_test
