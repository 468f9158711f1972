/*
 * Keeps the edited text valid for its content type and length limit, and shows it through the
 * label and placeholder. Typed input and the setters that can alter the text go through SetText,
 * which validates, stores, refreshes the label and only then notifies listeners. Focus gates
 * typing: activation sets it, and deactivation clears it and raises onEndEdit, while disabling the
 * field drops focus without that event.
 */
#include "engine/ui/widgets/input_field.h"

#include "engine/core/fields.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/standalone_input_module.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text/text.h"

namespace engine {

ENGINE_REGISTER(InputField);

namespace {
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
}  // namespace

void InputField::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("text", text_);
  v("contentType", contentType_);
  v("characterLimit", characterLimit_);
  v("readOnly", readOnly_);
  v("textComponent", textComponent_);
  v("placeholder", placeholder_);
  v("onValueChanged", onValueChanged_);
  v("onEndEdit", onEndEdit_);
}

void InputField::RegisterMethods(MethodTable& t) {
  t.Add("set_text", &InputField::set_text);
  t.Add("ActivateInputField", &InputField::ActivateInputField);
  t.Add("DeactivateInputField", &InputField::DeactivateInputField);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  // The visitor in Fields reaches text_ without passing SetText, so the text is filtered here,
  // with no onValueChanged.
  text_ = Validate(text_);
  UpdateLabel();
}

void InputField::OnDisable() {
  focused_ = false;
  Selectable::OnDisable();
}

void InputField::set_contentType(ContentType c) {
  contentType_ = c;
  // Filters the current text again under the new rule: "a1b2" becomes "12" under IntegerNumber,
  // and listeners hear of it.
  SetText(text_, true);
}

void InputField::set_characterLimit(int n) {
  characterLimit_ = n < 0 ? 0 : n;
  SetText(text_, true);
}

void InputField::set_textComponent(Text* t) {
  textComponent_ = t;
  UpdateLabel();
}

void InputField::set_placeholder(Graphic* g) {
  placeholder_ = g;
  UpdateLabel();
}

bool InputField::IsValidCharacter(const std::u32string& cur, char32_t c) const {
  if (c < 0x20 && c != U'\t') return false;
  switch (contentType_) {
    case ContentType::Standard:
      return true;
    case ContentType::Alphanumeric:
      return IsDigit(c) || IsLetter(c);
    case ContentType::IntegerNumber:
      // A minus fits only at the very start, so a lone "-" is accepted as a number still being
      // typed.
      return IsDigit(c) || (c == U'-' && cur.empty());
    case ContentType::DecimalNumber:
      if (IsDigit(c)) return true;
      if (c == U'-') return cur.empty();
      if (c == U'.') return cur.find(U'.') == std::u32string::npos;
      return false;
  }
  return false;
}

std::string InputField::Validate(const std::string& t) const {
  // Each character is judged against the output so far, not the input. For IntegerNumber "x-5"
  // gives "-5", because the output is still empty when the minus arrives.
  std::u32string in = DecodeUtf8(t), out;
  for (char32_t c : in) {
    // Rejected characters do not use up the limit, since accepted ones are counted.
    if (characterLimit_ > 0 && static_cast<int>(out.size()) >= characterLimit_) break;
    if (IsValidCharacter(out, c)) out.push_back(c);
  }
  return EncodeUtf8(out);
}

void InputField::SetText(const std::string& t, bool sendCallback) {
  std::string valid = Validate(t);
  if (valid == text_) {
    UpdateLabel();
    return;
  }
  text_ = valid;
  UpdateLabel();
  if (sendCallback) onValueChanged_.Invoke(text_);
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent_.get()) label->set_text(text_);
  if (Graphic* p = placeholder_.get()) p->set_enabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!IsActive() || !IsInteractable() || readOnly_) return;
  focused_ = true;
}

void InputField::DeactivateInputField() {
  // Makes a second call do nothing, so a submit followed by a deselect raises onEndEdit once.
  if (!focused_) return;
  focused_ = false;
  onEndEdit_.Invoke(text_);
}

void InputField::ProcessTyped(const std::string& typed) {
  if (!focused_ || readOnly_ || typed.empty()) return;
  // Edits run on a decoded copy, so backspace removes a whole code point and a batch such as
  // "12\b3" reports "13" in one change.
  std::u32string cur = DecodeUtf8(text_);
  bool submit = false;
  for (char32_t c : DecodeUtf8(typed)) {
    if (c == U'\b') {
      if (!cur.empty()) cur.pop_back();
    } else if (c == U'\n' || c == U'\r') {
      submit = true;
      break;
    } else if (IsValidCharacter(cur, c) &&
               (characterLimit_ == 0 || static_cast<int>(cur.size()) < characterLimit_)) {
      cur.push_back(c);
    }
  }
  // Committed before the edit ends, so onValueChanged comes first and onEndEdit receives the final
  // text.
  SetText(EncodeUtf8(cur), true);
  if (submit) DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  ActivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData& e) {
  if (!focused_ || !e.currentInputModule) return;
  ProcessTyped(e.currentInputModule->inputString());
}

void InputField::OnSelect(BaseEventData& e) {
  Selectable::OnSelect(e);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
  DeactivateInputField();
  Selectable::OnDeselect(e);
}

}  // namespace engine
