// The animator state machine: parameters, transitions by condition and exit time,
// cross-fades, and sampling clips onto transforms and blend shapes.
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatorSystem.h"
#include "platform/app/Log.h"
#include "platform/app/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace Platform {
namespace {

// Plays a state machine of clips on a scene object. SetController accepts a controller, and
// Compile turns its names into indexes in the Playback behind run_, which holds this animator's
// own progress: parameter values, current state, fade and bindings. Game code sets parameters by
// name; Advance then moves time on, lets TryTransitions switch states through Enter, and has
// ApplyPose write the sampled clip to the objects. The methods reach the playback through Run,
// which rebuilds it when the controller has changed, so indexes into it are good for one
// controller only.
const char* TypeWord(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  SetController(std::move(controller));
}

void Animator::EngineOnCreate() {
  // A controller already set from code takes precedence over the asset named in data.
  if (controller_) return;
  if (const AnimatorControllerAsset* asset = controllerAsset.get()) {
    if (auto controller = asset->controller()) SetController(std::move(controller));
  }
}

// A controller with a problem is refused before anything changes, so the previous one plays on.
// Null is accepted and takes the controller away.
bool Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  if (controller) {
    std::string problem = controller->Check();
    if (!problem.empty()) {
      Log::Error("Failed to use animator controller '" + controller->name + "' on '" + name() +
                 "': " + problem + ".");
      return false;
    }
  }
  controller_ = std::move(controller);
  // Starts from a fresh playback: parameters return to their defaults and the default state begins
  // again, even if the same controller is set once more.
  Compile();
  return true;
}

Animator::Playback& Animator::Run() const {
  // Same control block: built for this very controller (the weak reference keeps the block,
  // so no later controller can be mistaken for it).
  const Playback& p = *run_;
  // Neither pointer ordering before the other means that both share one control block. Comparing
  // owners needs no lock on the weak reference and also works when both are empty.
  if (p.builtFor.owner_before(controller_) || controller_.owner_before(p.builtFor)) Compile();
  return *run_;
}

// Const because reading methods reach it through Run; it changes only what run_ points to. Names
// are looked up here once, so that the work of each frame can use indexes.
void Animator::Compile() const {
  Playback& p = *run_;
  p = Playback{};
  p.builtFor = controller_;
  if (!controller_) return;
  const AnimatorController& c = *controller_;
  for (const auto& param : c.parameters)
    p.values.push_back({param.defaultFloat, param.defaultInt, param.defaultBool});
  for (const auto& t : c.transitions) {
    // -1 marks a transition that can start from any state; TryTransitions tells the two kinds
    // apart by the sign.
    p.transitionFrom.push_back(t.from == "*" ? -1 : FindState(t.from));
    p.transitionTo.push_back(FindState(t.to));
    std::vector<int> params;
    for (const auto& cond : t.conditions) {
      int index = -1;
      for (size_t i = 0; i < c.parameters.size(); ++i)
        if (c.parameters[i].name == cond.parameter) index = static_cast<int>(i);
      params.push_back(index);
    }
    p.conditionParameter.push_back(std::move(params));
  }
  // The bindings of all states lie in one array, and each state keeps the index of its first.
  // States with 2, 0 and 3 tracks get the bases 0, 2 and 2, and the array holds 5.
  size_t base = 0;
  for (const auto& s : c.states) {
    p.bindingBase.push_back(base);
    base += s.clip ? s.clip->tracks.size() : 0;
  }
  p.bindings.resize(base);
  // Check() guaranteed that the default state exists and that there is one state. The
  // default state is entered at its start, without a fade.
  const int start = std::max(0, c.defaultState.empty() ? 0 : FindState(c.defaultState));
  p.state = start;
  const auto& clip = c.states[static_cast<size_t>(start)].clip;
  const size_t tracks = clip ? clip->tracks.size() : 0;
  // Sized to the tracks of the state's clip, as in Enter, because ApplyPose indexes these arrays
  // by track during a fade.
  p.fadeFrom.assign(tracks, Vector3(0, 0, 0));
  p.fadeHasFrom.assign(tracks, false);
}

int Animator::FindState(std::string_view stateName) const {
  if (!controller_) return -1;
  const auto& states = controller_->states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

void Animator::LogOnce(const std::string& key, const std::string& message) const {
  // A wrong name in data would otherwise repeat every time game code sets it.
  if (std::find(Run().reported.begin(), Run().reported.end(), key) != Run().reported.end()) return;
  // The list belongs to the playback, so Compile clears it and a problem can be reported again
  // under a new controller.
  Run().reported.push_back(key);
  Log::Error(message);
}

// Returns an index that fits both the controller's parameters and the playback's values, or -1
// after reporting why. The setters then change nothing, and the getters return 0 or false. A
// parameter of another type counts as a failure; nothing is converted.
int Animator::FindParameter(std::string_view paramName, AnimatorParameterType type,
                            std::string_view operation) const {
  // The message is only put together when there is something to report, so that a
  // correct call allocates nothing.
  auto what = [&] {
    return "Failed to " + std::string(operation) + " '" + std::string(paramName) + "' on '" +
           name() + "': ";
  };
  if (!controller_) {
    // The key is the bare parameter name, so a name is reported once, whichever operation met it
    // first.
    LogOnce(std::string(paramName), what() + "the animator has no controller.");
    return -1;
  }
  const auto& params = controller_->parameters;
  for (size_t i = 0; i < params.size(); ++i) {
    if (params[i].name != paramName) continue;
    if (params[i].type == type) return static_cast<int>(i);
    LogOnce(std::string(paramName), what() + "it is a " + TypeWord(params[i].type) +
                                        " parameter, not a " + TypeWord(type) + " one.");
    return -1;
  }
  LogOnce(std::string(paramName),
          what() + "the controller '" + controller_->name + "' has no such parameter.");
  return -1;
}

void Animator::SetFloat(std::string_view n, float value) {
  int i = FindParameter(n, AnimatorParameterType::Float, "set the float parameter");
  if (i >= 0) Run().values[static_cast<size_t>(i)].f = value;
}
float Animator::GetFloat(std::string_view n) const {
  int i = FindParameter(n, AnimatorParameterType::Float, "read the float parameter");
  return i >= 0 ? Run().values[static_cast<size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(std::string_view n, int value) {
  int i = FindParameter(n, AnimatorParameterType::Int, "set the int parameter");
  if (i >= 0) Run().values[static_cast<size_t>(i)].i = value;
}
int Animator::GetInteger(std::string_view n) const {
  int i = FindParameter(n, AnimatorParameterType::Int, "read the int parameter");
  return i >= 0 ? Run().values[static_cast<size_t>(i)].i : 0;
}
void Animator::SetBool(std::string_view n, bool value) {
  int i = FindParameter(n, AnimatorParameterType::Bool, "set the bool parameter");
  if (i >= 0) Run().values[static_cast<size_t>(i)].b = value;
}
bool Animator::GetBool(std::string_view n) const {
  int i = FindParameter(n, AnimatorParameterType::Bool, "read the bool parameter");
  return i >= 0 && Run().values[static_cast<size_t>(i)].b;
}
void Animator::SetTrigger(std::string_view n) {
  int i = FindParameter(n, AnimatorParameterType::Trigger, "set the trigger");
  // Stays set until a transition that names it in a condition is taken or ResetTrigger clears it,
  // so it may be set well before the state that waits for it.
  if (i >= 0) Run().values[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view n) {
  int i = FindParameter(n, AnimatorParameterType::Trigger, "reset the trigger");
  if (i >= 0) Run().values[static_cast<size_t>(i)].b = false;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  int s = FindState(stateName);
  if (s < 0) {
    Log::Error("Failed to play state '" + std::string(stateName) + "' on '" + name() + "': " +
               (controller_ ? "the controller '" + controller_->name + "' has no such state."
                            : std::string("the animator has no controller.")));
    return;
  }
  // Switches without a fade and without testing any transition. The objects show the new state
  // once ApplyPose next runs, in Advance.
  Enter(s, normalizedTime, 0);
}

std::string_view Animator::currentStateName() const {
  if (!controller_ || Run().state < 0) return {};
  return controller_->states[static_cast<size_t>(Run().state)].name;
}

float Animator::StateLength(int state) const {
  const auto& clip = controller_->states[static_cast<size_t>(state)].clip;
  float length = clip ? clip->Length() : 0;
  // A state without a clip (or with an instant one) counts as one second for exit times.
  return length > 0 ? length : 1.0f;
}

float Animator::StateSpeed(int state) const {
  const AnimatorState& s = controller_->states[static_cast<size_t>(state)];
  float v = s.speed;
  if (!s.speedParameter.empty()) {
    const auto& params = controller_->parameters;
    // Multiplies the state's own speed: a speed of 2 and a parameter at 0.5 play at 1. The match
    // goes by name alone and reads the float value.
    for (size_t i = 0; i < params.size(); ++i)
      if (params[i].name == s.speedParameter) v *= Run().values[i].f;
  }
  return v;
}

float Animator::normalizedTime() const {
  if (!controller_ || Run().state < 0) return 0;
  // Not wrapped for loops: 5 seconds into a looping clip of 2 seconds is 2.5. Exit times can
  // therefore lie beyond the first round.
  return Run().stateTime / StateLength(Run().state);
}

// Finds the object a track drives on first use and remembers it for that state and track. The
// state must have a clip. The reference points into the playback and ends with the next Compile.
Animator::Binding& Animator::BindingFor(int state, size_t track) {
  Binding& b = Run().bindings[Run().bindingBase[static_cast<size_t>(state)] + track];
  if (b.resolved) return b;
  // Set before the search, so a failed lookup is remembered too. A child added later under that
  // path is not found until the controller is compiled again.
  b.resolved = true;
  const ClipTrack& t = controller_->states[static_cast<size_t>(state)].clip->tracks[track];
  SceneObject* target = &sceneObject();
  if (!t.path.empty()) {
    Transform* found = transform().Find(t.path);
    target = found ? &found->sceneObject() : nullptr;
  }
  std::string what =
      "Failed to animate '" + (t.path.empty() ? name() : t.path) + "' of '" + name() + "': ";
  if (!target) {
    LogOnce("path:" + t.path, what + "there is no such child.");
    return b;
  }
  // For a blend-shape track the object is kept even when the renderer or shape is not found;
  // skinned then stays unset, and Read and Write test it separately.
  b.object = target;
  if (t.property == ClipProperty::BlendShapeWeight) {
    auto* skinned = target->GetComponent<SkinnedMeshRenderer>();
    int index = skinned ? skinned->GetBlendShapeIndex(t.blendShape) : -1;
    if (!skinned) {
      LogOnce("skin:" + t.path, what + "it has no SkinnedMeshRenderer.");
    } else if (index < 0) {
      LogOnce("shape:" + t.path + "/" + t.blendShape,
              what + "its mesh has no blend shape named '" + t.blendShape + "'.");
    } else {
      // Stored as a Component and cast back in Read and Write, which is valid because only a
      // SkinnedMeshRenderer is stored here.
      b.skinned = static_cast<Component*>(skinned);
      b.shapeIndex = index;
    }
  }
  return b;
}

// Reads the property as it is now, in the form a clip key has: Euler degrees for rotation, x for a
// weight. False means there is no target, and Enter then records no starting value for the track.
bool Animator::Read(Binding& b, const ClipTrack& track, Vector3& value) {
  SceneObject* o = b.object.get();
  if (!o) return false;
  const Transform& t = o->transform();
  switch (track.property) {
    case ClipProperty::LocalPosition:
      value = t.localPosition();
      return true;
    case ClipProperty::LocalRotation:
      value = t.localEulerAngles();
      return true;
    case ClipProperty::LocalScale:
      value = t.localScale();
      return true;
    case ClipProperty::BlendShapeWeight: {
      auto* skinned = static_cast<SkinnedMeshRenderer*>(b.skinned.get());
      if (!skinned) return false;
      value = Vector3(skinned->GetBlendShapeWeight(b.shapeIndex), 0, 0);
      return true;
    }
  }
  return false;
}

void Animator::Write(Binding& b, const ClipTrack& track, const Vector3& value,
                     const Quaternion* rotation) {
  SceneObject* o = b.object.get();
  if (!o) return;
  Transform& t = o->transform();
  switch (track.property) {
    case ClipProperty::LocalPosition:
      t.SetLocalPosition(value);
      break;
    case ClipProperty::LocalRotation:
      // A blended rotation comes in as a quaternion and is used directly; otherwise the key's
      // Euler angles are converted.
      t.SetLocalRotation(rotation ? *rotation : Math::Euler(value));
      break;
    case ClipProperty::LocalScale:
      t.SetLocalScale(value);
      break;
    case ClipProperty::BlendShapeWeight:
      if (auto* skinned = static_cast<SkinnedMeshRenderer*>(b.skinned.get()))
        skinned->SetBlendShapeWeight(b.shapeIndex, value.x);
      break;
  }
}

void Animator::Enter(int state, float normalizedTime, float fadeSeconds) {
  // Must be worked out before the state is overwritten below, since it asks whether there was a
  // state to fade from.
  bool fade = fadeSeconds > 0 && Run().state >= 0;
  Run().state = state;
  // Normalized time becomes seconds: 0.5 in a clip of 4 seconds starts at 2.
  Run().stateTime = normalizedTime * StateLength(state);
  Run().fading = false;
  Run().fadeElapsed = 0;
  Run().fadeDuration = fadeSeconds;
  const auto& clip = controller_->states[static_cast<size_t>(state)].clip;
  size_t tracks = clip ? clip->tracks.size() : 0;
  Run().fadeFrom.assign(tracks, Vector3(0, 0, 0));
  Run().fadeHasFrom.assign(tracks, false);
  // A state without a clip has nothing to fade in, and the objects keep the pose they have.
  if (!fade || !clip) return;
  // The new state fades in from the pose the objects have now.
  Run().fading = true;
  for (size_t k = 0; k < tracks; ++k) {
    Vector3 v;
    // Reads the objects, not the old clip, so a transition taken in the middle of a fade continues
    // from the blended pose. A track whose target can't be read takes its clip value at once.
    if (Read(BindingFor(state, k), clip->tracks[k], v)) {
      Run().fadeFrom[k] = v;
      Run().fadeHasFrom[k] = true;
    }
  }
}

// A transition holds when its exit time, if it has one, has been reached and every condition is
// true. One without either holds at once.
bool Animator::Holds(size_t transition) const {
  const AnimatorTransition& t = controller_->transitions[transition];
  // The small allowance lets a time that rounding left just under the exit time count as reached.
  // The exit time is a lower bound, so the transition can still fire on a later frame when its
  // conditions come true.
  if (t.hasExitTime && normalizedTime() + 1e-5f < t.exitTime) return false;
  const auto& params = Run().conditionParameter[transition];
  for (size_t k = 0; k < t.conditions.size(); ++k) {
    const AnimatorCondition& c = t.conditions[k];
    const Value& v = Run().values[static_cast<size_t>(params[k])];
    bool isInt =
        controller_->parameters[static_cast<size_t>(params[k])].type == AnimatorParameterType::Int;
    float number = isInt ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v.b;
        break;
      case ConditionMode::IfNot:
        ok = !v.b;
        break;
      case ConditionMode::Greater:
        ok = number > c.threshold;
        break;
      case ConditionMode::Less:
        ok = number < c.threshold;
        break;
      case ConditionMode::Equals:
        // The threshold is a float and is rounded to the nearest whole number first, so 2.6 is
        // compared as 3.
        ok = v.i == static_cast<int>(std::lround(c.threshold));
        break;
      case ConditionMode::NotEqual:
        ok = v.i != static_cast<int>(std::lround(c.threshold));
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Takes at most one transition per call, the first that holds, so data order decides between
// several. Nothing excludes the current state as a target, and entering it again restarts it.
bool Animator::TryTransitions() {
  const auto& transitions = controller_->transitions;
  // Any-state transitions first, then the current state's own, each in data order.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < transitions.size(); ++i) {
      bool any = Run().transitionFrom[i] < 0;
      if (pass == 0 ? !any : (any || Run().transitionFrom[i] != Run().state)) continue;
      if (!Holds(i)) continue;
      const AnimatorTransition& t = transitions[i];
      // The state being left shows its pose at this time first, so that a clip that
      // played to its exit time ends on its last keys.
      ApplyPose();
      for (size_t k = 0; k < t.conditions.size(); ++k) {
        size_t p = static_cast<size_t>(Run().conditionParameter[i][k]);
        // Only the triggers of the transition taken are used up; others stay set for later. This
        // comes before Enter, so the same trigger can't fire a second transition on the next
        // frame.
        if (controller_->parameters[p].type == AnimatorParameterType::Trigger) Run().values[p].b = false;
      }
      Enter(Run().transitionTo[i], 0, t.duration);
      return true;
    }
  }
  return false;
}

// Writes only the tracks of the current state's clip. Properties that an earlier state animated
// and this one doesn't keep their last value.
void Animator::ApplyPose() {
  const auto& clip = controller_->states[static_cast<size_t>(Run().state)].clip;
  if (!clip) return;
  float length = clip->Length();
  float t = Run().stateTime;
  if (length > 0)
    t = clip->loop ? std::fmod(std::max(0.0f, t), length) : std::clamp(t, 0.0f, length);
  float w = 1;
  if (Run().fading) {
    // The share of the new state grows evenly: 0.1 of a 0.25 second fade gives 0.4, which takes a
    // value from 10 towards 20 to 14.
    w = Run().fadeDuration > 0 ? std::min(1.0f, Run().fadeElapsed / Run().fadeDuration) : 1.0f;
    if (w >= 1) Run().fading = false;
  }
  for (size_t k = 0; k < clip->tracks.size(); ++k) {
    const ClipTrack& track = clip->tracks[k];
    Binding& b = BindingFor(Run().state, k);
    Vector3 value = track.Sample(t);
    if (w < 1 && Run().fadeHasFrom[k]) {
      if (track.property == ClipProperty::LocalRotation) {
        // Rotations blend as quaternions, since mixing Euler angles number by number would turn
        // from 350 to 10 degrees the long way round.
        Quaternion q = glm::slerp(Math::Euler(Run().fadeFrom[k]), Math::Euler(value), w);
        Write(b, track, value, &q);
        continue;
      }
      value = Run().fadeFrom[k] + (value - Run().fadeFrom[k]) * w;
    }
    Write(b, track, value, nullptr);
  }
}

void Animator::Advance(float seconds) {
  if (!controller_ || Run().state < 0) return;
  float step = seconds * speed;
  Run().stateTime += step * StateSpeed(Run().state);
  // The fade follows the animator's speed but not the state's, so a slow state doesn't stretch its
  // own fade.
  if (Run().fading) Run().fadeElapsed += step;
  // Comes after the time step, so an exit time reached in this frame counts now, and before the
  // pose, so the new state is written in the same frame. A fade that starts here begins with
  // weight 0.
  TryTransitions();
  ApplyPose();
}

void Animator::OnEnable() {
  AnimatorSystem::Of(Runtime::Current()).Add(*this);
}

void Animator::OnDisable() {
  // Find may return null, in which case there is no system to leave.
  if (AnimatorSystem* system = AnimatorSystem::Find(Runtime::Current())) system->Remove(*this);
}

void Animator::Reflect(Visitor& v) {
  Component::Reflect(v);
  // Data files call it "controller", though it fills controllerAsset; EngineOnCreate takes the
  // running controller from there.
  v.Field("controller", controllerAsset);
  v.Field("speed", speed);
}

}  // namespace Platform
