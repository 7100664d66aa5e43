// RewardedAdBlocker: marks levels free of rewarded advertisements (NoRewarded).
#pragma once

#include "devtools/CheatTools/AddBlocker.h"

namespace Talvo::Hestor::Common::Cheats {

class RewardedAdBlocker final : public AddBlocker {
  PLATFORM_TYPE_NAME(RewardedAdBlocker)

 public:
  void BlockSelectedLevel() override {
    Block(LevelManagement::Levels::LevelAdRelation::NoRewarded, false);
  }
  void BlockAllLevels() override {
    Block(LevelManagement::Levels::LevelAdRelation::NoRewarded, true);
  }
};

}  // namespace Talvo::Hestor::Common::Cheats
