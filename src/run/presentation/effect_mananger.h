#pragma once
#include <vector>

#include "engine/math/vector3.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "run/presentation/effect_setting.h"

// The run scene's particle effects, addressed by their index in `effectSettings` (the effect
// type). Copies come from the object pools, preloaded when the manager wakes, and go back to
// their pool when their life time ends.
class EffectMananger : public engine::Behaviour {
  ENGINE_OBJECT(EffectMananger, engine::Behaviour)

  // Copies each effect keeps ready from the wake-up preload.
  static constexpr int kPreloadCopies = 2;

  // The manager that woke last (null once it is destroyed).
  static EffectMananger* Instance();

  // A copy of the effect at `position` with local Euler angles `euler`, or null for a type
  // outside the list or a copy that cannot be made. A positive `liveTime` returns the copy
  // to its pool after that many scaled seconds; otherwise it stays out.
  engine::GameObject* PlayEffect(int effectType, engine::Vector3 position, engine::Vector3 euler,
                                 float liveTime);
  // Makes sure `count` copies of the effect are ready; a type outside the list does nothing.
  void PreloadEffect(int effectType, int count);
  // The effect's setting, or null for a type outside the list.
  const EffectSetting* GetSetting(int type) const;

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

  std::vector<EffectSetting> effectSettings;

 private:
  engine::Routine PreloadAll();
  engine::Routine ReturnAfter(std::string path, engine::Ref<engine::GameObject> effect,
                              float liveTime);
  // Preloads one path and tells whether the pool now holds the copies.
  static bool PreloadPath(const std::string& path, int count);
};
