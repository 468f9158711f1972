#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/time/stopwatch.h"

namespace framework {

// Size texts, digests, pooled stopwatches and profiling no-ops of the toolbox.
class GameToolsText {
 public:
  // "1023.00 Byte", "1.50 Kb", "1.00 Mb", "1.00 Gb".
  static std::string CountSize(double Size);
  // 32 lowercase hex digits; throws std::runtime_error("md5file() fail, error:" ...).
  static std::string Md5file(const std::string& file);
  // Of the UTF-8 bytes; throws std::runtime_error("md5String() fail, error:" ...).
  static std::string Md5String(const std::string& str);

  static std::unique_ptr<engine::Stopwatch> GetStopWatch();
  static void RecyclStopWatch(std::unique_ptr<engine::Stopwatch> sw);
  static bool TimeJudge(const engine::Stopwatch& sw, int64_t timems);

  static void GC();
  static bool IsEditor() { return false; }
  static void BeginSample(const std::string&) {}
  static void EndSample() {}
};

}  // namespace framework
