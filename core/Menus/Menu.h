// Menus: a screen of the UI on its own scene object, shown by activating that object.
// Menu<> is the base every menu shares (what MenuManager lists); a concrete menu X derives
// from Menu<X>, which gives it one instance per class and the static Open and Close.
#pragma once

#include <string>

#include "core/Utility/FormattedName.h"
#include "platform/app/Log.h"
#include "platform/assets/PersistentCallbacks.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ObjectOps.h"

namespace Talvo::Hestor::Common::MenuManagement {

template <class T = void>
class Menu;

// The shared base ("Menu" in the framework's vocabulary): C++ cannot give a class and a
// class template one name, so the base is the template's void case.
template <>
class Menu<void> : public Platform::Component {
 public:
  // Called after the menu's scene object has been activated.
  virtual void OnOpen() = 0;
  // Called after the menu's scene object has been deactivated.
  virtual void OnClose() = 0;
};

class MenuManager;

// Defined in MenuManager.h; declared here so that Open and Close need no include cycle.
namespace detail {
MenuManager* FindMenuManager();
void OpenWith(MenuManager& manager, Menu<>& menu);
void CloseWith(MenuManager& manager, Menu<>* menu);
}  // namespace detail

template <class T>
class Menu : public Menu<void> {
  PLATFORM_TYPE_NAME(Menu)

 public:
  // Called with the menu when it opens and when it closes; bound in the scene's data or
  // added by code. Both are emptied when the menu is destroyed.
  Platform::PersistentCallbacks<Platform::Ref<T>> OpenEvent;
  Platform::PersistentCallbacks<Platform::Ref<T>> CloseEvent;

  // The cached instance while it lives; otherwise the loaded scenes are searched (inactive
  // objects included) and the result, possibly none, is cached.
  static T* Instance() {
    if (T* cached = instance_.get()) return cached;
    instance_ = Platform::HasCurrentRuntime() ? Platform::FindObjectOfType<T>(true) : nullptr;
    return instance_.get();
  }

  // Opens the instance through the scene's menu manager. Without a manager or an instance
  // in the loaded scenes this logs an error and changes nothing.
  static void Open() {
    MenuManager* manager = detail::FindMenuManager();
    T* menu = Instance();
    if (!manager || !menu) {
      Platform::Log::Error(
          "Failed to open '" + Utility::FormattedName<T>::Get() + "': there is no " +
          (manager ? Utility::FormattedName<T>::Get() : std::string("MenuManager")) +
          " in the loaded scenes.");
      return;
    }
    detail::OpenWith(*manager, *menu);
  }
  // Closes the open menu (whichever it is) when the loaded scenes have a manager.
  static void Close() {
    if (MenuManager* manager = detail::FindMenuManager()) detail::CloseWith(*manager, Instance());
  }

  void OnOpen() override { OpenEvent.Invoke(Platform::Ref<T>(static_cast<T*>(this))); }
  void OnClose() override { CloseEvent.Invoke(Platform::Ref<T>(static_cast<T*>(this))); }

  // A second instance of T removes itself at the end of the frame and does nothing else.
  // An instance on its way out (its level unloaded in this frame) is not a live one: the
  // new level's menu takes its place.
  void EngineOnCreate() override {
    T* self = static_cast<T*>(this);
    if (T* existing = instance_.get(); existing && existing != self && !existing->isLeaving()) {
      Platform::Destroy(this);
      return;
    }
    instance_ = self;
  }
  void OnDestroy() override {
    OpenEvent.RemoveAllListeners();
    OpenEvent.persistentCalls().clear();
    CloseEvent.RemoveAllListeners();
    CloseEvent.persistentCalls().clear();
  }

  void Reflect(Platform::Visitor& v) override {
    Menu<void>::Reflect(v);
    v.Field("OpenEvent", OpenEvent);
    v.Field("CloseEvent", CloseEvent);
  }

  static void ResetForTests() { instance_.reset(); }

 private:
  static inline Platform::Ref<T> instance_;
};

}  // namespace Talvo::Hestor::Common::MenuManagement

namespace Talvo::Hestor::Common::Utility {
template <>
struct FormattedName<MenuManagement::Menu<void>> {
  static std::string Get() { return "Menu"; }
};
}  // namespace Talvo::Hestor::Common::Utility
