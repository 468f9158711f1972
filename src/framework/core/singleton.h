#pragma once

namespace ZelkGameLibs {

// The plain singleton: made on first use with its parameterless constructor; no lock.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    static T ms_instance;  // made on first access
    return ms_instance;
  }
};

}  // namespace ZelkGameLibs
