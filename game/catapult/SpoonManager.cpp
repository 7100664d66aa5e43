// Spoon size and cups, stored and upgraded.
#include "game/catapult/SpoonManager.h"

#include "game/catapult/StoredIndex.h"
#include "game/events/GameNames.h"
#include "platform/app/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/prefs/Settings.h"
#include "platform/tween/TransformTweens.h"

namespace Talvo::Game {

namespace {
// Read back by OnStart and written by OnUpgrade. In-level size commands change the width in memory
// without touching this key.
constexpr const char* kBlendShapeValueKey = "spoonBlendShapeValue";
// A stored spoon width past this is no longer a spoon (the size upgrades reach 36).
constexpr float kMaxStoredBlendShapeValue = 1000;
// Holds the index of the last active cup, not a count, so a stored 0 means one cup.
constexpr const char* kFireTransformsIndexKey = "spoonFireTransformsIndex";
}  // namespace

void SpoonManager::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("blendShapeName", blendShapeName);
  v.Field("spoonBlendShapeValue", spoonBlendShapeValue);
  v.Field("spoonSizeIncreaseAmount", spoonSizeIncreaseAmount);
  v.Field("allFireTransforms", allFireTransforms);
  v.Field("spoonFireTransforms", spoonFireTransforms);
  v.Field("particleSystem", particleSystem);
}

// Takes the resting scale before any punch animation can change it. PunchScale bases its strength
// on this copy.
void SpoonManager::OnCreate() {
  spoonScale = transform().localScale();
}

// Restores the spoon in a fixed order: find the mesh and its shape index, read the stored width,
// apply it, then rebuild the active cups. ApplyBlendShape depends on the first two steps. A
// missing mesh or shape is logged but does not stop the cups from being restored.
void SpoonManager::OnStart() {
  skinnedMeshRenderer_ = sceneObject().GetComponentInChildren<Platform::SkinnedMeshRenderer>(true);
  if (Platform::SkinnedMeshRenderer* renderer = skinnedMeshRenderer_.get()) {
    blendShapeIndex = renderer->GetBlendShapeIndex(blendShapeName);
    if (blendShapeIndex < 0) {
      Platform::Log::Error("Failed to find the blend shape '" + blendShapeName + "' on '" +
                           renderer->name() + "': its mesh has no shape of that name.");
    }
  } else {
    Platform::Log::Error("Failed to find the spoon mesh of '" + name() +
                         "': no SkinnedMeshRenderer on it or below it.");
  }
  Platform::SettingsStore& store = Platform::Settings::Current();
  spoonBlendShapeValue =
      StoredIndex::ReadFloat(kBlendShapeValueKey, 0, 0, kMaxStoredBlendShapeValue, *this);
  ApplyBlendShape();
  // Without a stored key the index keeps its initial value, which gives a new player the first
  // cup.
  if (store.HasKey(kFireTransformsIndexKey)) {
    std::optional<int32_t> index =
        StoredIndex::Read(kFireTransformsIndexKey, 0, allFireTransforms.size(), *this,
                          "SpoonManager.allFireTransforms");
    // Read has already logged the empty list, so the spoon is simply left without added cups.
    if (!index) return;
    spoonFireTransformIndex = *index;
  }
  if (spoonFireTransformIndex < 0) return;
  // The bound is inclusive because the index names the last active cup: index 2 adds entries 0, 1
  // and 2.
  for (int32_t i = 0; i <= spoonFireTransformIndex; ++i) {
    if (i >= static_cast<int32_t>(allFireTransforms.size())) {
      Platform::Log::Error("Failed to add the cups of '" + name() +
                           "': SpoonManager.allFireTransforms is empty.");
      break;
    }
    spoonFireTransforms.push_back(allFireTransforms[static_cast<size_t>(i)]);
  }
}

// The punch is a fifth of the scale saved by OnCreate, not of the current scale, so a punch begun
// while another is running does not build on an already enlarged spoon. A resting scale of 1 gives
// a strength of 0.2.
void SpoonManager::PunchScale() {
  Platform::DOPunchScale(transform(), spoonScale * 0.2f, 0.1f, 7, 0.4f);
}

// Pushes the current width to the mesh and must follow each change of spoonBlendShapeValue.
// Without a renderer or a found shape it does nothing, while the value itself is still kept and
// can be stored.
void SpoonManager::ApplyBlendShape() {
  Platform::SkinnedMeshRenderer* renderer = skinnedMeshRenderer_.get();
  if (!renderer || blendShapeIndex < 0) return;
  renderer->SetBlendShapeWeight(blendShapeIndex, spoonBlendShapeValue);
}

// Leaves spoonFireTransformIndex alone: the caller has to advance it when this returns true, or
// the next call would append the same cup again.
bool SpoonManager::AddNextCup() {
  const int64_t next = static_cast<int64_t>(spoonFireTransformIndex) + 1;
  if (next >= static_cast<int64_t>(allFireTransforms.size())) return false;
  spoonFireTransforms.push_back(allFireTransforms[static_cast<size_t>(next)]);
  return true;
}

// Applies an in-level size command, which may grow or shrink the spoon by several steps at once.
// It writes nothing to the settings itself, unlike OnUpgrade.
void SpoonManager::OnTemporaryUpgrade(Platform::Object*, const UpgradeCommandEvent& e) {
  if (e.upgradeName != UpgradeNames::Size) return;
  PunchScale();
  // The weight follows the exact amount, fractions and sign included: with an increase of 12, a
  // value of 3 adds 36 and a value of -1 takes 12 away.
  spoonBlendShapeValue += spoonSizeIncreaseAmount * e.value;
  ApplyBlendShape();
  if (e.value < 0) {
    // A negative command (a "Size -1" gate) takes that many cups off the end, never the
    // last one, and the last-cup index follows the list, so that a later purchase adds
    // the cup after those left instead of one already there.
    for (int64_t remove = -StoredIndex::Truncate(e.value);
         remove > 0 && spoonFireTransforms.size() > 1; --remove)
      spoonFireTransforms.pop_back();
    // With four cups and a value of -2, two are popped and the index becomes 1. An empty list
    // gives -1, from which AddNextCup starts at entry 0.
    spoonFireTransformIndex = static_cast<int32_t>(spoonFireTransforms.size()) - 1;
    return;
  }
  // One cup per step; a command past the last cup stops at the last one.
  const int64_t p = spoonFireTransformIndex;
  int64_t added = 0;
  // With p = 1, a value of 3 and four entries in allFireTransforms, cups 2 and 3 are appended and
  // the loop stops at 4, leaving added at 2.
  for (int64_t k = 0; static_cast<float>(k) < e.value; ++k) {
    const int64_t cup = p + 1 + k;
    if (cup >= static_cast<int64_t>(allFireTransforms.size())) break;
    spoonFireTransforms.push_back(allFireTransforms[static_cast<size_t>(cup)]);
    ++added;
  }
  const int64_t steps = StoredIndex::Truncate(e.value);
  // Taking the smaller number keeps the index from running past the list when a whole-numbered
  // command asks for more cups than remain: in the case above, 1 + 2 gives 3 rather than 4.
  const int64_t moved = p + (steps < added ? steps : added);
  spoonFireTransformIndex = static_cast<int32_t>(moved < 0 ? 0 : moved);
}

// A permanent upgrade is one step per event, with no amount read from the event. Both results are
// put in the settings so that OnStart can rebuild the same spoon.
void SpoonManager::OnUpgrade(Platform::Object*, const PermanentUpgradeEvent& e) {
  if (e.upgradeName != UpgradeNames::Size) return;
  PunchScale();
  if (Platform::ParticleSystem* particles = particleSystem.get()) particles->Play();
  spoonBlendShapeValue += spoonSizeIncreaseAmount;
  ApplyBlendShape();
  Platform::SettingsStore& store = Platform::Settings::Current();
  store.SetFloat(kBlendShapeValueKey, spoonBlendShapeValue);
  // At the last cup the spoon still widens, but gains no cup.
  if (AddNextCup()) ++spoonFireTransformIndex;
  // Stored after the increment, so the cup just gained is included. At the last cup the unchanged
  // index is written again.
  store.SetInt(kFireTransformsIndexKey, spoonFireTransformIndex);
}

}  // namespace Talvo::Game
