/*
 * Reads one pointer frame in each BeginFrame and hands it to the current event system's input
 * module, adding a module where the object has none. The source is created on first use unless one
 * was installed before.
 */
#include "engine/ui/events/ui_input_system.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/input_pointer_source.h"
#include "engine/ui/events/scripted_pointer_source.h"
#include "engine/ui/events/standalone_input_module.h"

namespace engine {

UIInputSystem& UIInputSystem::Get() { return World::Current().System<UIInputSystem>(); }

ScriptedPointerSource& UIInputSystem::UseScriptedPointers() {
  auto source = std::make_shared<ScriptedPointerSource>();
  // Taken before the move below empties `source`; it stays valid while the source is held.
  ScriptedPointerSource& ref = *source;
  source_ = std::move(source);
  return ref;
}

void UIInputSystem::BeginFrame() {
  if (!source_) source_ = std::make_shared<InputPointerSource>();
  PointerFrame frame = source_->ReadFrame();
  EventSystem* es = EventSystem::current();
  if (!es) return;
  StandaloneInputModule* module = es->currentInputModule();
  if (!module) module = es->gameObject()->AddComponent<StandaloneInputModule>();
  if (module && module->isActiveAndEnabled()) module->Process(frame);
}

}  // namespace engine
