#pragma once
#include <memory>

#include "framework/core/world_local.h"

// Where game code finds a platform SDK stand-in: an installed implementation, or the recording
// default that keeps what it was sent. Per world, main thread only.
template <class Interface, class Recorder>
class SdkSinkSlot {
 public:
  static Interface& Get() {
    Slot& s = State();
    if (s.installed) return *s.installed;
    return s.recorder;
  }
  static Recorder& Recorded() { return State().recorder; }
  // Null goes back to the recording default.
  static void Install(std::unique_ptr<Interface> sink) { State().installed = std::move(sink); }

 private:
  struct Slot {
    std::unique_ptr<Interface> installed;
    Recorder recorder;
  };
  static Slot& State() { return framework::WorldLocal<Slot>(); }
};
