#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/composite_format.h"
#include "framework/core/text_conversion.h"

namespace engine {
class Object;
}

// The logger of the UI framework, the loaders and the routine host. Every call prints (no
// threshold) and none lets an exception out: a failure to format or print is dropped.
class DbgManager {
 public:
  enum class LogLevel : uint8_t { None = 0, Exception = 1, Error = 2, Warning = 3, Info = 4 };

  template <class T>
  static void Log(const T& s, const engine::Object* sender = nullptr) {
    Guarded([&] { LogLevelFormat(LogLevel::Info, framework::ToText(s), sender); });
  }
  template <class... A>
  static void LogFormat(std::string_view format, const A&... arg) {
    Guarded([&] { LogLevelFormat(LogLevel::Info, framework::Format(format, arg...), nullptr); });
  }
  template <class T>
  static void LogWarning(const T& s, const engine::Object* sender = nullptr) {
    Guarded([&] { LogLevelFormat(LogLevel::Warning, framework::ToText(s), sender); });
  }
  template <class T>
  static void LogError(const T& s, const engine::Object* sender = nullptr) {
    Guarded([&] { LogLevelFormat(LogLevel::Error, framework::ToText(s), sender); });
  }
  template <class... A>
  static void LogErrorFormat(std::string_view format, const A&... arg) {
    Guarded([&] { LogLevelFormat(LogLevel::Error, framework::Format(format, arg...), nullptr); });
  }
  template <class T>
  static void LE(const T& s, const engine::Object* sender = nullptr) {
    LogError(s, sender);
  }
  template <class... A>
  static void LEF(std::string_view format, const A&... arg) {
    LogErrorFormat(format, arg...);
  }

  // Warning goes to the warning channel, Error to the error channel, every other level to info.
  static void LogLevelFormat(LogLevel level, const std::string& message,
                             const engine::Object* sender = nullptr);

 private:
  template <class F>
  static void Guarded(F&& body) {
    try {
      body();
    } catch (...) {
    }
  }
};
