#pragma once
#include <string>

// The platform side of the SDK layer: the device's country and the app-open wait time.
class IPlatformCall {
 public:
  virtual ~IPlatformCall() = default;
  virtual void SetOpenAdWaitTime(int seconds) = 0;
  virtual std::string GetCountryCode() = 0;
};

// Android: the country of the device's default locale ("" when the locale has none).
class PlatformCallAND : public IPlatformCall {
 public:
  void SetOpenAdWaitTime(int) override {}
  std::string GetCountryCode() override;
};

class PlatformCalliOS : public IPlatformCall {
 public:
  void SetOpenAdWaitTime(int) override {}
  std::string GetCountryCode() override { return ""; }
};

class PlatformCallEditor : public IPlatformCall {
 public:
  void SetOpenAdWaitTime(int) override {}
  std::string GetCountryCode() override { return "Error"; }
};
