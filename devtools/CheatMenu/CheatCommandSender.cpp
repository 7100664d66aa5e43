// Sending typed cheat commands.
#include "devtools/CheatMenu/CheatCommandSender.h"

#include "core/EventBus/EventBus.h"
#include "devtools/CheatMenu/CommandEvent.h"

namespace Talvo::Hestor::Common::Cheats {

// Turns the input field's text into a CommandEvent: a click runs SendCommand, which splits the
// text and emits the pieces on the event bus. Without an input field the text counts as empty, and
// an event with one empty piece still goes out.
std::vector<std::string> CheatCommandSender::Split(const std::string& text) {
  std::vector<std::string> pieces;
  size_t at = 0;
  while (true) {
    size_t space = text.find(' ', at);
    if (space == std::string::npos) break;
    pieces.push_back(text.substr(at, space - at));
    at = space + 1;
  }
  // What follows the last space is kept even when empty, so "a " gives {"a", ""} and the result
  // has one piece more than the text has spaces.
  pieces.push_back(text.substr(at));
  return pieces;
}

void CheatCommandSender::OnCreate() {
  if (Platform::Button* button = sendCommandButton.get()) {
    Platform::Ref<CheatCommandSender> self(this);
    button->onClick.AddListener([self] {
      if (CheatCommandSender* sender = self.get()) sender->SendCommand();
    });
  }
}

void CheatCommandSender::SendCommand() {
  Platform::InputField* field = commandInput.get();
  const std::string text = field ? field->text() : std::string();
  EventBus::EventBus<CommandEvent>::Emit(this, CommandEvent(Split(text)));
}

}  // namespace Talvo::Hestor::Common::Cheats
