// IHittable: a world object a thrown ball can hit; the ball passes its own power.
#pragma once

namespace Talvo::Game {

class IHittable {
 public:
  virtual ~IHittable() = default;
  virtual void OnHit(int bulletPower) = 0;
};

}  // namespace Talvo::Game
