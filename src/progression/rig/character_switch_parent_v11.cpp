/*
 * Registers the character component and keeps one pair of character references per engine world,
 * returned by reference so that callers can assign them as well as read them.
 */
#include "progression/rig/character_switch_parent_v11.h"

#include "framework/core/world_local.h"

ENGINE_REGISTER(CharacterSwitchParentV11);

namespace {
struct CharacterSwitchStatics {
  engine::Ref<CharacterSwitchParentV11> first;
  engine::Ref<CharacterSwitchParentV11> second;
};
CharacterSwitchStatics& Statics() { return framework::WorldLocal<CharacterSwitchStatics>(); }
}  // namespace

engine::Ref<CharacterSwitchParentV11>& CharacterSwitchParentV11::_1P() { return Statics().first; }
engine::Ref<CharacterSwitchParentV11>& CharacterSwitchParentV11::_2P() { return Statics().second; }
