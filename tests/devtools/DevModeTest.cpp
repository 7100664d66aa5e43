// The dev-mode panel: values under "param_" keys across restarts, the lines it builds, a
// typed text that is not a number, and the hidden button's tap count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/DevMode/DevModeOpenButton.h"
#include "devtools/DevMode/DevModeOptions.h"
#include "platform/ui/UIFactory.h"
#include "tests/devtools/DevToolsFixture.h"

using namespace DevToolsTesting;
using Platform::LogLevel;
using Talvo::Hestor::Common::DevMode::DevModeOpenButton;
using Talvo::Hestor::Common::DevMode::DevModeOptions;
using Talvo::Hestor::Common::DevMode::DevModeParamLineUI;

namespace {

// Each panel test builds its panel through MakePanel and works on the lines that the panel makes
// from the prototype, one for each parameter that has a default. Typing into a line changes only
// its field; the save click parses the text and writes the value to the store, where a later panel
// finds it. The hidden button's test needs no such panel and uses a plain object as the thing to
// reveal.
class DevModeTest : public DevToolsTest {
 protected:
  // A panel (created inactive, so the fields are set before it comes alive) whose line
  // prototype is an object under an inactive holder, as a template's root never comes alive.
  DevModeOptions& MakePanel(std::vector<std::string> names, std::vector<float> defaults) {
    Platform::SceneObject& holder = Platform::SceneObject::Create("Prototypes");
    holder.SetActive(false);
    Platform::SceneObject& prototype = Platform::SceneObject::Create("Line", &holder.transform());
    // Both widgets are children of the prototype, so each line copied from it brings its own name
    // text and input field.
    auto& line = prototype.AddComponent<DevModeParamLineUI>();
    line.paramNameText =
        &Platform::UIFactory::CreateText("Name", prototype.transform(), {}, "", 20);
    line.paramValueInputField =
        &Platform::UIFactory::CreateInputField("Value", prototype.transform(), {});
    Platform::SceneObject& panel = Platform::SceneObject::Create("Panel");
    panel.SetActive(false);
    auto& options = panel.AddComponent<DevModeOptions>();
    options.parameterNames = std::move(names);
    options.defaultValues = std::move(defaults);
    options.lineTemplate = &line;
    // The built lines go under an object of their own, apart from the prototype, so Lines finds
    // the copies and never the prototype itself.
    options.entryLinesParent = &Platform::SceneObject::Create("Lines");
    panel.SetActive(true);
    Frame();  // the lines are built before the panel's first frame
    return options;
  }
  std::vector<DevModeParamLineUI*> Lines(DevModeOptions& options) {
    return options.entryLinesParent->GetComponentsInChildren<DevModeParamLineUI>();
  }
};

TEST_F(DevModeTest, SavedValueSurvivesARestartUnderItsParamKey) {
  Boot();
  DevModeOptions& options = MakePanel({"speed", "jump"}, {2, 1});
  std::vector<DevModeParamLineUI*> lines = Lines(options);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->paramNameText->text(), "speed");
  EXPECT_EQ(lines[0]->paramValueInputField->text(), "2");

  // Setting the text alone stores nothing; the save click on the next line does.
  lines[0]->paramValueInputField->SetText("0.5");
  lines[0]->OnSaveButtonClicked();
  EXPECT_EQ(options.GetValue("speed"), 0.5f);
  EXPECT_EQ(store().GetFloat("param_speed"), 0.5f);

  // The old panel and its lines are gone after these two calls, so `options` and `lines` must not
  // be used below.
  Restart();
  DestroyEverything();
  // The defaults are the same as before, so 0.5 can come only from the store, while "jump", which
  // was never saved, still reads its default of 1.
  DevModeOptions& again = MakePanel({"speed", "jump"}, {2, 1});
  EXPECT_EQ(again.GetValue("speed"), 0.5f);
  EXPECT_EQ(Lines(again)[0]->paramValueInputField->text(), "0.5");
  EXPECT_EQ(again.GetValue("jump"), 1.0f);
}

TEST_F(DevModeTest, BadTextsAndShortDefaultsAreReportedAndSaveNothing) {
  Boot();
  // Two names with one default leave "gravity" without a value. It is reported and gets no line,
  // but "speed" before it still works.
  DevModeOptions& options = MakePanel({"speed", "gravity"}, {2});
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to load dev-mode parameter 'gravity' on 'Panel': "
                            "DevModeOptions.defaultValues has 1 entries, parameterNames 2. Give "
                            "every parameter a default."));
  std::vector<DevModeParamLineUI*> lines = Lines(options);
  ASSERT_EQ(lines.size(), 1u);
  // The whole text has to be a number: "1,5" is refused rather than read as 1, and an empty field
  // does not count as 0.
  for (const char* typed : {"fast", "1,5", ""}) {
    SCOPED_TRACE(typed);
    lines[0]->paramValueInputField->SetText(typed);
    lines[0]->OnSaveButtonClicked();
    // The rejected text stays in the field, where it can be corrected, and the value in use
    // remains the default of 2.
    EXPECT_EQ(lines[0]->paramValueInputField->text(), typed);
    EXPECT_FALSE(store().HasKey("param_speed"));
    EXPECT_EQ(options.GetValue("speed"), 2.0f);
  }
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to save 'speed': \"fast\" is not a number. Type a decimal "
                            "number such as 0.5."));
  // A parameter dropped for lack of a default reads as 0, and it is this read that logs the error
  // expected next.
  EXPECT_EQ(options.GetValue("gravity"), 0.0f);
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to read dev-mode parameter 'gravity' on 'Panel': it is not "
                            "among DevModeOptions.parameterNames; reading 0."));
}

TEST_F(DevModeTest, HiddenButtonNeedsQuickTapsInARow) {
  struct Case {
    const char* name;
    std::vector<int> series;  // taps per series, with a pause longer than the timeout between
    bool revealed;
  };
  // The second row makes eight taps in all, more than enough if they added up, so it shows that a
  // pause starts the count again.
  const std::vector<Case> cases = {
      {"five quick taps", {5}, true},
      {"four, a pause, four more", {4, 4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    DestroyEverything();
    Platform::SceneObject& panel = Platform::SceneObject::Create("Hidden Panel");
    Platform::SceneObject& o = Platform::SceneObject::Create("Hidden Button");
    auto& button = o.AddComponent<DevModeOpenButton>();
    // The panel is created active; the button hides it by the end of the first frame, so the field
    // has to be set before that frame runs.
    button.hiddenUIToActivate = &panel;
    Frame();
    EXPECT_FALSE(panel.activeSelf());
    for (int taps : c.series) {
      for (int i = 0; i < taps; ++i) {
        button.OnHiddenButtonClicked();
        // Half a second between taps keeps a series going. After its last tap this wait and the
        // one below add up to 1.6 seconds, which ends it.
        Wait(0.5);
      }
      Wait(1.1);
    }
    EXPECT_EQ(panel.activeSelf(), c.revealed);
    // The button switches itself off once it has revealed the panel.
    EXPECT_EQ(button.enabled(), !c.revealed);
  }
}

}  // namespace
