// Text entry: filtering, editing keys and the end-of-edit notifications.
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputEvent.h"
#include "platform/ui/UIEventField.h"

namespace Platform {
namespace {

// Runs typed text, SetText and loaded data through one filter, which appends the accepted
// characters to a base text. Change then stores the result, refreshes the display and notifies,
// while loading stores it directly. Focus gates typing and keys: OnSelect opens an edit and
// remembers the text, and DeactivateInputField closes it, whichever way it ends. Lengths are
// counted in UTF-8 code points rather than bytes.
size_t CodePointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray continuation byte counts on its own
}

size_t CountCodePoints(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i += CodePointLength(static_cast<unsigned char>(s[i]))) ++n;
  return n;
}

bool IsDigit(const std::string& cp) {
  return cp.size() == 1 && cp[0] >= '0' && cp[0] <= '9';
}

}  // namespace

// The base is kept unchecked but counts towards the limit; a refused character is skipped and the
// rest still tried.
std::string InputField::Filtered(const std::string& base, const std::string& typed) const {
  std::string out = base;
  size_t count = CountCodePoints(out);
  for (size_t i = 0; i < typed.size();) {
    size_t len = std::min(CodePointLength(static_cast<unsigned char>(typed[i])), typed.size() - i);
    std::string cp = typed.substr(i, len);
    i += len;
    // Stops in the middle of a paste: with a limit of 5, "abc" plus "defg" gives "abcde".
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    bool ok = true;
    switch (contentType) {
      case ContentType::IntegerNumber:
        // Tests out, not base, so a minus passes only as the very first character: "1-2" becomes
        // "12".
        ok = IsDigit(cp) || (cp == "-" && out.empty());
        break;
      case ContentType::DecimalNumber:
        ok = IsDigit(cp) || (cp == "-" && out.empty()) ||
             (cp == "." && out.find('.') == std::string::npos);
        break;
      case ContentType::Alphanumeric:
        ok = cp.size() == 1 && std::isalnum(static_cast<unsigned char>(cp[0]));
        break;
      case ContentType::Standard:
      case ContentType::Password:
        ok = !(cp.size() == 1 && static_cast<unsigned char>(cp[0]) < 0x20);  // single line
        break;
    }
    if (!ok) continue;
    out += cp;
    ++count;
  }
  return out;
}

void InputField::SetText(std::string text) {
  Change(Filtered("", text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
  Change(Filtered("", text), false);
}

void InputField::Change(std::string text, bool notify) {
  // Compared before the move overwrites text_. Handlers run last, so they already see the new text
  // and display.
  bool changed = text != text_;
  text_ = std::move(text);
  RefreshDisplay();
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  textAtFocus_ = text_;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the handlers run, so one that deselects or disables this field returns at the
  // check above and onEndEdit is not sent twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnSelect() {
  ActivateInputField();
}

void InputField::OnDeselect() {
  DeactivateInputField();
}

void InputField::OnTextInput(const std::string& utf8) {
  if (!focused_) return;
  Change(Filtered(text_, utf8), true);
}

void InputField::OnKeyDown(Key key) {
  if (!focused_) return;
  switch (key) {
    case Key::Backspace: {
      if (text_.empty()) break;
      // Steps back over continuation bytes to remove a whole character: "aé" is 3 bytes, end goes
      // from 2 to 1, and "a" is left.
      size_t end = text_.size() - 1;
      while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
      Change(text_.substr(0, end), true);
      break;
    }
    case Key::Return:
      onSubmit.Invoke(text_);
      [[fallthrough]];
    case Key::Escape: {
      // Restores the text before the edit ends, so onEndEdit reports the restored value.
      if (key == Key::Escape) Change(textAtFocus_, true);
      DeactivateInputField();
      EventSystem* events = EventSystem::current();
      // An onEndEdit handler may have selected another object by now; that selection is left
      // alone.
      if (events && events->currentSelectedGameObject() == &sceneObject())
        events->SetSelectedGameObject(nullptr);
      break;
    }
    default:
      break;
  }
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  RefreshDisplay();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::RefreshDisplay() {
  if (Text* t = textComponent.get()) {
    t->SetText(contentType == ContentType::Password ? std::string(CountCodePoints(text_), '*')
                                                    : text_);
  }
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::Reflect(Visitor& v) {
  Selectable::Reflect(v);
  v.Field("contentType", contentType);
  v.Field("characterLimit", characterLimit);
  v.Field("textComponent", textComponent);
  v.Field("placeholder", placeholder);
  v.Field("onValueChanged", onValueChanged);
  v.Field("onEndEdit", onEndEdit);
  v.Field("onSubmit", onSubmit);
  std::string value = text_;
  v.Field("text", value);
  // Needs contentType and characterLimit visited first, as the filter uses them. Nothing is
  // notified or redrawn here; OnEnable refreshes the display.
  if (value != text_) text_ = Filtered("", value);
  v.Method("SetText", &InputField::SetText);
  v.Method("ActivateInputField", &InputField::ActivateInputField);
  v.Method("DeactivateInputField", &InputField::DeactivateInputField);
}

}  // namespace Platform
