// InputField: a single-line text box. Pressing it selects it; while selected it takes
// typed text and keys from the event system, filtered by its content type and limit.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/assets/FieldTypeOf.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class InputField final : public Selectable,
                         public ISelectHandler,
                         public IDeselectHandler,
                         public ITextInputHandler {
  PLATFORM_TYPE_NAME(InputField)

 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

  ContentType contentType = ContentType::Standard;
  // The most characters (code points) the text may hold; 0 for no limit.
  int32_t characterLimit = 0;
  Ref<Text> textComponent;
  // Shown while the text is empty.
  Ref<Graphic> placeholder;

  UIEvent<std::string> onValueChanged;
  // When editing ends: Return, Escape, selecting something else, or being disabled.
  UIEvent<std::string> onEndEdit;
  // Return only, before onEndEdit.
  UIEvent<std::string> onSubmit;

  const std::string& text() const { return text_; }
  // Filtered like typed text; notifies onValueChanged when the text changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(const std::string& utf8) override;
  void OnKeyDown(Key key) override;
  void OnEnable() override;
  void OnDisable() override;

  // "text" passes the content type and limit like SetText.
  void Reflect(Visitor& v) override;

 private:
  // The text after appending what passes the content type and the limit.
  std::string Filtered(const std::string& base, const std::string& typed) const;
  void Change(std::string text, bool notify);
  void RefreshDisplay();

  std::string text_;
  std::string textAtFocus_;
  bool focused_ = false;
};

constexpr auto EnumNames(InputField::ContentType) {
  using C = InputField::ContentType;
  return std::array<EnumName<C>, 5>{{{"Standard", C::Standard},
                                     {"IntegerNumber", C::IntegerNumber},
                                     {"DecimalNumber", C::DecimalNumber},
                                     {"Alphanumeric", C::Alphanumeric},
                                     {"Password", C::Password}}};
}

}  // namespace Platform
