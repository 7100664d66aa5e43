// MenuManager: keeps track of the one open menu of a scene and closes it when another
// opens; at start it lets every menu run its creation work while it ends hidden, then
// opens the initial menu if the scene asks for one.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Menus/Menu.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::Common::MenuManagement {

class MenuManager final : public Platform::Component {
  PLATFORM_TYPE_NAME(MenuManager)

 public:
  // Every menu of the scene.
  std::vector<Platform::Ref<Menu<>>> menus;
  bool hasInitialMenu = false;
  int32_t initialMenuIndex = 0;

  // The cached manager while it lives; otherwise the loaded scenes are searched (inactive
  // objects included) and the result, possibly none, is cached.
  static MenuManager* Instance();

  // Opens `menu` unless it is already the open one, closing the open one first.
  void OpenMenu(Menu<>* menu);
  // Closes the open menu, whichever it is; the argument is not used. Nothing happens when
  // no menu is open.
  void CloseMenu(Menu<>* menu);
  // The open menu, or null.
  Menu<>* ActiveMenu() const { return activeMenu_.get(); }

  // A second live manager removes itself at the end of the frame and does nothing else;
  // the first runs the start-up (Initialize).
  void OnCreate() override;
  void Reflect(Platform::Visitor& v) override;

  static void ResetForTests() { instance_.reset(); }

 private:
  void Initialize();
  void Open(Menu<>& menu);
  void CloseActive();

  Platform::Ref<Menu<>> activeMenu_;
  static inline Platform::Ref<MenuManager> instance_;
};

}  // namespace Talvo::Hestor::Common::MenuManagement
