#include "ui/controls/typewriter_effect.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/text/font.h"

ENGINE_REGISTER(TypewriterEffect);

void TypewriterEffect::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("charsPerSecond", charsPerSecond);
  v("myText", myText);
}

void TypewriterEffect::RegisterMethods(engine::MethodTable& t) {
  t.Add("UpdateText", &TypewriterEffect::UpdateText);
  t.Add("StartEffect", &TypewriterEffect::StartEffect);
}

void TypewriterEffect::Show(const std::string& text) {
  if (engine::RichTextLabel* label = myText.get()) label->set_text(text);
  written_ = text;
}

void TypewriterEffect::UpdateText() {
  if (!myText.get()) myText = gameObject()->GetComponent<engine::RichTextLabel>();
  engine::RichTextLabel* label = myText.get();
  if (!label) {
    engine::Log::Error("TypewriterEffect: no label to reveal", this);
    return;
  }
  timer = 0;
  // Only a reveal cut short, whose label still shows what it wrote, keeps the full text; any
  // other text (a shorter one, an empty one) is the new text.
  const bool interrupted = isActive && label->text() == written_;
  if (!interrupted) words = label->text();
  currentPos = 0;
  isActive = true;
  Show("");
}

void TypewriterEffect::OnStartWriter() {
  if (!isActive || words.empty()) return;
  timer += engine::Time::deltaTime();
  if (timer < charsPerSecond) return;
  timer = 0;
  currentPos += 1;
  // Characters, not bytes: a cut never splits a multi-byte character.
  const std::u32string characters = engine::DecodeUtf8(words);
  if (currentPos < static_cast<int>(characters.size()))
    Show(engine::EncodeUtf8(
        std::u32string_view(characters).substr(0, static_cast<std::size_t>(currentPos))));
  else
    OnFinish();
}

void TypewriterEffect::OnFinish() {
  isActive = false;
  timer = 0;
  currentPos = 0;
  Show(words);
}
