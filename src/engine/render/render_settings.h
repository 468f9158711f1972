/*
 * Declares static access to the sky, fog and ambient light of a scene, together with the structure
 * that holds the values. Callers need no instance: the two static classes read and write the
 * RenderSettingsState of the current world. As that is a world system, its defaults are what a new
 * world starts with.
 */
#pragma once
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/scene/world_system.h"

namespace engine {

class Material;

// Numbering starts at 1, so a zero names no mode.
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
// The value 2 is not used, so do not treat these numbers as a dense index.
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

// The scene-wide look of the current world: sky, fog and ambient light.
class RenderSettings {
 public:
  static Material* skybox();
  static void set_skybox(Material* material);
  static bool fog();
  static void set_fog(bool on);
  static FogMode fogMode();
  static void set_fogMode(FogMode mode);
  static Color fogColor();
  static void set_fogColor(const Color& c);
  static float fogDensity();
  static void set_fogDensity(float d);
  static float fogStartDistance();
  static void set_fogStartDistance(float d);
  static float fogEndDistance();
  static void set_fogEndDistance(float d);
  static Color ambientLight();
  static void set_ambientLight(const Color& c);
  static AmbientMode ambientMode();
  static void set_ambientMode(AmbientMode mode);
  static float ambientIntensity();
  static void set_ambientIntensity(float i);
};

// Environment lighting refresh; headless it only counts the requests.
class DynamicGI {
 public:
  static void UpdateEnvironment();
  static int updateEnvironmentCount();
};

// Per-world state behind RenderSettings and DynamicGI.
struct RenderSettingsState : WorldSystem {
  Ref<Material> skybox;
  bool fog = false;
  // Turning fog on and changing nothing else selects this mode with density 0.01.
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.01f;
  float fogStartDistance = 0.0f;
  // The distances and the density are separate fields, so changing the mode loses neither.
  float fogEndDistance = 300.0f;
  Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
  AmbientMode ambientMode = AmbientMode::Skybox;
  float ambientIntensity = 1.0f;
  int environmentUpdates = 0;
};

}  // namespace engine
