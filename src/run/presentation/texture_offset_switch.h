#pragma once
#include "engine/render/renderer.h"
#include "engine/scene/behaviour.h"

// A flip-book of `offsetInterval` rows on the target's "_MainTex": one row per `interval`
// seconds of real time while started.
class TextureOffsetSwitch : public engine::Behaviour {
  ENGINE_OBJECT(TextureOffsetSwitch, engine::Behaviour)

  void OnStart() { started = true; }
  void OnEnd() { started = false; }

  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  static void RegisterMethods(engine::MethodTable& t);

  engine::Ref<engine::Renderer> targetRenderer;
  double interval = 0.1;
  int offsetInterval = 5;
  bool started = false;

 private:
  bool reported_ = false;
};
