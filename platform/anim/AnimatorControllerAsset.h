// AnimatorControllerAsset: an animator controller and its clips as a data file
// (*.asset.json), shared by every animator that names it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/TypeName.h"

namespace Platform {

class AnimatorControllerAsset : public DataAsset {
  PLATFORM_TYPE_NAME(AnimatorControllerAsset)

 public:
  // A state plays a clip of this asset by its name; no name holds the pose.
  struct State {
    std::string name;
    std::string clip;
    float speed = 1.0f;
    std::string speedParameter;

    void Reflect(Visitor& v);
  };

  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<State> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;

  void Reflect(Visitor& v) override;

  // The controller named after the asset, built on first use and shared from then on;
  // null, with the reason logged once, when a state names a clip the asset does not have
  // or two clips share a name. The animator checks the rest when it is given it.
  std::shared_ptr<const AnimatorController> controller() const;

 private:
  mutable std::shared_ptr<const AnimatorController> controller_;
  mutable bool built_ = false;
};

}  // namespace Platform
