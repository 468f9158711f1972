/*
 * Lets a test follow the order of engine callbacks and run its own code inside some of them. Each
 * callback writes its journal line through Say before calling its hook, so anything the hook notes
 * comes after that line.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "support/journal.h"

namespace testing_support {

// Notes each lifecycle callback as "<object>.<callback>"; hooks let a test act inside a phase.
class Probe : public engine::Behaviour {
  ENGINE_OBJECT(Probe, engine::Behaviour)

  void Awake() override { Say("Awake"); }
  void OnEnable() override { Say("OnEnable"); }
  void Start() override { Say("Start"); }
  void FixedUpdate() override {
    if (noteFixed) Say("FixedUpdate");
    if (onFixedUpdate) onFixedUpdate();
  }
  void Update() override {
    Say("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    Say("LateUpdate");
    if (onLateUpdate) onLateUpdate();
  }
  void OnDisable() override { Say("OnDisable"); }
  void OnDestroy() override {
    Say("OnDestroy");
    if (onDestroy) onDestroy();
  }

  // Controls only the journal line: onFixedUpdate runs even while this is false.
  bool noteFixed = false;
  // Unset hooks are skipped, since calling an empty std::function throws.
  std::function<void()> onUpdate, onLateUpdate, onFixedUpdate, onDestroy;

 private:
  void Say(const char* what) { Note(name() + "." + what); }
};

}  // namespace testing_support
