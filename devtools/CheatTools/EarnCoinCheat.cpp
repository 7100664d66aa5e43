// The coin grant of the cheat menu.
#include "devtools/CheatTools/EarnCoinCheat.h"

#include "core/EventBus/EventBus.h"
#include "devtools/Common/TextParsing.h"
#include "platform/app/Log.h"
#include "upgrades/ResourceChangeEvent.h"

namespace Talvo::Hestor::Common::Cheats {

// Turns the text of an input field into a ResourceChangeEvent for the resource named by
// resourceName when the button is clicked. The listener is attached once, at creation; each click
// reads and parses the field afresh. Text that does not parse is logged and shown on the optional
// label, and no event is sent.
void EarnCoinCheat::OnCreate() {
  if (Platform::Button* button = earnButton.get()) {
    Platform::Ref<EarnCoinCheat> self(this);
    button->onClick.AddListener([self] {
      if (EarnCoinCheat* cheat = self.get()) cheat->OnEarnButtonClicked();
    });
  }
}

void EarnCoinCheat::OnEarnButtonClicked() {
  Platform::InputField* field = earningInput.get();
  // A missing field is treated as empty text and takes the same path through the parser.
  const std::string typed = field ? field->text() : std::string();
  std::optional<int32_t> amount = DevTools::TextParsing::Int32(typed);
  if (!amount) {
    // Logged as an error and nothing is granted; the reason shows on the menu as well.
    Platform::Log::Error("Failed to grant '" + resourceName + "' from '" + sceneObject().name() +
                         "': \"" + typed + "\" is not a whole number. Type one such as 500 or -50.");
    if (Platform::Text* error = errorText.get())
      error->SetText("Not a whole number: \"" + typed + "\"");
    return;
  }
  // Clears the message an earlier refused click may have left.
  if (Platform::Text* error = errorText.get()) error->SetText("");
  // The sign is kept, so typing -50 sends a change of -50.
  EventBus::EventBus<UpgradeSystem::ResourceChangeEvent>::Emit(
      this, UpgradeSystem::ResourceChangeEvent(resourceName, static_cast<float>(*amount)));
}

}  // namespace Talvo::Hestor::Common::Cheats
