#pragma once
#include <string>

#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/text/rich_text_label.h"

// Reveals its label's text one character every charsPerSecond seconds (the name holds seconds
// per character), from each enabling until the whole text shows.
class TypewriterEffect : public engine::Behaviour {
  ENGINE_OBJECT(TypewriterEffect, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override { UpdateText(); }
  void Update() override { OnStartWriter(); }

  // Takes the label's text and starts over from nothing shown. A reveal still running whose
  // label shows what it wrote last (re-enabled mid-way) keeps its full text.
  void UpdateText();
  // Goes on from where it stood.
  void StartEffect() { isActive = true; }
  void OnStartWriter();
  void OnFinish();
  static void RegisterMethods(engine::MethodTable& t);

  float charsPerSecond = 0.2f;
  std::string words;
  bool isActive = false;
  float timer = 0;
  engine::Ref<engine::RichTextLabel> myText;
  int currentPos = 0;

 private:
  void Show(const std::string& text);
  std::string written_;  // what the effect last put on the label
};
