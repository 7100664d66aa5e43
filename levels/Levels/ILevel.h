// A level handle as the loader, the menus and the ad tools see it, whatever its content is.
#pragma once

#include <string>

#include "levels/Levels/LevelAdRelation.h"
#include "levels/Levels/LevelType.h"

namespace Talvo::Hestor::Common::LevelManagement::Levels {

class ILevel {
 public:
  virtual ~ILevel() = default;

  virtual Levels::LevelType LevelType() const = 0;
  // For menus and log lines; not unique, and not the name in level events (Level_<index>).
  virtual std::string Name() const = 0;
  // Rewritten at run time by the cheat menu's ad blockers; never stored.
  virtual Levels::LevelAdRelation LevelAdRelation() const = 0;
  virtual void SetLevelAdRelation(Levels::LevelAdRelation relation) = 0;

  virtual bool CanShowInter() const {
    const Levels::LevelAdRelation relation = LevelAdRelation();
    return relation == Levels::LevelAdRelation::NoRewarded ||
           relation == Levels::LevelAdRelation::Default;
  }
  virtual bool CanShowRewarded() const {
    const Levels::LevelAdRelation relation = LevelAdRelation();
    return relation == Levels::LevelAdRelation::NoInterstitial ||
           relation == Levels::LevelAdRelation::Default;
  }

 protected:
  ILevel() = default;
  ILevel(const ILevel&) = default;
  ILevel& operator=(const ILevel&) = default;
};

}  // namespace Talvo::Hestor::Common::LevelManagement::Levels
