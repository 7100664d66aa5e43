// Opening and closing menus, and the manager's start-up.
#include "core/Menus/MenuManager.h"

#include <string>

#include "core/Utility/NumberText.h"
#include "platform/app/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneObject.h"

namespace Talvo::Hestor::Common::MenuManagement {

namespace detail {

MenuManager* FindMenuManager() {
  return MenuManager::Instance();
}
void OpenWith(MenuManager& manager, Menu<>& menu) {
  manager.OpenMenu(&menu);
}
void CloseWith(MenuManager& manager, Menu<>* menu) {
  manager.CloseMenu(menu);
}

}  // namespace detail

MenuManager* MenuManager::Instance() {
  if (MenuManager* cached = instance_.get()) return cached;
  instance_ =
      Platform::Runtime::TryCurrent() ? Platform::FindObjectOfType<MenuManager>(true) : nullptr;
  return instance_.get();
}

void MenuManager::OpenMenu(Menu<>* menu) {
  if (!Platform::IsAlive(menu)) {
    Platform::Log::Error("Failed to open a menu on '" + name() + "': the menu is null.");
    return;
  }
  if (activeMenu_.get() == menu) return;
  Open(*menu);
}

void MenuManager::CloseMenu(Menu<>*) {
  if (activeMenu_) CloseActive();
}

void MenuManager::Open(Menu<>& menu) {
  if (activeMenu_) CloseActive();
  activeMenu_ = &menu;
  menu.sceneObject().SetActive(true);
  menu.OnOpen();
}

void MenuManager::CloseActive() {
  Menu<>* menu = activeMenu_.get();
  menu->sceneObject().SetActive(false);
  menu->OnClose();
  // Only the menu that was open is forgotten: its OnClose handlers may have opened another.
  if (activeMenu_.get() == menu) activeMenu_.reset();
}

void MenuManager::OnCreate() {
  // As with menus, a manager leaving with its level is not the live one.
  if (MenuManager* existing = instance_.get(); existing && existing != this && !existing->isLeaving()) {
    Platform::Destroy(this);
    return;
  }
  instance_ = this;
  Initialize();
}

void MenuManager::Initialize() {
  bool initialFound = false;
  for (size_t i = 0; i < menus.size(); ++i) {
    Menu<>* menu = menus[i].get();
    if (!menu) {
      Platform::Log::Error("Failed to set up menu " +
                           Utility::NumberText::Integer(static_cast<int64_t>(i)) + " on '" +
                           name() + "': MenuManager.menus[" +
                           Utility::NumberText::Integer(static_cast<int64_t>(i)) + "] is not set.");
      continue;
    }
    // Activating runs the menu's creation work (it caches its instance), and it ends hidden.
    // A menu object that is active in the scene but not yet created (the scene is coming
    // alive, parents first) would not notice the activation, so it is switched off first.
    Platform::SceneObject& object = menu->sceneObject();
    if (object.activeSelf() && !menu->wasCreated()) object.SetActive(false);
    object.SetActive(true);
    object.SetActive(false);
    if (hasInitialMenu && static_cast<int64_t>(i) == initialMenuIndex) {
      initialFound = true;
      Open(*menu);
    }
  }
  if (hasInitialMenu && !initialFound &&
      (initialMenuIndex < 0 || static_cast<size_t>(initialMenuIndex) >= menus.size())) {
    Platform::Log::Error(
        "Failed to open the initial menu on '" + name() + "': MenuManager.initialMenuIndex is " +
        Utility::NumberText::Integer(initialMenuIndex) + " but menus has " +
        Utility::NumberText::Integer(static_cast<int64_t>(menus.size())) + " entries.");
  }
}

void MenuManager::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("menus", menus);
  v.Field("hasInitialMenu", hasInitialMenu);
  v.Field("initialMenuIndex", initialMenuIndex);
}

}  // namespace Talvo::Hestor::Common::MenuManagement
