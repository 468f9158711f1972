#pragma once
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/scene/game_object.h"

// One environment of the run scene: its sky and fog, the scene objects it shows and an
// optional scenery template loaded while it is active.
struct EnvironmentItem {
  std::string Key;
  engine::Ref<engine::Material> skyMaterial;
  bool fog = false;
  engine::Color fogColor = engine::Color::white();
  engine::FogMode fogMode = engine::FogMode::Linear;
  float fogDensity = 0.0f;
  float fogStartDistance = 0.0f;
  float fogEndDistance = 0.0f;
  std::string buildObjectPath;
  std::vector<engine::Ref<engine::GameObject>> ActiveObject;
  // Run time: the scenery object loaded from `buildObjectPath`.
  engine::Ref<engine::GameObject> buildObjectInstance;

  void Fields(engine::FieldVisitor& v) {
    v("Key", Key);
    v("skyMaterial", skyMaterial);
    v("fog", fog);
    v("fogColor", fogColor);
    v("fogMode", fogMode);
    v("fogDensity", fogDensity);
    v("fogStartDistance", fogStartDistance);
    v("fogEndDistance", fogEndDistance);
    v("buildObjectPath", buildObjectPath);
    v("ActiveObject", ActiveObject);
  }
};
