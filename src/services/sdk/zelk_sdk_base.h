#pragma once

// The SDK's per-platform start: nothing to do on any platform yet.
class ZelkSdkBase {
 public:
  virtual ~ZelkSdkBase() = default;
  virtual void Init() {}
  virtual void AddZelkSdkManger() {}
};

class ZelkSdkAndroid : public ZelkSdkBase {
 public:
  ZelkSdkAndroid();
};

class ZelkSdkiOS : public ZelkSdkBase {};
class ZelkSdkEditor : public ZelkSdkBase {};
