#pragma once
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/event_list.h"
#include "engine/ui/widgets/selectable.h"

namespace engine {

class Text;
class Graphic;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };
ENGINE_ENUM_NAMES(ContentType, {"Standard", 0}, {"IntegerNumber", 1}, {"DecimalNumber", 2},
                  {"Alphanumeric", 3});

// An editable line of text. Focused by a click (or selection); typed characters arrive each
// frame from the input module (or through ProcessTyped in tests), are validated by the content
// type and cut at the character limit. onValueChanged follows every change, onEndEdit fires when
// focus is lost or on submit ('\n'). The placeholder shows while the text is empty.
class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
  ENGINE_OBJECT(InputField, Selectable)

  void Fields(FieldVisitor& v) override;
  static void RegisterMethods(MethodTable& t);
  void OnEnable() override;
  void OnDisable() override;

  const std::string& text() const { return text_; }
  void set_text(const std::string& t) { SetText(t, true); }
  void SetTextWithoutNotify(const std::string& t) { SetText(t, false); }
  ContentType contentType() const { return contentType_; }
  void set_contentType(ContentType c);
  // 0 means no limit; counted in characters.
  int characterLimit() const { return characterLimit_; }
  void set_characterLimit(int n);
  bool readOnly() const { return readOnly_; }
  void set_readOnly(bool v) { readOnly_ = v; }
  Text* textComponent() const { return textComponent_.get(); }
  void set_textComponent(Text* t);
  Graphic* placeholder() const { return placeholder_.get(); }
  void set_placeholder(Graphic* g);
  bool isFocused() const { return focused_; }
  EventList<std::string>& onValueChanged() { return onValueChanged_; }
  EventList<std::string>& onEndEdit() { return onEndEdit_; }

  void ActivateInputField();
  void DeactivateInputField();
  // Applies typed characters as a keyboard would: '\b' erases the last, '\n' ends the edit.
  void ProcessTyped(const std::string& typed);
  // Whether `c` may be added after `current` under the content type.
  bool IsValidCharacter(const std::u32string& current, char32_t c) const;

  void OnPointerClick(PointerEventData& e) override;
  void OnUpdateSelected(BaseEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

 private:
  void SetText(const std::string& t, bool sendCallback);
  std::string Validate(const std::string& t) const;
  void UpdateLabel();

  std::string text_;
  ContentType contentType_ = ContentType::Standard;
  int characterLimit_ = 0;
  bool readOnly_ = false;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  EventList<std::string> onValueChanged_;
  EventList<std::string> onEndEdit_;
  bool focused_ = false;
};

}  // namespace engine
