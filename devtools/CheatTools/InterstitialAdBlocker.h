// InterstitialAdBlocker: marks levels free of interstitial advertisements (NoInterstitial).
#pragma once

#include "devtools/CheatTools/AddBlocker.h"

namespace Talvo::Hestor::Common::Cheats {

// Passes NoInterstitial to the inherited Block for either request; the two overrides differ only
// in the flag, false for the selected level and true for all levels.
class InterstitialAdBlocker final : public AddBlocker {
  PLATFORM_TYPE_NAME(InterstitialAdBlocker)

 public:
  void BlockSelectedLevel() override {
    Block(LevelManagement::Levels::LevelAdRelation::NoInterstitial, false);
  }
  void BlockAllLevels() override {
    Block(LevelManagement::Levels::LevelAdRelation::NoInterstitial, true);
  }
};

}  // namespace Talvo::Hestor::Common::Cheats
