// ICollectible: a world object the player can touch; the player picked this object up.
#pragma once

namespace Talvo::Game {

class ICollectible {
 public:
  virtual ~ICollectible() = default;
  virtual void OnCollected() = 0;
};

}  // namespace Talvo::Game
