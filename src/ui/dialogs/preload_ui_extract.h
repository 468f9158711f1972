#pragma once
#include <string>

#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class HPlayTween;

// The boot scene's progress label: shows the main text of each loading-progress update.
class PreLoad_UI_Extract : public engine::Behaviour {
  ENGINE_OBJECT(PreLoad_UI_Extract, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  // The label of this world, null before one woke.
  static PreLoad_UI_Extract* Instance();

  // Tween group 0 forward; HideView plays group 1.
  void ShowView();
  void HideView();
  void OnPropressUpdate(std::string mainString, std::string minorString, float targetProperty,
                        bool isSmooth, float timer);
  static void RegisterMethods(engine::MethodTable& t);

  engine::Ref<engine::Text> propressText;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<HPlayTween> playTween;

 private:
  bool listening_ = false;
};
