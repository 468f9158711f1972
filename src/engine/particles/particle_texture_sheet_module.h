#pragma once
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/particles/min_max_curve.h"

namespace engine {

class Sprite;

enum class ParticleSystemAnimationMode { Grid = 0, Sprites = 1 };
ENGINE_ENUM_NAMES(ParticleSystemAnimationMode, {"Grid", 0}, {"Sprites", 1});

// Frames of a particle's image over its life: tiles of a grid, or a list of sprites.
struct ParticleTextureSheetAnimationModule {
  bool enabled = false;
  ParticleSystemAnimationMode mode = ParticleSystemAnimationMode::Grid;
  int numTilesX = 1;
  int numTilesY = 1;
  MinMaxCurve frameOverTime = 0.0f;
  MinMaxCurve startFrame = 0.0f;
  int cycleCount = 1;

  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  void AddSprite(Sprite* sprite);
  // Replaces an existing slot; an index outside the list is an error and changes nothing.
  void SetSprite(int index, Sprite* sprite);
  Sprite* GetSprite(int index) const;
  void RemoveSprite(int index);

  void Fields(FieldVisitor& v);

 private:
  std::vector<Ref<Sprite>> sprites_;
};

}  // namespace engine
