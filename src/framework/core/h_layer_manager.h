#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/routine/routine.h"

// The game's layer names, and a name-to-index cache over the engine's layer table.
class H_LayerManager {
 public:
  static constexpr const char* Default = "Default";
  static constexpr const char* TransparentFX = "TransparentFX";
  static constexpr const char* IgnoreRaycast = "Ignore Raycast";
  static constexpr const char* Water = "Water";
  static constexpr const char* UI = "UI";
  static constexpr const char* Player = "Player";
  static constexpr const char* PlayerRagdoll = "PlayerRagdoll";
  static constexpr const char* OtherPlayer = "OtherPlayer";
  static constexpr const char* OtherPlayerRagdoll = "OtherPlayerRagdoll";
  static constexpr const char* Environment = "Environment";
  static constexpr const char* NotStandEnvironment = "NotStandEnvironment";
  static constexpr const char* StandWall = "StandWall";
  static constexpr const char* EnvironmentGrid = "EnvironmentGrid";
  static constexpr const char* ActionEnvironment = "ActionEnvironment";
  static constexpr const char* IgnoreDisplay = "IgnoreDisplay";
  static constexpr const char* Organ = "Organ";
  static constexpr const char* Physic = "Physic";
  static constexpr const char* Effect = "Effect";
  static constexpr const char* IgnoreGazeCast = "IgnoreCast";

  // Looked up once per name, then served from the cache; an unknown name is logged once and
  // stays -1, which is no layer to set or shift.
  static int GetLayer(const std::string& layer);
  // The mask of all the named layers, straight from the engine.
  static int GetLayer(const std::vector<std::string>& layerNames);
  // One step: caches the names of layers 0 to 31 (add-or-replace).
  static engine::Routine Init();

  static std::map<std::string, int>& layerCache();
};
