#pragma once
#include "ui/tween/tools_dotween_change.h"

// The open and close animation placed on screen objects.
class UICommonTween : public ToolsDotweenChange {
  ENGINE_OBJECT(UICommonTween, ToolsDotweenChange)
};
