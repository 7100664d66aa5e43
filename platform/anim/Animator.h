// Animator: runs an AnimatorController on its object: parameters and triggers set by game
// code choose the state, whose clip is sampled onto the transforms and blend shapes
// below it once per frame (after Update, before LateUpdate).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorControllerAsset.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transient.h"
#include "platform/engine/Ref.h"

namespace Platform {

class SceneObject;

class Animator : public Component {
  PLATFORM_TYPE_NAME(Animator)

 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  // A copy (and an assigned animator) runs the same controller from its default state:
  // what it plays is worked out on first use (see Playback).

  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  // A controller that fails its check is refused with an error naming this object and
  // the problem; the animator keeps the one it had.
  bool SetController(std::shared_ptr<const AnimatorController> controller);

  float speed = 1.0f;

  // ---- Data ("controller", "speed") ----
  // The controller file the animator runs when it is created, unless code gave it a
  // controller before that.
  Ref<AnimatorControllerAsset> controllerAsset;

  void Reflect(Visitor& v) override;

  // Parameters by name. A name the controller does not have, or of another type, is
  // logged as an error naming the object and the parameter, and changes nothing
  // (reads give 0 / false).
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // A trigger stays set until a transition consumes it (or ResetTrigger).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // Jumps to a state by name (an unknown name is logged and ignored).
  void Play(std::string_view state, float normalizedTime = 0);
  // The current state's name, empty without a controller.
  std::string_view currentStateName() const;
  // Time in the current state divided by its clip length (grows past 1 unless looping).
  float normalizedTime() const;
  bool IsInTransition() const { return Run().fading; }

  // Advances by `seconds` of game time and applies the pose (the animator system calls
  // it every frame).
  void Advance(float seconds);

  void EngineOnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;  // bools and triggers
  };
  // Where one track of one state writes; resolved on first use.
  struct Binding {
    Ref<SceneObject> object;
    Ref<Component> skinned;  // the SkinnedMeshRenderer of blend-shape tracks
    int shapeIndex = -1;
    bool resolved = false;
  };

  // The parameter's index, or -1 after logging why `operation` failed.
  int FindParameter(std::string_view name, AnimatorParameterType type,
                    std::string_view operation) const;
  int FindState(std::string_view name) const;
  void Compile() const;
  void Enter(int state, float normalizedTime, float fadeSeconds);
  bool TryTransitions();
  bool Holds(size_t transition) const;
  float StateLength(int state) const;
  float StateSpeed(int state) const;
  void ApplyPose();
  Binding& BindingFor(int state, size_t track);
  bool Read(Binding& b, const ClipTrack& track, Vector3& value);
  void Write(Binding& b, const ClipTrack& track, const Vector3& value, const Quaternion* rotation);
  void LogOnce(const std::string& key, const std::string& message) const;

  std::shared_ptr<const AnimatorController> controller_;

  // Everything worked out from the controller and everything played: run-time state that
  // no copy takes, built on first use for the controller in place.
  struct Playback {
    std::weak_ptr<const AnimatorController> builtFor;  // empty until built
    std::vector<Value> values;
    std::vector<int> transitionFrom;  // state index, -1 for any state
    std::vector<int> transitionTo;
    std::vector<std::vector<int>> conditionParameter;
    std::vector<size_t> bindingBase;  // first binding of each state
    std::vector<Binding> bindings;
    int state = -1;
    float stateTime = 0;  // seconds into the current state, speed applied
    bool fading = false;
    float fadeElapsed = 0;
    float fadeDuration = 0;
    std::vector<Vector3> fadeFrom;  // per track of the current state, the pose at entry
    std::vector<bool> fadeHasFrom;
    std::vector<std::string> reported;
  };
  // The playback of the current controller, built (in its default state) when it was built
  // for none or for another controller.
  Playback& Run() const;
  mutable Transient<Playback> run_;
};

}  // namespace Platform
