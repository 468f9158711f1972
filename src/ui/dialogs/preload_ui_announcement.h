#pragma once
#include "engine/scene/behaviour.h"

// A place of the boot scene kept for announcements; it does nothing.
class PreLoad_UI_Announcement : public engine::Behaviour {
  ENGINE_OBJECT(PreLoad_UI_Announcement, engine::Behaviour)
};
