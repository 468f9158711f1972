#pragma once
#include <string>

#include "engine/core/fields.h"

// A named bend preset: the up-down and left-right bend sizes and offsets the curved world
// eases to over `changeTime` seconds. Its name is also the global event key that starts it.
struct CurveWorldGroup {
  std::string GroupName;
  float changeTime = 2.0f;
  bool openUpDown = false;
  float TargetUpDown = 0;
  float TargetUpDownOffset = 0;
  bool openLeftRight = false;
  float TargetLeftRight = 0;
  float TargetLeftRightOffset = 0;

  // Run time: the timer, and the bends as they were when the preset started.
  float tempTimer = 0;
  bool finish = false;
  float CurrentUpDown = 0;
  float CurrentUpDownOffset = 0;
  float CurrentLeftRight = 0;
  float CurrentLeftRightOffset = 0;

  // A preset needs no set-up of its own.
  void Init() {}

  void Fields(engine::FieldVisitor& v) {
    v("GroupName", GroupName);
    v("changeTime", changeTime);
    v("openUpDown", openUpDown);
    v("TargetUpDown", TargetUpDown);
    v("TargetUpDownOffset", TargetUpDownOffset);
    v("openLeftRight", openLeftRight);
    v("TargetLeftRight", TargetLeftRight);
    v("TargetLeftRightOffset", TargetLeftRightOffset);
  }
};
