// The advertisement switches of the cheat menu.
#include "devtools/CheatTools/GenericAdBlockerMenu.h"

#include <variant>

#include "core/InterfaceBus/InterfaceBus.h"
#include "devtools/GameParameters/GameParameterTable.h"
#include "platform/app/Log.h"
#include "platform/ui/Button.h"

namespace Talvo::Hestor::Common::Cheats {
namespace {

using GameParameters::GameParameterTable;
using GameParameters::GameParameterValue;

// Ties three on/off widgets to Integer parameters of the game parameter table. Creation gives each
// widget its texts and a click listener, and start reads the parameters into the flags and draws
// them. From then on a click flips a flag, writes it to the table and redraws the widget. The
// table is looked up on the interface bus at each use, so no pointer to it is kept. Its values are
// read at start alone; later clicks work from the menu's own flags.
GameParameterTable* Table() {
  return InterfaceBus::InterfaceBus<GameParameterTable>::Get();
}

}  // namespace

void GenericAdBlockerMenu::OnCreate() {
  // Pairs a widget with its texts and the member function its click runs, so one loop can wire all
  // three.
  struct Switch {
    ToggleCheatButton* widget;
    const char* on;
    const char* off;
    void (GenericAdBlockerMenu::*toggle)();
  };
  const Switch switches[] = {
      {toggleInterstitialAdButton.get(), "INT ADS ON", "INT ADS OFF",
       &GenericAdBlockerMenu::OnInterstitialToggle},
      {toggleRewardedAdButton.get(), "RW ADS ON", "RW ADS OFF",
       &GenericAdBlockerMenu::OnRewardedToggle},
      {toggleBannerAdButton.get(), "BAN ADS ON", "BAN ADS OFF",
       &GenericAdBlockerMenu::OnBannerToggle},
  };
  Platform::Ref<GenericAdBlockerMenu> self(this);
  for (const Switch& s : switches) {
    if (!s.widget) continue;
    // SetTexts does not draw, so the new texts first show when OnStart calls SetDisplayValue.
    s.widget->SetTexts(s.on, s.off);
    if (auto* button = s.widget->sceneObject().GetComponent<Platform::Button>()) {
      // The listener outlives the local array, so it takes its own copy of the member pointer
      // instead of a reference into switches.
      auto toggle = s.toggle;
      button->onClick.AddListener([self, toggle] {
        if (GenericAdBlockerMenu* menu = self.get()) (menu->*toggle)();
      });
    }
  }
}

// Without a table the switch reads as on, and nothing is logged here because OnStart reports that
// once for all three. A positive integer is on: 1 and 5 read as on, 0 and -1 as off.
bool GenericAdBlockerMenu::ReadSwitch(const char* paramName) const {
  GameParameterTable* table = Table();
  if (!table) return true;
  GameParameterValue value = table->GetValue(paramName, GameParameterValue(1));
  if (const auto* i = std::get_if<int32_t>(&value)) return *i > 0;
  Platform::Log::Error(std::string("Failed to read game parameter '") + paramName + "' on '" +
                       sceneObject().name() + "': it holds '" + GameParameters::ValueText(value) +
                       "', not an Integer; the switch reads as on.");
  return true;
}

void GenericAdBlockerMenu::OnStart() {
  if (!Table()) {
    Platform::Log::Error("Failed to read the advertisement switches on '" + sceneObject().name() +
                         "': no GameParameterTable is registered; every switch reads as on.");
  }
  intAdEnabled = ReadSwitch(InterstitialParamName);
  rwAdEnabled = ReadSwitch(RewardedParamName);
  bannerAdEnabled = ReadSwitch(BannerParamName);
  if (auto* w = toggleInterstitialAdButton.get()) w->SetDisplayValue(intAdEnabled);
  if (auto* w = toggleRewardedAdButton.get()) w->SetDisplayValue(rwAdEnabled);
  if (auto* w = toggleBannerAdButton.get()) w->SetDisplayValue(bannerAdEnabled);
}

void GenericAdBlockerMenu::ToggleVariable(bool& variable, const std::string& paramName,
                                          ToggleCheatButton* toggleButton) {
  // The flag flips before the table is looked up, so without a table the widget still changes and
  // just the write is skipped, with an error.
  variable = !variable;
  if (GameParameterTable* table = Table()) {
    table->SetValue(paramName, GameParameterValue(variable ? 1 : 0));
  } else {
    Platform::Log::Error("Failed to set game parameter '" + paramName + "' from '" +
                         sceneObject().name() + "': no GameParameterTable is registered.");
  }
  if (toggleButton) toggleButton->SetDisplayValue(variable);
}

void GenericAdBlockerMenu::OnInterstitialToggle() {
  ToggleVariable(intAdEnabled, InterstitialParamName, toggleInterstitialAdButton.get());
}
void GenericAdBlockerMenu::OnRewardedToggle() {
  ToggleVariable(rwAdEnabled, RewardedParamName, toggleRewardedAdButton.get());
}
void GenericAdBlockerMenu::OnBannerToggle() {
  ToggleVariable(bannerAdEnabled, BannerParamName, toggleBannerAdButton.get());
}

}  // namespace Talvo::Hestor::Common::Cheats
