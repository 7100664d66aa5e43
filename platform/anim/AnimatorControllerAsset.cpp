// Building an animator controller from its data file: clips are shared by name.
#include "platform/anim/AnimatorControllerAsset.h"

#include <map>

#include "platform/app/Log.h"

namespace Platform {

// Turns the asset's plain data into a runnable controller on the first call and hands the same
// pointer to later callers. Clips are copied into shared objects keyed by name, then each state's
// clip name is swapped for its pointer, so the result does not depend on the asset's own vectors
// and later edits to them do not reach it.
std::shared_ptr<const AnimatorController> AnimatorControllerAsset::controller() const {
  if (built_) return controller_;
  // Set before the work starts, so a failed build is remembered too: later calls return the null
  // controller_ without logging again.
  built_ = true;
  auto controller = std::make_shared<AnimatorController>();
  if (!name().empty()) controller->name = name();
  auto fail = [&](const std::string& problem) {
    Log::Error("Failed to use animator controller '" + controller->name + "': " + problem + ".");
    return nullptr;
  };
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> byName;
  for (size_t i = 0; i < clips.size(); ++i) {
    // emplace keeps the existing entry and yields false for a repeated name, which ends the build.
    if (!byName.emplace(clips[i].name, std::make_shared<AnimationClip>(clips[i])).second)
      return fail("clips[" + std::to_string(i) + "].name: another clip is named '" + clips[i].name +
                  "'");
  }
  for (size_t i = 0; i < states.size(); ++i) {
    const State& s = states[i];
    AnimatorState state{s.name, nullptr, s.speed, s.speedParameter};
    if (!s.clip.empty()) {
      auto found = byName.find(s.clip);
      if (found == byName.end())
        return fail("states[" + std::to_string(i) + "].clip: no clip named '" + s.clip + "'");
      state.clip = found->second;
    }
    controller->states.push_back(std::move(state));
  }
  controller->parameters = parameters;
  controller->transitions = transitions;
  controller->defaultState = defaultState;
  controller_ = std::move(controller);
  return controller_;
}

void AnimatorControllerAsset::State::Reflect(Visitor& v) {
  v.Field("name", name);
  v.Field("clip", clip);
  v.Field("speed", speed);
  v.Field("speedParameter", speedParameter);
}

void AnimatorControllerAsset::Reflect(Visitor& v) {
  DataAsset::Reflect(v);
  v.Field("parameters", parameters);
  v.Field("clips", clips);
  v.Field("states", states);
  v.Field("transitions", transitions);
  v.Field("defaultState", defaultState);
}

}  // namespace Platform
