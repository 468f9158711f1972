#pragma once
#include "engine/scene/behaviour.h"

// The tracking-consent step of another platform. This build never asks, so nothing sets its
// values; the boot's consent wait (which nothing starts) reads them.
class IOSATT : public engine::Behaviour {
  ENGINE_OBJECT(IOSATT, engine::Behaviour)

 public:
  static bool inited();
  static int curStatus();
};
