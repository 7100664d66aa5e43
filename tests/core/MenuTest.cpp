// Menus: the manager's start-up with and without an initial menu, the order of closing
// and opening, re-opening the open menu, closing through another menu's class, the open
// and close handlers, and duplicates that remove themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Menus/Menu.h"
#include "core/Menus/MenuManager.h"
#include "tests/support/EngineFixture.h"

using Platform::LogLevel;
using Platform::SceneObject;
using Talvo::Hestor::Common::MenuManagement::Menu;
using Talvo::Hestor::Common::MenuManagement::MenuManager;

namespace {

// One journal is shared by all three menu classes, so the order of calls across different menus
// can be compared. It outlives each test, which is why SetUp empties it.
Testing::Journal& Calls() {
  static Testing::Journal calls;
  return calls;
}

// Notes its creation, activation changes, opens and closes as "<menu>.<what>"; an open
// or close also notes whether its object is active at that moment.
template <class T>
class JournalMenu : public Menu<T> {
 public:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  // The note is written before the base class runs, so it shows the object's state at the moment
  // of the call. The base call has to stay, or the menu would lose its own handling of opening and
  // closing.
  void OnOpen() override {
    Note(this->sceneObject().activeSelf() ? "open(active)" : "open(inactive)");
    Menu<T>::OnOpen();
  }
  void OnClose() override {
    Note(this->sceneObject().activeSelf() ? "close(active)" : "close(inactive)");
    Menu<T>::OnClose();
  }

 private:
  // T is the concrete menu, so the prefix comes from that class's own macro and gives lines such
  // as "MenuA.open(active)".
  void Note(const std::string& what) {
    Calls().push_back(std::string(T::StaticTypeName()) + "." + what);
  }
};
class MenuA final : public JournalMenu<MenuA> {
  PLATFORM_TYPE_NAME(MenuA)
};
class MenuB final : public JournalMenu<MenuB> {
  PLATFORM_TYPE_NAME(MenuB)
};
class MenuC final : public JournalMenu<MenuC> {
  PLATFORM_TYPE_NAME(MenuC)
};

class MenuTest : public Testing::EngineTest {
 protected:
  void SetUp() override {
    Calls().clear();
    ResetStatics();
  }
  void TearDown() override {
    EngineTest::TearDown();
    ResetStatics();
  }
  // The manager and each menu class keep static state that would carry over into the next test. A
  // menu class added to this file needs its own line here.
  static void ResetStatics() {
    MenuManager::ResetForTests();
    MenuA::ResetForTests();
    MenuB::ResetForTests();
    MenuC::ResetForTests();
  }

  // A manager on "UI" with menus A, B, C on child objects, coming alive together as a
  // loaded scene does. Menus are saved active or inactive in the scene.
  void Build(bool hasInitialMenu, int32_t initialMenuIndex, bool menusActiveInScene = false) {
    // The parent stays inactive while the manager's fields and its menu list are filled in. With
    // an active parent the manager would come alive at AddComponent, before it had any menus.
    SceneObject& ui = SceneObject::Create("UI");
    ui.SetActive(false);
    manager = &ui.AddComponent<MenuManager>();
    manager->hasInitialMenu = hasInitialMenu;
    manager->initialMenuIndex = initialMenuIndex;
    // The order of these calls is the order of the manager's list, so initialMenuIndex 0 is A, 1
    // is B and 2 is C.
    a = &Add<MenuA>("A", ui, menusActiveInScene);
    b = &Add<MenuB>("B", ui, menusActiveInScene);
    c = &Add<MenuC>("C", ui, menusActiveInScene);
    // Everything built above comes alive on this line, with the configuration complete.
    ui.SetActive(true);
  }
  template <class T>
  T& Add(const char* name, SceneObject& parent, bool active) {
    SceneObject& o = SceneObject::Create(name, &parent.transform());
    // This sets only the child's own flag. Under the inactive parent even a menu saved as active
    // does not wake yet.
    o.SetActive(active);
    T& menu = o.AddComponent<T>();
    manager->menus.emplace_back(&menu);
    return menu;
  }
  // The answer uses each object's own flag, in the order A, B, C, and takes no account of the
  // parent.
  std::vector<bool> Active() const {
    return {a->sceneObject().activeSelf(), b->sceneObject().activeSelf(),
            c->sceneObject().activeSelf()};
  }
  // Lines must match in full, so "MenuB.open(inactive)" is not counted for "MenuB.open(active)".
  // Each comparison adds 0 or 1.
  size_t Count(const std::string& call) const {
    size_t n = 0;
    for (const auto& line : Calls()) n += line == call;
    return n;
  }

  // These point at objects the scene owns, and each Build overwrites them. A test that needs the
  // earlier ones must keep them first.
  MenuManager* manager = nullptr;
  MenuA* a = nullptr;
  MenuB* b = nullptr;
  MenuC* c = nullptr;
};

TEST_F(MenuTest, StartUpCreatesEveryMenuHiddenAndOpensOnlyTheInitialOne) {
  for (bool activeInScene : {false, true}) {
    SCOPED_TRACE(activeInScene ? "menus saved active" : "menus saved inactive");
    Calls().clear();
    Build(true, 1, activeInScene);
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
    // Requiring "active" here fixes an order as well: the object is switched on before OnOpen is
    // called.
    EXPECT_EQ(Count("MenuB.open(active)"), 1u);
    // A menu saved inactive would not be created by itself, so its one "create" shows that the
    // manager woke it before hiding it again.
    for (const char* menu : {"MenuA", "MenuB", "MenuC"})
      EXPECT_EQ(Count(std::string(menu) + ".create"), 1u) << menu;
    EXPECT_EQ(MenuA::Instance(), a);
    EXPECT_EQ(manager->ActiveMenu(), b);
    // The menus are children of the manager's object and go with it. Together with the static
    // reset this lets the second round start from nothing.
    DestroyImmediate(manager->sceneObject());
    ResetStatics();
  }
}

TEST_F(MenuTest, WithoutAnInitialMenuEveryMenuEndsHidden) {
  // Index 1 is a valid entry, so the result shows that hasInitialMenu alone decides whether a menu
  // is opened.
  Build(false, 1);
  EXPECT_EQ(Active(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Count("MenuB.open(active)") + Count("MenuA.open(active)"), 0u);
  EXPECT_EQ(manager->ActiveMenu(), nullptr);
}

TEST_F(MenuTest, OpeningAnotherMenuClosesTheOpenOneFirst) {
  Build(true, 0);
  // The notes from start-up are dropped, so the exact comparison below covers only the switch from
  // A to B.
  Calls().clear();
  MenuB::Open();
  // Closing switches the object off before OnClose, and opening switches it on before OnOpen. The
  // old menu is finished completely before the new one begins.
  EXPECT_EQ(Calls(), (Testing::Journal{"MenuA.disable", "MenuA.close(inactive)", "MenuB.enable",
                                       "MenuB.open(active)"}));

  Calls().clear();
  MenuB::Open();
  EXPECT_TRUE(Calls().empty()) << "opening the open menu does nothing";

  MenuC::Close();
  EXPECT_EQ(Calls(), (Testing::Journal{"MenuB.disable", "MenuB.close(inactive)"}))
      << "Close closes the open menu, whichever class it is called on";
  Calls().clear();
  // No menu is open any more, so a second Close must leave no note.
  MenuC::Close();
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(Active(), (std::vector<bool>{false, false, false}));
}

TEST_F(MenuTest, HandlersReceiveTheMenuAndAreEmptiedWhenItIsDestroyed) {
  Build(false, 0);
  std::vector<MenuA*> opened, closed;
  a->OpenEvent.AddListener([&](Platform::Ref<MenuA> m) { opened.push_back(m.get()); });
  a->CloseEvent.AddListener([&](Platform::Ref<MenuA> m) { closed.push_back(m.get()); });
  MenuA::Open();
  // Nobody closes A directly. Its close handler runs because opening B closes the menu that was
  // open.
  MenuB::Open();
  EXPECT_EQ(opened, std::vector<MenuA*>{a});
  EXPECT_EQ(closed, std::vector<MenuA*>{a});

  Platform::DestroyImmediate(*a);  // its memory stays until the end of the frame
  // Both reads go through the destroyed menu, so no Frame() may come between the destruction and
  // these lines. The listeners also refer to local vectors of this test, which is one reason they
  // must not linger.
  EXPECT_EQ(a->OpenEvent.listenerCount(), 0u);
  EXPECT_EQ(a->CloseEvent.listenerCount(), 0u);
}

TEST_F(MenuTest, DuplicatesRemoveThemselvesAndChangeNothing) {
  Build(true, 0);
  SceneObject& extra = SceneObject::Create("Extra");
  MenuManager& second = extra.AddComponent<MenuManager>();
  second.hasInitialMenu = true;
  // A Ref turns false once its object is destroyed, so it can be tested after the frame, when a
  // plain pointer would dangle.
  Platform::Ref<MenuManager> secondRef = &second;
  Platform::Ref<MenuA> secondA = &SceneObject::Create("A2").AddComponent<MenuA>();
  Platform::Ref<SceneObject> extraRef = &extra;
  Frame();
  EXPECT_FALSE(secondRef);
  EXPECT_FALSE(secondA);
  EXPECT_TRUE(extraRef) << "only the component goes";
  EXPECT_EQ(MenuManager::Instance(), manager);
  EXPECT_EQ(MenuA::Instance(), a);
  // Neither duplicate may disturb the first manager: A, opened at start-up, is still the active
  // menu.
  EXPECT_EQ(manager->ActiveMenu(), a);
}

// A level swap: the old level's menus are destroyed (at the end of the frame) and the new
// level's come alive in the same frame. The new ones take over; they are not duplicates.
TEST_F(MenuTest, ALevelSwappedInOneFrameHandsItsMenusToTheNewLevel) {
  Build(true, 0);
  SceneObject* oldUi = &manager->sceneObject();
  // Build overwrites manager and a, so the old ones are kept in Refs beforehand.
  Platform::Ref<MenuManager> oldManager = manager;
  Platform::Ref<MenuA> oldA = a;
  // The old objects exist until the frame ends, so the new level is built while the old manager
  // and menus are still there. A check that only asked whether an instance exists would reject the
  // new ones.
  Platform::Destroy(oldUi);
  Build(true, 1);
  Frame();
  EXPECT_FALSE(oldManager);
  EXPECT_FALSE(oldA);
  // The lines below follow this pointer, so the test stops here if the new manager was removed as
  // a duplicate.
  ASSERT_TRUE(Platform::IsAlive(manager));
  EXPECT_EQ(MenuManager::Instance(), manager);
  EXPECT_EQ(MenuA::Instance(), a);
  EXPECT_EQ(manager->ActiveMenu(), b);
  // Opening by class must now reach the new level's A through the new manager, and close B on the
  // way.
  MenuA::Open();
  EXPECT_EQ(manager->ActiveMenu(), a);
  EXPECT_EQ(Active(), (std::vector<bool>{true, false, false}));
}

TEST_F(MenuTest, MissingPiecesAreReportedInsteadOfFollowed) {
  MenuA::Open();
  EXPECT_TRUE(log->Contains(
      LogLevel::Error, "Failed to open 'MenuA': there is no MenuManager in the loaded scenes."));
  // Open reports a missing manager, while Close has nothing to close and must simply return.
  EXPECT_NO_THROW(MenuA::Close());

  SceneObject& ui = SceneObject::Create("UI");
  ui.SetActive(false);
  manager = &ui.AddComponent<MenuManager>();
  // The empty entry still counts as one, so the only valid index is 0 and the 4 set below is out
  // of range. One start-up thus produces both messages.
  manager->menus.emplace_back(nullptr);
  manager->hasInitialMenu = true;
  manager->initialMenuIndex = 4;
  ui.SetActive(true);
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to set up menu 0 on 'UI': MenuManager.menus[0] is not set."));
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to open the initial menu on 'UI': MenuManager.initialMenuIndex "
                            "is 4 but menus has 1 entries."));
  // A manager exists by now, so the message names the missing menu; the first Open in this test
  // complained about the missing manager.
  MenuB::Open();
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to open 'MenuB': there is no MenuB in the loaded scenes."));
}

}  // namespace
