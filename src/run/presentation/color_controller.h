#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "run/presentation/color_group.h"
#include "run/presentation/h_color_event_item.h"

// The run scene's colour presets. A preset starts when the global event of its name fires;
// the colour receivers then blend their materials toward its colours over its change time.
class ColorController : public engine::Behaviour {
  ENGINE_OBJECT(ColorController, engine::Behaviour)

  // The controller that woke last (null once it is destroyed).
  static ColorController* Instance();
  // Raised with the preset that starts, and when the presets are cleared.
  static engine::Event<void(const ColorGroup&)>& OnStartColorChange();
  static engine::Event<void()>& OnColorChangeClear();

  // Starts the named preset (again, if it runs); an unknown name logs an error.
  void PlayGroup(const std::string& name);
  // No current preset; the receivers return to their colours at start.
  void Clear();

  // The preset blending or last blended, and the one that was current when it started.
  ColorGroup* currentGroup();
  ColorGroup* lastGroup();
  // Whether the name table was built when the controller woke.
  bool tableBuilt() const { return allColor.has_value(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  static void RegisterMethods(engine::MethodTable& t);

  std::vector<ColorGroup> colorGroups;
  // Name to index in `colorGroups`; unbuilt when a name repeats.
  std::optional<std::map<std::string, size_t>> allColor;
  std::vector<HColorEventItem> hColorEvents;

 private:
  ColorGroup* GroupAt(std::optional<size_t> index);

  std::optional<size_t> current_;
  std::optional<size_t> last_;
};
