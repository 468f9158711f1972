#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/platform/curved_world.h"
#include "engine/scene/behaviour.h"
#include "run/curve/curve_world_group.h"
#include "run/curve/h_curve_world_event_item.h"

// The run scene's bend presets. A preset starts when the global event of its name fires; while
// the run plays, the curved world's bends then ease from where they were to the preset's
// targets over its change time.
class CurveWorldController : public engine::Behaviour {
  ENGINE_OBJECT(CurveWorldController, engine::Behaviour)

 public:
  // The controller that woke last (null once it is destroyed).
  static CurveWorldController* Instance();
  // Raised with the preset that starts.
  static engine::Event<void(const CurveWorldGroup&)>& OnStartCurveWorldChange();

  // Starts the named preset from the present bends; an unknown name logs an error.
  void PlayGroup(const std::string& name);
  // All four bends to 0, no current preset.
  void Clear();

  // The preset easing or last eased; null when none.
  CurveWorldGroup* currentGroup();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  static void RegisterMethods(engine::MethodTable& t);

  bool open = false;  // presets advance only while set
  std::vector<CurveWorldGroup> curveWorldGroups;
  // Name to index in `curveWorldGroups`; unfilled when a name repeats.
  std::optional<std::map<std::string, size_t>> allCurveWorld;
  engine::Ref<engine::CurvedWorld> curvedWorld;  // on the same object
  std::vector<HCurveWorldEventItem> hCurveWorldEvents;

 private:
  std::optional<size_t> current_;
};
