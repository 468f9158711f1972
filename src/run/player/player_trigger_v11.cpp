/*
 * Limits contact handling to one character: touches count only while the linked character exists
 * and is active. Score and jump points go through PlayerTrigger first, and a collider it does not
 * claim is then tested as a hero gate.
 */
#include "run/player/player_trigger_v11.h"

#include "engine/core/fields.h"
#include "progression/rig/character_switch_parent_v11.h"
#include "run/core/change_model_point.h"
#include "run/core/point_instance.h"
#include "run/player/player_damge_trigger.h"
#include "run/player/player_trigger.h"

ENGINE_REGISTER(PlayerTriggerV11);
ENGINE_REGISTER(PlayerDamgeInvincibleTriggerV11);

namespace {
bool Shown(const CharacterSwitchParentV11* character) { return character && character->isActive; }
}  // namespace

void PlayerTriggerV11::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("characterSwitchParent", characterSwitchParent);
}

void PlayerTriggerV11::OnTriggerEnter(engine::Collider* other) {
  CharacterSwitchParentV11* character = characterSwitchParent.get();
  // TouchPoint claims a collider by tag alone, so a score or jump point ends here even if no
  // placed point was found.
  if (!Shown(character) || PlayerTrigger::TouchPoint(other)) return;
  if (!other || !other->CompareTag("SwitchPoint")) return;
  PointInstance* point = PlayerTrigger::FindPoint(other);
  auto* gate = point ? dynamic_cast<ChangeModelPoint*>(point->pointInstanceScript.get()) : nullptr;
  // A switch point whose script is not a ChangeModelPoint stays untriggered, as there is no gate
  // to give the character to.
  if (!gate) return;
  point->Trigger();
  gate->targetCharacter = character;
}

void PlayerDamgeInvincibleTriggerV11::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("characterSwitchParent", characterSwitchParent);
}

void PlayerDamgeInvincibleTriggerV11::OnTriggerEnter(engine::Collider* other) {
  if (Shown(characterSwitchParent.get())) PlayerDamgeInvincibleTrigger::TouchWhileInvincible(other);
}
