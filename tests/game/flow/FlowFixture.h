// The fixture of the game-flow tests: the level modules booted on in-memory levels (see
// tests/levels/LevelFixture.h), a money manager, and a level shell built in code the way
// the game's level shell template lays it out: a state machine with the three game states,
// the three menus with their buttons, the level label and the reward panel.
#pragma once

#include <string>
#include <vector>

#include "core/EventBus/EventBus.h"
#include "core/Menus/MenuManager.h"
#include "core/StateMachine/StateMachine.h"
#include "game/economy/MoneyManager.h"
#include "game/events/ClaimButtonClickedEvent.h"
#include "game/events/CollectibleCollectedEvent.h"
#include "game/events/GameEndEvent.h"
#include "game/flow/EndingState.h"
#include "game/flow/GameplayState.h"
#include "game/flow/TutorialState.h"
#include "game/flow/LevelCompletedUI.h"
#include "game/flow/LevelView.h"
#include "game/flow/AlwaysOpenMenu.h"
#include "game/flow/EndingMenu.h"
#include "game/flow/TutorialMenu.h"
#include "game/flow/States.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIFactory.h"
#include "tests/levels/LevelFixture.h"

namespace FlowTesting {

namespace G = Talvo::Game;
namespace EB = Talvo::Hestor::Common::EventBus;
using Talvo::Hestor::Common::LevelStartEvent;
using Talvo::Hestor::Common::MenuManagement::MenuManager;

// Builds a complete level flow in memory and hands tests the pointers they need to drive it.
// StartGame boots the levels, wakes a money manager and loads the first level, then BuildShell
// assembles the shell under an inactive root and returns a Shell that owns none of the objects it
// points to. Tests press its buttons, emit events through Collect and EndGame, and read the result
// from OpenMenu and the texts. Menus, states, money and event buses keep static state shared by
// the whole process, so the fixture resets it before and after each test.
struct Shell {
  // Destroying this object takes the whole shell with it, after which the other pointers here must
  // not be used; assign a fresh BuildShell result instead.
  Platform::SceneObject* root = nullptr;
  Talvo::Hestor::StateMachine::StateMachine* machine = nullptr;
  G::TutorialState* tutorial = nullptr;
  G::GameplayState* gameplay = nullptr;
  G::EndingState* ending = nullptr;
  G::TutorialMenu* tutorialMenu = nullptr;
  G::AlwaysOpenMenu* gameplayMenu = nullptr;
  G::EndingMenu* endingMenu = nullptr;
  Platform::Button* start = nullptr;
  Platform::Button* claim = nullptr;
  Platform::Text* reward = nullptr;
  Platform::Text* levelLabel = nullptr;
  // Sits on the flow object or on the ending menu, depending on BuildShell's argument.
  G::LevelCompletedUI* panel = nullptr;
};

class FlowTest : public LevelTesting::LevelTest {
 protected:
  // Statics outlive a test, so leftovers from whatever ran earlier in the process are dropped
  // before this one starts.
  FlowTest() { ResetFlowStatics(); }
  void TearDown() override {
    // The base teardown goes first, so anything it still changes in the statics is cleared by the
    // reset after it.
    LevelTest::TearDown();
    ResetFlowStatics();
  }
  // Static and callable in mid-test: the tests that restart call it just before BuildShell, so the
  // new shell comes up on reset statics.
  static void ResetFlowStatics() {
    MoneyManager::ResetForTests();
    G::LevelCompletedUI::ResetForTests();
    G::States::ResetForTests();
    MenuManager::ResetForTests();
    G::TutorialMenu::ResetForTests();
    G::AlwaysOpenMenu::ResetForTests();
    G::EndingMenu::ResetForTests();
    // Each event type has a bus of its own, so an event newly used by the flow needs its own line
    // here.
    EB::EventBus<LevelStartEvent>::ResetForTests();
    EB::EventBus<G::GameEndEvent>::ResetForTests();
    EB::EventBus<G::CollectibleCollectedEvent>::ResetForTests();
    EB::EventBus<G::ClaimButtonClickedEvent>::ResetForTests();
  }

  // Boots the levels, adds the money manager and loads the first level with a fresh shell.
  void StartGame(const LevelTesting::Game& game = {}) {
    Boot(game);
    Platform::SceneObject& hud = Platform::SceneObject::Create("HUD");
    hud.SetActive(false);
    money = &hud.AddComponent<MoneyManager>();
    hud.SetActive(true);
    // Loaded ahead of the shell, so the shell wakes with a current level in place.
    loader().LoadFirstLevel();
    shell = BuildShell();
    // Lets the components do their first-frame work before the test looks at the shell.
    Frame();
  }

  // The shell as the template has it, every field set before anything comes alive. With
  // `panelOnEndingMenu` the reward panel sits on the ending menu (hidden during the run).
  static Shell BuildShell(bool panelOnEndingMenu = false) {
    using namespace Platform;
    Shell s;
    Canvas& canvas = UIFactory::CreateCanvas("Level Shell");
    s.root = &canvas.sceneObject();
    // Components added under an inactive root do not wake, so the pointers between them can be
    // filled in any order until the root is switched on at the end.
    s.root->SetActive(false);
    auto menuObject = [&](const char* name) -> SceneObject& {
      return UIFactory::CreateElement(name, canvas.transform(), UILayout::Fill()).sceneObject();
    };
    SceneObject& tutorialObject = menuObject("Tutorial");
    SceneObject& gameplayObject = menuObject("Gameplay");
    SceneObject& endingObject = menuObject("Ending");
    s.start = &UIFactory::CreateButton("Start", tutorialObject.transform(),
                                       UILayout::At({0.5f, 0.2f}, {0, 0}, {600, 200}), "START");
    s.levelLabel = &UIFactory::CreateText("Level", gameplayObject.transform(),
                                          UILayout::At({0.5f, 1}, {0, -80}, {600, 100}), "");
    s.claim = &UIFactory::CreateButton("Claim", endingObject.transform(),
                                       UILayout::At({0.5f, 0.2f}, {0, 0}, {600, 200}), "CLAIM");
    s.reward = &UIFactory::CreateText("Reward", endingObject.transform(),
                                      UILayout::At({0.5f, 0.5f}, {0, 0}, {600, 200}), "");
    s.tutorialMenu = &tutorialObject.AddComponent<G::TutorialMenu>();
    s.tutorialMenu->StartGameButton = s.start;
    s.gameplayMenu = &gameplayObject.AddComponent<G::AlwaysOpenMenu>();
    s.endingMenu = &endingObject.AddComponent<G::EndingMenu>();

    SceneObject& flow = SceneObject::Create("Flow");
    // Comes before the first AddComponent: until it hangs under the inactive root this object is
    // active, and its components would wake at once with empty fields.
    flow.transform().SetParent(&canvas.transform(), false);
    s.machine = &flow.AddComponent<Talvo::Hestor::StateMachine::StateMachine>();
    s.tutorial = &flow.AddComponent<G::TutorialState>();
    s.gameplay = &flow.AddComponent<G::GameplayState>();
    s.ending = &flow.AddComponent<G::EndingState>();
    // Waking the root must not start all three states together, so they begin disabled and
    // entering one is left to the machine. The vector names the common base type, which a bare
    // braced list of three different pointer types could not deduce.
    for (Component* state : std::vector<Component*>{s.tutorial, s.gameplay, s.ending}) state->SetEnabled(false);
    s.machine->states = {s.tutorial, s.gameplay, s.ending};
    G::States& states = flow.AddComponent<G::States>();
    states.tutorialState = s.tutorial;
    states.gameplayState = s.gameplay;
    states.endingState = s.ending;
    MenuManager& manager = flow.AddComponent<MenuManager>();
    manager.menus = {s.tutorialMenu, s.gameplayMenu, s.endingMenu};
    // The place decides when the panel starts to count. On the flow object it wakes with the
    // shell, so coins of 10 and 15 raise the reward from 100 to 125; on the ending menu it wakes
    // after the run and has missed both, so the reward stays at 100.
    SceneObject& panelObject = panelOnEndingMenu ? endingObject : flow;
    s.panel = &panelObject.AddComponent<G::LevelCompletedUI>();
    s.panel->earnedMoneyText = s.reward;
    s.panel->claimButton = s.claim;
    G::LevelView& view = gameplayObject.AddComponent<G::LevelView>();
    // The Ref is spelled out because SetField deduces its type from this argument; a plain pointer
    // would be written over the field as the wrong type.
    SetField(view, "levelText", Platform::Ref<Platform::Text>(s.levelLabel));
    s.root->SetActive(true);
    return s;
  }

  // Sets a (private) field through the component's field list, as data does.
  template <class T>
  static void SetField(Platform::Component& component, std::string_view name, T value) {
    // Reflect hands the visitor each field by name and address, which reaches private members
    // without a friend declaration.
    struct Setter final : Platform::Visitor {
      std::string_view name;
      T value;
      bool done = false;
      // The address arrives untyped and the field type is ignored, so T must be exactly the
      // declared type of the field.
      void VisitField(std::string_view field, void* target, const Platform::FieldType&) override {
        if (field == name) {
          *static_cast<T*>(target) = value;
          done = true;
        }
      }
    } setter;
    setter.name = name;
    setter.value = std::move(value);
    component.Reflect(setter);
    // Catches a misspelled or renamed field. A failed ASSERT returns from this function only, so
    // the calling test still runs on.
    ASSERT_TRUE(setter.done) << name;
  }

  // Which menu is open: "tutorial", "gameplay", "ending" or "none".
  std::string OpenMenu() const {
    MenuManager* manager = MenuManager::Instance();
    // No manager and no open menu both read as "none".
    auto* open = manager ? manager->ActiveMenu() : nullptr;
    if (!open) return "none";
    if (open == shell.tutorialMenu) return "tutorial";
    if (open == shell.gameplayMenu) return "gameplay";
    if (open == shell.endingMenu) return "ending";
    // A menu that does not belong to `shell`, for example when a new shell was built but not
    // assigned to the member.
    return "other";
  }

  // Goes through the bus with no sender. Listeners run inside Emit, so a test can read the reward
  // text straight away without a frame.
  static void Collect(const std::string& name, int32_t value) {
    EB::EventBus<G::CollectibleCollectedEvent>::Emit(nullptr, G::CollectibleCollectedEvent(name, value));
  }
  static void EndGame() { EB::EventBus<G::GameEndEvent>::Emit(nullptr, G::GameEndEvent()); }

  // Set by StartGame; a test that boots by itself must set it before reading the balance.
  MoneyManager* money = nullptr;
  Shell shell;
};

}  // namespace FlowTesting
