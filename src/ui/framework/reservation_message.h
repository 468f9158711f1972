#pragma once
#include <cstdint>

namespace H_UIFramework {

// Message ids reserved by the framework.
struct ReservationMessage {
  static constexpr uint32_t InitUIMoudel = 1;
  static constexpr uint32_t EnterTestScene = 14;
  static constexpr uint32_t EnterGameLobby = 15;
};

}  // namespace H_UIFramework
