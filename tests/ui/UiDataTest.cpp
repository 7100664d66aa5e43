// UI components from template files: designer fields reach the live copy, calls bound in
// data run on the copy's own objects when the control fires, and bad values are load
// errors at their JSON path.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/CloneRemap.h"
#include "platform/assets/MemoryAssetSource.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/assets/Visitor.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/ThemeStyle.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTheme.h"
#include "platform/ui/UiTypes.h"
#include "tests/ui/UiFixture.h"

using namespace Platform;

namespace {

// What the bound calls reach: a count of clicks and the last value a toggle passed on.
class ClickCounter : public Component {
  PLATFORM_TYPE_NAME(ClickCounter)

 public:
  // Starts at zero and, like flag, is not passed to the visitor in Reflect(), so a test reads it
  // straight from the component to see which calls arrived.
  int32_t clicks = 0;
  // Starts true so that a bound SetFlag(false) leaves a visible change; nothing else in the class
  // writes it.
  bool flag = true;

  void Count() { ++clicks; }
  void SetFlag(bool on) { flag = on; }

  // The strings given to Method() are the names that the "method" entries in kMenu use, so
  // renaming one here means renaming it in the JSON as well. Count takes no argument and SetFlag
  // takes a bool, which gives the tests one bound call of each shape.
  void Reflect(Visitor& v) override {
    Component::Reflect(v);
    v.Method("Count", &ClickCounter::Count);
    v.Method("SetFlag", &ClickCounter::SetFlag);
  }
};

// Loads templates from an in-memory source instead of from disk. The type registry is static state
// shared by the whole process, so the fixture clears it on both sides of a test: in the
// constructor before registering its own types, and at the end of TearDown().
class UiDataTest : public Testing::UiTest {
 protected:
  // The base constructor has already run here, so runtime() can be handed to InstallCloneRemap().
  // The reset has to come before the two registrations or it would wipe them, and ClickCounter
  // needs its own registration because it is a type of this test, not one of the UI types.
  UiDataTest() {
    TypeRegistry::ResetForTests();
    RegisterUiTypes();
    RegisterType<ClickCounter>();
    InstallCloneRemap(runtime());
  }
  // Takes things down in reverse order of use: the database with its loaded assets first, while
  // the runtime and the registered types still exist, then the events and the runtime through the
  // base fixture, and the registry last.
  void TearDown() override {
    db_.reset();
    UiTest::TearDown();
    TypeRegistry::ResetForTests();
  }

  // Serves the JSON as the one file at kPath and returns the loaded template, or null when loading
  // fails; the reasons are then in db().errors(). Each call replaces the database, so the error
  // list starts afresh, and a template from an earlier call should not be used afterwards.
  ObjectTemplate* Load(const std::string& json) {
    db_ = std::make_unique<AssetDatabase>(
        std::make_unique<MemoryAssetSource>(std::map<std::string, std::string>{{kPath, json}}));
    return db_->LoadTemplate(kPath);
  }
  // Needs an earlier Load() in the same test, since db_ is null until then.
  AssetDatabase& db() { return *db_; }

  // The expected load error in kCases spells this name out, so the two change together.
  static constexpr const char* kPath = "t.template.json";

 private:
  std::unique_ptr<AssetDatabase> db_;
};

// Finds the object with a template id inside one instance of the template. Passing a copy's root
// searches that copy, and passing t.root() searches the prototype itself, which is how the tests
// compare the two. It throws when the id is missing because gtest's ASSERT macros cannot be used
// in a function that returns a value.
SceneObject& Object(const ObjectTemplate& t, SceneObject& copy, int64_t id) {
  const std::array<int64_t, 1> ids{id};
  SceneObject* found = t.Find(ids, &copy);
  if (!found) throw std::logic_error("no object " + std::to_string(id) + " in the copy");
  return *found;
}

// One row of the table: either check is set and the template must load, or error is set and it
// must not. A row with an error leaves check empty, and calling an empty std::function would
// throw.
struct Case {
  const char* name;
  // One or more JSON component objects separated by commas, without the enclosing brackets, which
  // Template() adds.
  const char* components;                           // of object 2, a child of the canvas
  // An ASSERT that fails in here returns from this function alone, so the loop still goes on to
  // the rows that follow.
  std::function<void(SceneObject& element)> check;  // when the template loads
  const char* error = nullptr;                      // the one load error otherwise
};

const Case kCases[] = {
    {"rect transform and canvas group",
     R"({"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5],
         "pivot": [0, 1], "sizeDelta": [-20, 40], "anchoredPosition": [10, -30]},
        {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false,
         "ignoreParentGroups": true})",
     [](SceneObject& e) {
       auto* rt = e.GetComponent<RectTransform>();
       ASSERT_NE(rt, nullptr);
       EXPECT_EQ(rt->anchorMin(), Vector2(0, 0.5f));
       EXPECT_EQ(rt->anchorMax(), Vector2(1, 0.5f));
       EXPECT_EQ(rt->pivot(), Vector2(0, 1));
       // The width is negative because the anchors stretch from 0 to 1 across the parent: -20
       // means 20 units narrower than the canvas. The anchors meet at 0.5 vertically, so 40 is the
       // height itself.
       EXPECT_EQ(rt->sizeDelta(), Vector2(-20, 40));
       // Against the canvas's own rectangle, which the copy only has once it is alive.
       EXPECT_EQ(rt->anchoredPosition(), Vector2(10, -30));
       auto* group = e.GetComponent<CanvasGroup>();
       ASSERT_NE(group, nullptr);
       EXPECT_EQ(group->alpha, 0.5f);
       EXPECT_FALSE(group->interactable);
       EXPECT_FALSE(group->blocksRaycasts);
       EXPECT_TRUE(group->ignoreParentGroups);
     }},
    {"filled image, with the fill amount clamped like the setter",
     R"({"type": "RectTransform"},
        {"type": "Image", "color": "#ff000080", "fillMethod": "Vertical", "fillOrigin": 1,
         "fillAmount": 1.5, "raycastTarget": false, "sprite": "bar"})",
     [](SceneObject& e) {
       auto* image = e.GetComponent<Image>();
       ASSERT_NE(image, nullptr);
       // The last two hex digits are alpha: 80 is 128 of 255, about 0.502, so comparing with 0.5
       // would fail.
       EXPECT_EQ(image->color(), Color(1, 0, 0, 128.0f / 255.0f));
       EXPECT_EQ(image->fillMethod, Image::FillMethod::Vertical);
       EXPECT_EQ(image->fillOrigin, 1);
       EXPECT_EQ(image->fillAmount(), 1.0f);
       EXPECT_FALSE(image->raycastTarget);
       EXPECT_EQ(image->sprite, "bar");
     }},
    {"text",
     R"({"type": "RectTransform"},
        {"type": "Text", "text": "<b>Play</b>", "fontSize": 48, "color": [0, 1, 0],
         "alignment": "UpperLeft", "wordWrap": false, "richText": false,
         "raycastTarget": false})",
     [](SceneObject& e) {
       auto* text = e.GetComponent<Text>();
       ASSERT_NE(text, nullptr);
       // The tags are still there because text() gives back the string as written; richText is off
       // in this row.
       EXPECT_EQ(text->text(), "<b>Play</b>");
       EXPECT_EQ(text->fontSize, 48);
       // Three numbers in the data make an opaque colour: alpha becomes 1.
       EXPECT_EQ(text->color(), Color(0, 1, 0, 1));
       EXPECT_EQ(text->alignment, TextAnchor::UpperLeft);
       EXPECT_FALSE(text->wordWrap);
       EXPECT_FALSE(text->richText);
       EXPECT_FALSE(text->raycastTarget);
     }},
    {"toggle, and a drop-down value past its options",
     R"({"type": "RectTransform"}, {"type": "Toggle", "isOn": false, "interactable": false},
        {"type": "Dropdown", "options": [{"text": "Low"}, {"text": "High"}], "value": 7})",
     [](SceneObject& e) {
       auto* toggle = e.GetComponent<Toggle>();
       ASSERT_NE(toggle, nullptr);
       EXPECT_FALSE(toggle->isOn());
       EXPECT_FALSE(toggle->interactable());
       auto* dropdown = e.GetComponent<Dropdown>();
       ASSERT_NE(dropdown, nullptr);
       ASSERT_EQ(dropdown->options.size(), 2u);
       EXPECT_EQ(dropdown->options[1].text, "High");
       // Two options give the indices 0 and 1, so the 7 in the data comes down to 1, the last one.
       EXPECT_EQ(dropdown->value(), 1);
     }},
    {"input field text passes its content type and limit",
     R"({"type": "RectTransform"},
        {"type": "InputField", "contentType": "IntegerNumber", "characterLimit": 3,
         "text": "4a5b67"})",
     [](SceneObject& e) {
       auto* field = e.GetComponent<InputField>();
       ASSERT_NE(field, nullptr);
       EXPECT_EQ(field->contentType, InputField::ContentType::IntegerNumber);
       EXPECT_EQ(field->characterLimit, 3);
       // Letters are dropped before the limit counts: "4a5b67" becomes "4567", and three
       // characters of that are "456". Cutting first would leave "4a5" and then "45".
       EXPECT_EQ(field->text(), "456");
     }},
    {"unknown enum member", R"({"type": "Text", "alignment": "Middle"})", nullptr,
     "Failed to load 't.template.json': /objects/1 (id 2, \"Element\")/components/0/alignment: expected one of "
     "the members of TextAnchor (UpperLeft, UpperCenter, UpperRight, MiddleLeft, "
     "MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight), found \"Middle\"."},
};

// Wraps a row's components into a whole template: object 1 is the canvas and root, object 2 the
// element under test. The canvas values differ from row to row in nothing, so the test checks them
// once per row along with the element.
std::string Template(const char* components) {
  return std::string(R"({"objects": [
      {"id": 1, "name": "Canvas", "components": [{"type": "RectTransform"},
        {"type": "Canvas", "sortingOrder": 3, "referenceResolution": [540, 960],
         "matchWidthOrHeight": 1}]},
      {"id": 2, "name": "Element", "parent": 1, "components": [)") +
         components + "]}]}";
}

TEST_F(UiDataTest, ComponentsLoadFromTemplates) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ObjectTemplate* t = Load(Template(c.components));
    if (c.error) {
      // A failed load yields no template at all, not a partial one. In the message, /objects/1 and
      // /components/0 are positions counted from zero, while "id 2" is the id written in the data.
      EXPECT_EQ(t, nullptr);
      ASSERT_EQ(db().errors().size(), 1u);
      EXPECT_EQ(db().errors()[0].Message(), c.error);
      continue;
    }
    // The message guards against an empty error list, since a null template without any error
    // would otherwise index past the end.
    ASSERT_NE(t, nullptr) << (db().errors().empty() ? "" : db().errors()[0].Message());
    // No frame runs between this and the checks, so the loaded values have to be in place as soon
    // as the copy exists.
    SceneObject& copy = Instantiate(*t);
    auto* canvas = copy.GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder(), 3);
    EXPECT_EQ(canvas->referenceResolution, Vector2(540, 960));
    EXPECT_EQ(canvas->matchWidthOrHeight, 1);
    c.check(Object(*t, copy, 2));
  }
}

// A canvas 1:1 with the 540 x 960 screen; the button's centre lands on pixel (370, 680).
const char* const kMenu = R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [{"type": "RectTransform"},
    {"type": "Canvas", "referenceResolution": [540, 960]}]},
  {"id": 2, "name": "Title", "parent": 1, "components": [{"type": "RectTransform"},
    {"type": "Text", "text": "Menu"}]},
  {"id": 3, "name": "Play", "parent": 1, "components": [
    {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [100, 200]},
    {"type": "Image", "color": "#336699"},
    {"type": "Button", "targetGraphic": {"ref": 3, "component": "Image"},
     "colors": {"pressedColor": [0.5, 0.5, 0.5]},
     "onClick": [{"target": {"ref": 4, "component": "ClickCounter"}, "method": "Count"}]},
    {"type": "Toggle",
     "onValueChanged": [{"target": {"ref": 4, "component": "ClickCounter"}, "method": "SetFlag"}]}]},
  {"id": 4, "name": "Menu", "parent": 1, "components": [{"type": "ClickCounter"}]}
]})";

TEST_F(UiDataTest, CallsBoundInDataRunOnTheCopy) {
  ObjectTemplate* t = Load(kMenu);
  ASSERT_NE(t, nullptr) << (db().errors().empty() ? "" : db().errors()[0].Message());
  SceneObject& copy = Instantiate(*t);
  Frame();

  SceneObject& play = Object(*t, copy, 3);
  auto* button = play.GetComponent<Button>();
  ASSERT_NE(button, nullptr);
  // Compares addresses, so a reference that still pointed at the prototype's Image would fail even
  // though both images look the same.
  EXPECT_EQ(button->targetGraphic.get(), play.GetComponent<Image>());
  EXPECT_EQ(button->colors.pressedColor, Color(0.5f, 0.5f, 0.5f, 1));
  // The data names just pressedColor inside "colors"; the other entries keep their defaults, here
  // opaque white.
  EXPECT_EQ(button->colors.normalColor, Color(1, 1, 1, 1));
  ASSERT_EQ(button->onClick.persistentCallCount(), 1u);
  EXPECT_EQ(button->onClick.persistentCalls()[0].methodName, "Count");
  EXPECT_EQ(Object(*t, copy, 2).GetComponent<Text>()->text(), "Menu");

  auto* counter = Object(*t, copy, 4).GetComponent<ClickCounter>();
  // The same object in the template itself. Its counter must stay untouched, which shows that the
  // bound target was redirected to the copy.
  auto* prototypeCounter = Object(*t, t->root(), 4).GetComponent<ClickCounter>();
  ASSERT_NE(counter, nullptr);
  // Half the screen is (270, 480), and the button's anchored position (100, 200) moves its centre
  // to (370, 680). At 200 x 100 it covers x 270 to 470 and y 630 to 730, so the tap lands well
  // inside.
  Tap({370, 680});
  EXPECT_EQ(counter->clicks, 1);
  // Fires the same click event without a pointer, so the count goes from 1 to 2.
  button->Press();
  EXPECT_EQ(counter->clicks, 2);
  EXPECT_EQ(prototypeCounter->clicks, 0);

  // The toggle's own value reaches a method that takes one, with no argument in the data.
  play.GetComponent<Toggle>()->SetIsOn(false);
  EXPECT_FALSE(counter->flag);
  EXPECT_TRUE(prototypeCounter->flag);
}

// A switch whose "ON" label is drawn over its knob: the label follows the value, and in a
// copy it is the copy's own label that follows, whether the value starts off in data or is
// flipped later.
TEST_F(UiDataTest, AToggleShowsItsOnGraphicsExactlyWhileOn) {
  ObjectTemplate* t = Load(R"({"objects": [
    {"id": 1, "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]},
    {"id": 2, "name": "Switch", "parent": 1, "components": [{"type": "RectTransform"},
      {"type": "Image"}, {"type": "Toggle", "isOn": false,
       "targetGraphic": {"ref": 2, "component": "Image"}, "graphic": {"ref": 3, "component": "Image"},
       "onGraphics": [{"ref": 4, "component": "Text"}]}]},
    {"id": 3, "name": "Knob", "parent": 2, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"id": 4, "name": "On Label", "parent": 3, "components": [{"type": "RectTransform"},
      {"type": "Text", "text": "ON"}]},
    {"id": 5, "name": "Off Label", "parent": 2, "components": [{"type": "RectTransform"},
      {"type": "Text", "text": "OFF"}]}
  ]})");
  ASSERT_NE(t, nullptr) << (db().errors().empty() ? "" : db().errors()[0].Message());
  SceneObject& copy = Instantiate(*t);
  Frame();
  auto* toggle = Object(*t, copy, 2).GetComponent<Toggle>();
  ASSERT_NE(toggle, nullptr);
  Text* on = Object(*t, copy, 4).GetComponent<Text>();
  ASSERT_EQ(toggle->onGraphics.size(), 1u);
  EXPECT_EQ(toggle->onGraphics[0].get(), on);
  EXPECT_FALSE(on->enabled());
  // The "OFF" label is not listed in onGraphics, so the toggle leaves it alone and it stays
  // visible under the knob's label.
  EXPECT_TRUE(Object(*t, copy, 5).GetComponent<Text>()->enabled());

  toggle->SetIsOn(true);
  EXPECT_TRUE(on->enabled());
  EXPECT_TRUE(toggle->graphic->enabled());
  // Skipping the notification must not skip the visuals: the label still has to go off with the
  // value.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(on->enabled());
  // The copy's label was switched off twice by now, yet the prototype's is still enabled, so the
  // toggle wrote to its own copy's label.
  EXPECT_TRUE(Object(*t, t->root(), 4).GetComponent<Text>()->enabled());
}

}  // namespace

namespace {

// A theme style from a theme file reaches the element's image, its caption and its button;
// a style that keeps its own colours takes only the shape; a missing style is one error
// that names the style, the object and the theme.
TEST_F(UiDataTest, ThemeStylesFromAThemeFileDressImagesCaptionsAndButtons) {
  // The style itself says just "shadow": true; the shadow's colour, offset and softness come from
  // the theme-wide values at the end.
  const char* theme = R"({"type": "UiTheme", "colors": {"money": [1, 0.75, 0.25]},
    "styles": {"Button": {"color": [1, 0.5, 0.25], "textColor": [0, 0.25, 0.5], "cornerRadius": 40,
                          "shadow": true, "textShadow": true, "font": "Display",
                          "pressedScale": 0.9}},
    "shadowColor": [0, 0, 0, 0.25], "shadowOffset": [0, -6], "shadowSoftness": 12})";
  // Three uses of one theme: object 2 takes the whole style and has a caption child, object 4
  // keeps its own colour, and object 5 asks for "Buton", misspelt on purpose to name a style the
  // theme lacks.
  const char* menu = R"({"objects": [
    {"id": 1, "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]},
    {"id": 2, "name": "Start", "parent": 1, "components": [{"type": "RectTransform"},
      {"type": "Image", "color": "#0000ff"}, {"type": "Button"},
      {"type": "ThemeStyle", "theme": {"asset": "ui/theme.asset.json"}, "style": "Button"}]},
    {"id": 3, "name": "Label", "parent": 2, "components": [{"type": "RectTransform"},
      {"type": "Text", "text": "START"}]},
    {"id": 4, "name": "Own Hue", "parent": 1, "components": [{"type": "RectTransform"},
      {"type": "Image", "color": "#00ff00"},
      {"type": "ThemeStyle", "theme": {"asset": "ui/theme.asset.json"}, "style": "Button",
       "keepColor": true}]},
    {"id": 5, "name": "Typo", "parent": 1, "components": [{"type": "RectTransform"},
      {"type": "Image"},
      {"type": "ThemeStyle", "theme": {"asset": "ui/theme.asset.json"}, "style": "Buton"}]}
  ]})";
  // Load() serves a single file, and this test needs the menu and the theme side by side, so it
  // builds its own database. Errors are therefore read from this one and not through db(), which
  // has nothing behind it here.
  auto database = std::make_unique<AssetDatabase>(std::make_unique<MemoryAssetSource>(
      std::map<std::string, std::string>{{kPath, menu}, {"ui/theme.asset.json", theme}}));
  ObjectTemplate* t = database->LoadTemplate(kPath);
  // The unknown style does not stop the template from loading; it shows up as a logged error once
  // the style is applied.
  ASSERT_NE(t, nullptr) << (database->errors().empty() ? "" : database->errors()[0].Message());
  SceneObject& copy = Instantiate(*t);
  Frame();

  auto* theTheme = database->Load<UiTheme>("ui/theme.asset.json");
  ASSERT_NE(theTheme, nullptr);
  EXPECT_EQ(theTheme->Colour("money"), Color(1, 0.75f, 0.25f));
  // An unknown colour name gives back the fallback passed in.
  EXPECT_EQ(theTheme->Colour("nothing", Color::black()), Color::black());

  SceneObject& start = Object(*t, copy, 2);
  auto* image = start.GetComponent<Image>();
  EXPECT_EQ(image->color(), Color(1, 0.5f, 0.25f));
  EXPECT_EQ(image->cornerRadius, 40);
  EXPECT_EQ(image->shadowColor, Color(0, 0, 0, 0.25f));
  EXPECT_EQ(image->shadowSoftness, 12);
  EXPECT_EQ(start.GetComponent<Button>()->pressedScale, 0.9f);
  // The caption has no ThemeStyle of its own: the one on its parent, object 2, sets its font,
  // colour and shadow.
  auto* caption = Object(*t, copy, 3).GetComponent<Text>();
  EXPECT_EQ(caption->font, FontFace::Display);
  EXPECT_EQ(caption->color(), Color(0, 0.25f, 0.5f));
  EXPECT_GT(caption->shadowColor.a, 0);

  auto* own = Object(*t, copy, 4).GetComponent<Image>();
  // keepColor leaves the green from the data in place, while the corner radius below still comes
  // from the style.
  EXPECT_EQ(own->color(), Color(0, 1, 0, 1));
  EXPECT_EQ(own->cornerRadius, 40);

  // The theme is called 'theme' after its file, ui/theme.asset.json, without folder and
  // extensions.
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to apply the UI style 'Buton' to 'Typo': the theme 'theme' "
                            "has no such style."));
  // Applies the missing style once more. The count covers the whole log, so a result of 1 also
  // shows that nothing else in this test logged an error.
  Object(*t, copy, 5).GetComponent<ThemeStyle>()->Apply();
  EXPECT_EQ(log->Count(LogLevel::Error), 1u) << "reported once";
}

}  // namespace
