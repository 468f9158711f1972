/*
 * Holds what GameCore shares across its source files in one struct per world: the audio source and
 * speed table used by the clock and speed code, and the events raised over a run. CoreStatics()
 * returns it by reference, so callers change the one copy.
 */
#pragma once
#include <set>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "framework/core/h_action.h"
#include "framework/core/world_local.h"
#include "run/core/game_core.h"
#include "run/core/speed_change_table.h"

// The statics of GameCore, per world; shared by its source files.
struct GameCoreStatics {
  engine::Ref<GameCore> instance;
  bool debugBuild = false;
  engine::Ref<engine::AudioSource> audioSource;
  int defaultLayer = 0;
  SpeedChangeTable speedChange;
  // GetTrack returns 0 while this is empty.
  std::vector<float> trackPos;
  std::set<int> cachePoint;
  // May be empty; GetBaseSpeed then uses MoveSpeed.
  H_ActionR<float, float> baseSpeedCallback;

  engine::Event<void()> onGameInitPre;
  engine::Event<void(std::vector<Point>&)> onPrePointReaded;
  engine::Event<void(std::vector<Point>&)> onPointReaded;
  engine::Event<void()> onGameInit;
  engine::Event<void()> onGameStartPre;
  engine::Event<void()> onGameStart;
  engine::Event<void(bool)> onGameFinish;
  engine::Event<void(bool)> gameFinishBreak;
  engine::Event<void()> onGameClear;
};

inline GameCoreStatics& CoreStatics() { return framework::WorldLocal<GameCoreStatics>(); }
