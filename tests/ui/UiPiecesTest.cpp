// The pieces gameplay reads per frame or sets from data: the primary pointer (corner-tap
// gestures), the UI fades, and a drawn easing curve loaded from a template.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/CloneRemap.h"
#include "platform/assets/MemoryAssetSource.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/assets/Visitor.h"
#include "platform/tween/EaseCurve.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "tests/ui/UiFixture.h"

using namespace Platform;

namespace {

// Drives pointer state, alpha tweens and a reflected curve through whole engine frames and checks
// what gameplay would read afterwards. The pointer test goes through Read, which queues a batch of
// events, runs one frame and flattens the answers of Input into a string, so pointer state carries
// over from one call to the next. The other two tests build their own scene objects and feed no
// pointer events.
class UiPiecesTest : public Testing::UiTest {
 protected:
  // What Input reports after one frame of `events`.
  std::string Read(const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) Send(e);
    Frame();
    Vector2 p = Input::pointerPosition();
    return std::string(Input::GetPointerDown() ? "down " : "") + (Input::GetPointerUp() ? "up " : "") +
           (Input::GetPointer() ? "held " : "") + std::to_string(static_cast<int>(p.x)) + "," +
           std::to_string(static_cast<int>(p.y));
  }
};

TEST_F(UiPiecesTest, ThePrimaryPointerPerFrame) {
  // Frame by frame: what happened, what Input says afterwards.
  struct Step {
    std::vector<InputEvent> events;
    const char* reads;
  };
  // The rows build on each other: finger 1 goes down in the fourth row and lifts only in the
  // sixth. In the frame of a press the press point is reported even if a move or release follows,
  // so the move to 30,40 shows one frame later and the tap reads 5,950, not 6,950. After a release
  // the last point remains, and a cancel reads as an up.
  const Step steps[] = {
      {{}, "0,0"},
      {{InputEvent::Down(0, {10, 20}), InputEvent::Move(0, {30, 40})}, "down held 10,20"},
      {{}, "held 30,40"},
      {{InputEvent::Down(1, {500, 900})}, "held 30,40"},  // a second finger is not primary
      {{InputEvent::Up(0, {35, 45})}, "up 35,45"},
      {{InputEvent::Up(1, {500, 900})}, "35,45"},
      {{InputEvent::Down(1, {5, 950}), InputEvent::Up(1, {6, 950})}, "down up 5,950"},  // a tap
      {{InputEvent::Down(2, {7, 7}), InputEvent::Cancel(2)}, "down up 7,7"},
  };
  int frame = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(frame++);
    EXPECT_EQ(Read(s.events), s.reads);
  }
  EXPECT_EQ(Input::GetMouseButtonDown(0), Input::GetPointerDown());
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
}

TEST_F(UiPiecesTest, FadesOfACanvasGroupAnImageAndAText) {
  SceneObject& o = SceneObject::Create("Panel");
  CanvasGroup& group = o.AddComponent<CanvasGroup>();
  Image& image = SceneObject::Create("Icon").AddComponent<Image>();
  Text& text = SceneObject::Create("Label").AddComponent<Text>();
  image.SetColor(Color(1, 0, 0, 1));
  DOFade(group, 0, 0.5f).SetEase(Ease::Linear);
  DOFade(image, 0.5f, 0.5f).SetEase(Ease::Linear);
  Tween textFade = DOFade(text, 0, 1).SetEase(Ease::Linear);
  // At 60 frames a second, 15 frames are 0.25 s, half of the two 0.5 s fades: 1 to 0 stands at
  // 0.5, and 1 to 0.5 at 0.75.
  Frame(15);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-3f);
  EXPECT_NEAR(image.color().a, 0.75f, 1e-3f);
  EXPECT_EQ(image.color().r, 1) << "only the alpha changes";
  Frame(15);
  EXPECT_EQ(group.alpha, 0);
  EXPECT_EQ(image.color().a, 0.5f);
  // The text fade lasts a full second and is only half done here, so it can be inactive only
  // because its target is gone.
  DestroyImmediate(&text.sceneObject());
  Frame();
  EXPECT_FALSE(textFade.IsActive()) << "a fade belongs to what it fades";
}

class Jumper : public Component {
  PLATFORM_TYPE_NAME(Jumper)

 public:
  EaseCurve jumpEase;
  void Reflect(Visitor& v) override {
    Component::Reflect(v);
    // The field name has to equal the "jumpEase" key of the template for the curve to receive its
    // keys.
    v.Field("jumpEase", jumpEase);
  }
};

TEST_F(UiPiecesTest, ADrawnEasingCurveComesFromData) {
  // The registry is static and shared between tests, so it is emptied before and after. Jumper
  // must be registered before the load, which names the class by its "type" string.
  TypeRegistry::ResetForTests();
  RegisterType<Jumper>();
  InstallCloneRemap(runtime());
  auto db = std::make_unique<AssetDatabase>(std::make_unique<MemoryAssetSource>(std::map<std::string, std::string>{
      {"j.template.json", R"({"objects": [{"id": 1, "name": "J", "components": [{"type": "Jumper",
        "jumpEase": {"keys": [{"time": 0, "value": 0, "outTangent": 0},
                              {"time": 0.5, "value": 1},
                              {"time": 1, "value": 0, "inTangent": -4}]}}]}]})"}}));
  ObjectTemplate* t = db->LoadTemplate("j.template.json");
  ASSERT_NE(t, nullptr) << db->errors()[0].Message();
  Jumper* j = Instantiate(*t).GetComponent<Jumper>();
  ASSERT_NE(j, nullptr);
  ASSERT_EQ(j->jumpEase.keys.size(), 3u);
  EXPECT_EQ(j->jumpEase.keys[2].inTangent, -4);
  EXPECT_EQ(j->jumpEase.Evaluate(0.5f), 1);
  EXPECT_EQ(j->jumpEase.Problem(), "");
  TypeRegistry::ResetForTests();
}

}  // namespace
