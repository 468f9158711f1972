#pragma once
#include "run/presentation/h_preset_event_item.h"

class CurveWorldController;

// One bend preset's registration under its name.
using HCurveWorldEventItem = HPresetEventItem<CurveWorldController>;
