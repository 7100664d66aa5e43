// ISealableGate: a gate that a barrier can seal. The player's collision handler asks it
// on contact: a sealed gate knocks the player back and then lets the player pass.
#pragma once

namespace Talvo::Game {

class ISealableGate {
 public:
  virtual ~ISealableGate() = default;
  // True while the gate has a sealer and that sealer is sealed.
  virtual bool IsSealed() const = 0;
};

}  // namespace Talvo::Game
