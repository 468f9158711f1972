#pragma once
#include <string>

#include "framework/core/h_action.h"

// One named repeating call: first after `delayTime`, then every `repeatRate` until its count.
struct RepeatingItem {
  std::string name;
  bool start = false;
  float delayTime = 0;
  float currentTime = 0;
  float repeatRate = 0;
  int currentConut = 0;
  int repeatCount = 0;
  H_Action<> method;

  RepeatingItem() = default;
  RepeatingItem(std::string name_, H_Action<> method_, float delayTime_, float repeatRate_, int repeatCount_)
      : name(std::move(name_)),
        delayTime(delayTime_),
        repeatRate(repeatRate_),
        repeatCount(repeatCount_),
        method(std::move(method_)) {}
};
