/*
 * Plays the effect with the given number when PlayEvent is called, at the parent of the object
 * that carries this behaviour. A missing parent or effect manager is logged and nothing is played.
 */
#include "run/presentation/animator_event.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "run/presentation/effect_mananger.h"

ENGINE_REGISTER(AnimatorEvent);

void AnimatorEvent::PlayEvent(int eventType) {
  engine::Transform* parent = transform()->parent();
  if (!parent) {
    engine::Log::Error("AnimatorEvent on " + name() + ": no parent to play effect " +
                           std::to_string(eventType) + " at",
                       this);
    return;
  }
  EffectMananger* effects = EffectMananger::Instance();
  if (!effects) {
    engine::Log::Error("AnimatorEvent on " + name() + ": no EffectMananger to play effect " +
                           std::to_string(eventType),
                       this);
    return;
  }
  engine::GameObject* effect =
      effects->PlayEffect(eventType, parent->position(), parent->eulerAngles(), kEffectLife);
  // The effect is placed first and attached afterwards, so it belongs to the parent from then on;
  // a null result is simply skipped.
  if (effect) effect->transform()->SetParent(parent, true);
}

void AnimatorEvent::RegisterMethods(engine::MethodTable& t) {
  // Callers that go by name need exactly this string.
  t.Add("PlayEvent", &AnimatorEvent::PlayEvent);
}
