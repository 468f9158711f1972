#pragma once
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "run/presentation/environment_item.h"

// Switches the run scene between whole environments by key; one (the last with the key) is
// active at a time.
class EnvironmentSwitch : public engine::Behaviour {
  ENGINE_OBJECT(EnvironmentSwitch, engine::Behaviour)

  static constexpr const char* kGreenKey = "Green";
  static constexpr const char* kCommonKey = "Common";
  // Game-info save key: above 0 every song uses the green environment.
  static constexpr const char* kOpenGreenSaveKey = "OpenGreen";

  // The switch that woke last (null once it is destroyed).
  static EnvironmentSwitch* Instance();
  // The key a song's map shows: "Green" while the saved "OpenGreen" is above 0, else
  // "Common" for a song without an environment key, else the song's key.
  static std::string KeyForSong(const std::string& songEnvironmentKey);

  // Shows the environment `key` and hides every other; the current key again does nothing.
  void Active(const std::string& key);

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  static void RegisterMethods(engine::MethodTable& t);

  std::vector<EnvironmentItem> environmentItems;
  std::string currentKey;

 private:
  static void Deactivate(EnvironmentItem& item);
  static void Activate(EnvironmentItem& item);
};
