/*
 * Brings a character collider and a point into contact once per table row and checks whether the
 * trigger component on the character marks the point. A row picks the trigger class, the point's
 * tag and state and the player's invincibility; the loop builds the pair apart, slides the point
 * onto the character and steps the physics. The outcome is read from the point's boom and boomed
 * flags, the error log and, where there is one, the gate's targetCharacter. Rows share one
 * PlayerManager, one player and one log, so the loop sets or clears that state before the contact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/game_object.h"
#include "progression/rig/character_switch_parent_v11.h"
#include "run/core/change_model_point.h"
#include "run/core/player_manager.h"
#include "run/core/point_instance.h"
#include "run/core/point_scheduler.h"
#include "run/player/move_player.h"
#include "run/player/player_damge_trigger.h"
#include "run/player/player_trigger.h"
#include "run/player/player_trigger_v11.h"
#include "support/engine_fixture.h"

namespace player_test {
namespace {

// Roughly "cannot get the specified point!". In the table the damage kinds log it for a point that
// was not placed, while Plain and V11 pass over such a point silently.
constexpr const char* kUnknownPoint = "无法获取指定点!";

enum class Kind { Plain, V11, Damge, Invincible, InvincibleV11 };

struct Case {
  const char* what;
  Kind kind;
  bool shown;                // the trigger's character is shown (V11 kinds)
  const char* tag;           // of the touched point's collider
  bool gate;                 // the point carries a hero gate
  bool placed;               // the point is in the shown-point registry
  bool invincible;           // the player's InvincibleTime is above 0
  bool fired;                // the point has fired already
  bool triggered;            // expected: the point is told it was touched
  bool unknownLogged;        // expected: the unknown-point error
  // Defaulted and last, so rows that leave it out get false. AddTrigger hands it to the Damge kind
  // alone.
  bool immediately = false;  // the damage trigger fires what it triggers at once
};

// Each character collider touches one point by contact in the physics step; cases stand apart
// on x so that only their own pair meets.
class PlayerTriggerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject::New("PlayerManager")->AddComponent<PlayerManager>();
    engine::GameObject::New("Points")->AddComponent<PointScheduler>();
    player = engine::GameObject::New("Player")->AddComponent<MovePlayer>();
    Step();
  }

  // Returns the new component as its base type, so the caller can check one pointer. `character`
  // reaches the two V11 kinds; the others get none, so `shown` has no effect on their rows. A
  // value outside the enum gives nullptr, which the caller's ASSERT_NE stops on.
  engine::Behaviour* AddTrigger(engine::GameObject* body, Kind kind,
                                CharacterSwitchParentV11* character, bool immediately) {
    switch (kind) {
      case Kind::Plain:
        return body->AddComponent<PlayerTrigger>();
      case Kind::Damge: {
        auto* trigger = body->AddComponent<PlayerDamgeTrigger>();
        trigger->TriggerImmediately = immediately;
        return trigger;
      }
      case Kind::Invincible:
        return body->AddComponent<PlayerDamgeInvincibleTrigger>();
      case Kind::V11: {
        auto* trigger = body->AddComponent<PlayerTriggerV11>();
        trigger->characterSwitchParent = character;
        return trigger;
      }
      case Kind::InvincibleV11: {
        auto* trigger = body->AddComponent<PlayerDamgeInvincibleTriggerV11>();
        trigger->characterSwitchParent = character;
        return trigger;
      }
    }
    return nullptr;
  }

  engine::Ref<MovePlayer> player;
};

TEST_F(PlayerTriggerTest, EachTriggerReportsOnlyItsPointsWhileItsCharacterIsShown) {
  using K = Kind;
  // Rows pair up so that one field flips the result: "damage" and "damage while invincible" differ
  // in `invincible` alone, and the point is marked in the first but not the second. For the
  // Invincible kinds the same field works the other way round. A hidden character touching an
  // unplaced point expects no error, so visibility has to be settled before a failed lookup is
  // reported.
  const Case cases[] = {
      {"score point", K::Plain, true, "Point", false, true, false, false, true, false},
      {"jump point", K::Plain, true, "JumpPoint", false, true, false, false, true, false},
      {"gate, plain trigger", K::Plain, true, "SwitchPoint", true, true, false, false, false,
       false},
      {"unknown score point", K::Plain, true, "Point", false, false, false, false, false, false},
      {"shown, score point", K::V11, true, "Point", false, true, false, false, true, false},
      {"shown, jump point", K::V11, true, "JumpPoint", false, true, false, false, true, false},
      {"hidden, score point", K::V11, false, "Point", false, true, false, false, false, false},
      {"shown, gate", K::V11, true, "SwitchPoint", true, true, false, false, true, false},
      {"shown, switch tag, no gate", K::V11, true, "SwitchPoint", false, true, false, false, false,
       false},
      {"hidden, gate", K::V11, false, "SwitchPoint", true, true, false, false, false, false},
      {"shown, unknown gate", K::V11, true, "SwitchPoint", true, false, false, false, false, false},
      {"shown, unknown score point", K::V11, true, "Point", false, false, false, false, false,
       false},
      {"shown, damage point", K::V11, true, "DamgePoint", false, true, true, false, false, false},
      {"damage", K::Damge, true, "DamgePoint", false, true, false, false, true, false},
      {"damage while invincible", K::Damge, true, "DamgePoint", false, true, true, false, false,
       false},
      {"damage, fired already", K::Damge, true, "DamgePoint", false, true, false, true, false,
       false},
      {"damage, unknown", K::Damge, true, "DamgePoint", false, false, false, false, false, true},
      {"damage, at once", K::Damge, true, "DamgePoint", false, true, false, false, true, false,
       true},
      {"damage while invincible, at once", K::Damge, true, "DamgePoint", false, true, true, false,
       false, false, true},
      {"invincible", K::Invincible, true, "DamgePoint", false, true, true, false, true, false},
      {"not invincible", K::Invincible, true, "DamgePoint", false, true, false, false, false,
       false},
      {"invincible, unknown", K::Invincible, true, "DamgePoint", false, false, true, false, false,
       true},
      {"shown, invincible", K::InvincibleV11, true, "DamgePoint", false, true, true, false, true,
       false},
      {"shown, not invincible", K::InvincibleV11, true, "DamgePoint", false, true, false, false,
       false, false},
      {"hidden, invincible", K::InvincibleV11, false, "DamgePoint", false, true, true, false, false,
       false},
      {"shown, invincible, fired already", K::InvincibleV11, true, "DamgePoint", false, true, true,
       true, false, false},
      {"shown, invincible, score point", K::InvincibleV11, true, "Point", false, true, true, false,
       false, false},
      {"shown, invincible, unknown", K::InvincibleV11, true, "DamgePoint", false, false, true,
       false, false, true},
      {"hidden, invincible, unknown", K::InvincibleV11, false, "DamgePoint", false, false, true,
       false, false, false},
  };
  // ShowPoint is given a bare pointer, so the shared pointers are held here until the test ends; a
  // point freed with its row could leave the registry with a dangling one.
  std::vector<std::shared_ptr<PointInstance>> points;
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    x += 100;
    auto* character =
        engine::GameObject::New("Character")->AddComponent<CharacterSwitchParentV11>();
    character->isActive = c.shown;
    engine::GameObject* body = engine::GameObject::New("Body");
    body->transform()->set_position({x, 0, 0});
    auto* volume = body->AddComponent<engine::SphereCollider>();
    volume->set_radius(0.5f);
    volume->set_isTrigger(true);
    body->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    ASSERT_NE(AddTrigger(body, c.kind, character, c.immediately), nullptr);

    engine::GameObject* object = engine::GameObject::New("PointObject");
    object->set_tag(c.tag);
    object->transform()->set_position({x, 0, 50});
    object->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
    ChangeModelPoint* gate = c.gate ? object->AddComponent<ChangeModelPoint>() : nullptr;
    auto point = std::make_shared<PointInstance>();
    points.push_back(point);
    // This id ties the touched object to its PointInstance. When ShowPoint is skipped below, the
    // object is still there to be touched but its point is unknown.
    point->instanceID = object->GetInstanceID();
    point->pointInstanceScript = gate;
    point->boomed = c.fired;
    if (c.placed) PlayerManager::Instance()->ShowPoint(point->instanceID, point.get());
    // 3 s outlasts the four 0.02 s steps of a row, so the player is still invincible at the
    // contact. Writing 0 also wipes what the previous row left.
    player->InvincibleTime = c.invincible ? 3.0f : 0.0f;
    // These steps run with the pair still 50 apart on z, and the log is cleared after them, so
    // what is checked below comes from the contact.
    Step(2, 0.02);
    log->Clear();

    object->transform()->set_position({x, 0, 0});
    Step(2, 0.02);
    EXPECT_EQ(point->boom, c.triggered);
    // boom means touched, boomed means fired. "damage, at once" ends with both true and "damage"
    // with boom alone; "damage, fired already" keeps the boomed it was given and boom stays false.
    EXPECT_EQ(point->boomed, c.fired || (c.immediately && c.triggered)) << "fired";
    EXPECT_EQ(log->Contains(engine::LogType::Error, kUnknownPoint), c.unknownLogged);
    if (gate) {
      // A triggered gate must hold the character belonging to the trigger that touched it; the
      // plain, hidden and unknown gate rows must leave it null.
      EXPECT_EQ(gate->targetCharacter.get(), c.triggered ? character : nullptr);
    }
  }
}

}  // namespace
}  // namespace player_test
