#pragma once
#include "run/presentation/h_preset_event_item.h"

class ColorController;

// One colour preset's registration under its name.
using HColorEventItem = HPresetEventItem<ColorController>;
