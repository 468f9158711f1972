#pragma once
#include "engine/assets/settings_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/fields.h"
#include "engine/math/vector3.h"
#include "run/core/animator_param.h"

// The run's tuning: speeds, gravity, slope, start and finish delays, the look-ahead windows,
// the revive price, the ad switches and the point offsets.
class GameSetting : public engine::SettingsAsset {
  ENGINE_OBJECT(GameSetting, engine::SettingsAsset)

  static constexpr const char* kResourcePath = "Setting/GameSetting";

  GameSetting() = default;
  void Fields(engine::FieldVisitor& v) override;

  // Loaded from kResourcePath on first access, then Init. Never null: without the asset the
  // class defaults stand in (logged as an error).
  static GameSetting* Instance();

  // Derives MapPreTime from the slope, the look-ahead distance and the base speed.
  void Init();
  // Look-ahead window of road segments in milliseconds.
  int MapPreTimeInt() const { return MapPreTime; }

  bool AutoMove = false;
  bool AutoPlay = false;
  float AutoMoveSpeed = 0;
  float MoveSpeed = 10;
  float Gravity = 10;
  float PlayerGrip = -1;
  int PlayerHP = 0;
  float clampMoveXStart = -1.5f;
  float clampMoveXEnd = 1.5f;
  float clampMoveYStart = -1.5f;
  float clampMoveYEnd = 1.5f;
  float DragSpeed = 10;
  bool freeDrag = true;
  float ReductionFactor = 2;
  float faildRagdollAddForce = 5000;
  engine::Vector3 faildRagdollAddForceDir{0, 0, -4};
  AnimatorParam faildAnim;
  float GameDeadLine = 0;
  AnimatorParam revieAnim;
  float reviveInvincibleTime = 5;
  float Angle = 45;
  int startBuildingCount = 3;
  int MapPreTimeDistance = 280;
  bool OpenAds = false;
  bool _closeAds = false;
  bool OpenDebug = false;
  float GameStartDelayTime = 5;
  float GameStartAnimTime = 0.5f;
  float GameFinishAnimTime = 3;
  bool faildRagdoll = true;
  bool playShotClip = true;
  engine::Ref<engine::AudioClip> clip;
  bool allPlay = false;
  float faildAnimTime = 2;
  int reviveCoin = 300;
  float reviveTime = 0;
  int preTimeInt = 3000;
  // Derived by Init; not read from the asset.
  int MapPreTime = 0;
  int PointBoomTimeOffset = 0;
  float PointYOffset = 0.5f;
  float PointAirYOffset = -0.85f;
  int csvStartLine = 2;
};
