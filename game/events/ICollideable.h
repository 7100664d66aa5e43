// ICollideable: a world object the player can touch; the player ran into this object; the player is
// knocked back after the call.
#pragma once

namespace Talvo::Game {

class ICollideable {
 public:
  virtual ~ICollideable() = default;
  virtual void Collide() = 0;
};

}  // namespace Talvo::Game
