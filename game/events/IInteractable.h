// IInteractable: a world object the player can touch; the player drove into this object.
#pragma once

namespace Talvo::Game {

class IInteractable {
 public:
  virtual ~IInteractable() = default;
  virtual void Interact() = 0;
};

}  // namespace Talvo::Game
