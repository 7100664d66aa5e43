// InterstitialAndRewardedAdBlocker: marks levels free of interstitial and rewarded advertisements
// (NoAd).
#pragma once

#include "devtools/CheatTools/AddBlocker.h"

namespace Talvo::Hestor::Common::Cheats {

class InterstitialAndRewardedAdBlocker final : public AddBlocker {
  PLATFORM_TYPE_NAME(InterstitialAndRewardedAdBlocker)

 public:
  void BlockSelectedLevel() override {
    Block(LevelManagement::Levels::LevelAdRelation::NoAd, false);
  }
  void BlockAllLevels() override { Block(LevelManagement::Levels::LevelAdRelation::NoAd, true); }
};

}  // namespace Talvo::Hestor::Common::Cheats
