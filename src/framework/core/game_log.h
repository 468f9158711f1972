#pragma once
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "framework/core/composite_format.h"

namespace ZelkGameLibs {

enum class EDebugLevel : int32_t { Debug = 1, Info = 2, Warn = 3, Error = 4, Exception = 5 };

// The levelled logger of the ads and SDK side: a message prints while `DebugLevel` is not above
// its level. The threshold starts at 0 (every level prints) in each world. Format errors reach
// the caller, as every caller passes a fixed format.
class GameLog {
 public:
  static EDebugLevel DebugLevel();
  static void set_DebugLevel(EDebugLevel level);

  static void Debug(std::string_view message) { Print(EDebugLevel::Debug, message); }
  static void Info(std::string_view message) { Print(EDebugLevel::Info, message); }
  static void Warn(std::string_view message) { Print(EDebugLevel::Warn, message); }
  static void Error(std::string_view message) { Print(EDebugLevel::Error, message); }
  static void Exception(const std::exception&) {}

  template <class... A>
  static void Debug(std::string_view message, const A&... args) {
    PrintFormat(EDebugLevel::Debug, message, args...);
  }
  template <class... A>
  static void Info(std::string_view message, const A&... args) {
    PrintFormat(EDebugLevel::Info, message, args...);
  }
  template <class... A>
  static void Warn(std::string_view message, const A&... args) {
    PrintFormat(EDebugLevel::Warn, message, args...);
  }
  template <class... A>
  static void Error(std::string_view message, const A&... args) {
    PrintFormat(EDebugLevel::Error, message, args...);
  }

 private:
  static bool Admits(EDebugLevel level) {
    return static_cast<int32_t>(DebugLevel()) <= static_cast<int32_t>(level);
  }
  static void Print(EDebugLevel level, std::string_view message);
  template <class... A>
  static void PrintFormat(EDebugLevel level, std::string_view format, const A&... args) {
    if (!Admits(level)) return;  // formats only what prints
    Print(level, framework::Format(format, args...));
  }
};

}  // namespace ZelkGameLibs
