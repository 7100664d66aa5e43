// Drop-downs, input fields and toggles driven through the event system.
#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"

using namespace Platform;

// Gives a test an empty canvas to build its control on. Controls are then worked by taps at screen
// positions and by typed keys, so the event system is part of what is tested.
class Controls : public Testing::UiTest {
 protected:
  Controls() { canvas = &UIFactory::CreateCanvas("Canvas"); }
  // The rectangle is read at the moment of the call, so it reflects the current layout. The object
  // must have a RectTransform; the result of the lookup is not checked.
  Vector2 CentreOf(const SceneObject& o) {
    return o.GetComponent<RectTransform>()->screenRect().center();
  }
  Canvas* canvas;
};

TEST_F(Controls, DropdownOpensPicksAndCloses) {
  Dropdown& d = UIFactory::CreateDropdown("Quality", canvas->transform(),
                                          UILayout::At({0.5f, 0.5f}, {0, 200}, {400, 80}),
                                          {"Low", "Medium", "High"});
  std::vector<int32_t> changes;
  d.onValueChanged.AddListener([&](int32_t v) { changes.push_back(v); });
  EXPECT_EQ(d.captionText->text(), "Low");

  Tap(CentreOf(d.sceneObject()));
  // Fatal on failure, because the list object is dereferenced on the next line.
  ASSERT_TRUE(d.isExpanded());
  Transform& list = d.listObject()->transform();
  ASSERT_EQ(list.childCount(), 3u);
  // Rows stand in the order of the options, so child 2 is "High".
  Tap(CentreOf(list.GetChild(2)->sceneObject()));
  EXPECT_EQ(d.value(), 2);
  EXPECT_EQ(changes, (std::vector<int32_t>{2}));
  EXPECT_EQ(d.captionText->text(), "High");
  EXPECT_FALSE(d.isExpanded());

  // A press outside the open list closes it without a change.
  Tap(CentreOf(d.sceneObject()));
  ASSERT_TRUE(d.isExpanded());
  Tap({5, 5});
  EXPECT_FALSE(d.isExpanded());
  EXPECT_EQ(d.value(), 2);

  // Values from code are clamped; notifications only for changes.
  d.SetValue(7);
  d.SetValue(-3);
  d.SetValueWithoutNotify(1);
  // 7 is clamped to 2, which is already the value, so it stays silent. -3 is clamped to 0 and is
  // reported. The silent set to 1 adds nothing, though the caption below follows it.
  EXPECT_EQ(changes, (std::vector<int32_t>{2, 0}));
  EXPECT_EQ(d.captionText->text(), "Medium");
  // With no options left the value falls back to 0 and the caption is emptied.
  d.ClearOptions();
  EXPECT_EQ(d.value(), 0);
  EXPECT_EQ(d.captionText->text(), "");
}

TEST_F(Controls, InputFieldFiltersTypedTextByContentType) {
  struct Case {
    InputField::ContentType type;
    // Counted in characters, not bytes; 0 means no limit.
    int32_t limit;
    const char* typed;
    const char* expected;
  };
  // The rules behind the results: a line break is dropped, a limit of 2 keeps two accented letters
  // although they take four bytes, a minus counts only at the front, and a second decimal point is
  // dropped while the digits after it stay.
  const Case cases[] = {
      {InputField::ContentType::Standard, 0, "Hi there\n", "Hi there"},
      {InputField::ContentType::Standard, 3, "abcdef", "abc"},
      {InputField::ContentType::Standard, 2, "\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9"},
      {InputField::ContentType::IntegerNumber, 0, "-12a3-", "-123"},
      {InputField::ContentType::DecimalNumber, 0, "1.2.3x", "1.23"},
      {InputField::ContentType::Alphanumeric, 0, "a b_c9", "abc9"},
  };
  InputField& f = UIFactory::CreateInputField("Name", canvas->transform(),
                                              UILayout::At({0.5f, 0.5f}, {0, 0}, {600, 100}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    f.contentType = c.type;
    f.characterLimit = c.limit;
    // One field serves the whole table, so the text of the case before has to go, or it would
    // count towards the limit and the sign and point rules.
    f.SetTextWithoutNotify("");
    Tap(CentreOf(f.sceneObject()));
    ASSERT_TRUE(f.isFocused());
    Type(c.typed);
    EXPECT_EQ(f.text(), c.expected);
    Tap({5, 5});  // elsewhere: editing ends
    EXPECT_FALSE(f.isFocused());
  }
}

TEST_F(Controls, InputFieldEditingKeysAndNotifications) {
  InputField& f = UIFactory::CreateInputField("Name", canvas->transform(),
                                              UILayout::At({0.5f, 0.5f}, {0, 0}, {600, 100}));
  std::vector<std::string> changed, ended, submitted;
  // Three separate lists, so that a wrong or doubled notification shows which event sent it.
  f.onValueChanged.AddListener([&](std::string s) { changed.push_back(s); });
  f.onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });
  f.onSubmit.AddListener([&](std::string s) { submitted.push_back(s); });

  Type("ignored");  // not focused yet
  EXPECT_EQ(f.text(), "");
  Tap(CentreOf(f.sceneObject()));
  Type("ab");
  Type("\xc3\xa9");
  EXPECT_FALSE(f.placeholder->enabled());
  Press(Key::Backspace);  // removes the whole two-byte character
  EXPECT_EQ(f.text(), "ab");
  EXPECT_EQ(f.textComponent->text(), "ab");
  // Return submits, ends the edit and clears the selection in the event system.
  Press(Key::Return);
  EXPECT_FALSE(f.isFocused());
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
  // One entry for each Type call or key press, not for each character: "ab" is reported once.
  EXPECT_EQ(changed, (std::vector<std::string>{"ab", "ab\xc3\xa9", "ab"}));
  EXPECT_EQ(submitted, (std::vector<std::string>{"ab"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"ab"}));

  // Escape restores the text the edit started with.
  Tap(CentreOf(f.sceneObject()));
  Type("cd");
  Press(Key::Escape);
  EXPECT_EQ(f.text(), "ab");
  // Cancelling still ends the edit, with the restored text, but adds no submit.
  EXPECT_EQ(ended.back(), "ab");
  EXPECT_EQ(submitted.size(), 1u);
}

TEST_F(Controls, ToggleFlipsAndShowsItsCheckMark) {
  Toggle& t = UIFactory::CreateToggle("Sound", canvas->transform(),
                                      UILayout::At({0.5f, 0.5f}, {0, 0}, {100, 100}));
  std::vector<bool> values;
  t.onValueChanged.AddListener([&](bool on) { values.push_back(on); });
  ASSERT_TRUE(t.isOn());
  Tap(CentreOf(t.sceneObject()));
  EXPECT_FALSE(t.isOn());
  EXPECT_FALSE(t.graphic->enabled());
  Tap(CentreOf(t.sceneObject()));
  t.SetIsOn(true);  // no change, no notification
  t.SetIsOnWithoutNotify(false);
  // Only the two taps are reported. The check mark below still follows the silent change.
  EXPECT_EQ(values, (std::vector<bool>{false, true}));
  EXPECT_FALSE(t.graphic->enabled());
}
