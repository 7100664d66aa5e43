// The ending screen's stars, confetti, count-up and claim, in that order.
#include "game/feedback/EndingCelebration.h"

#include <algorithm>
#include <cmath>

#include "game/catapult/SoundClips.h"
#include "game/targets/GameEndManager.h"
#include "platform/engine/ObjectOps.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

namespace Talvo::Game {
namespace {

using Platform::Color;
using Platform::Vector2;

// Plays the ending screen from a single clock. The first OnEnable builds the star shapes and
// confetti pieces once; each OnEnable then rates the broken share of the wall, hides the gold
// stars and the claim button, and launches the confetti. Update advances clock_ and compares its
// values before and after the frame with the due times, which pops the stars one by one, then
// enables the count-up, then shows the claim button. OnDisable stops the count-up and hides the
// confetti, leaving the stars for the next OnEnable to reset.
constexpr float kPi = 3.14159265f;
constexpr int kStrips = 22;       // rows of the stepped star outline
constexpr float kPopSeconds = 0.28f;
constexpr float kConfettiSeconds = 2.4f;

Platform::RectTransform& AddRect(Platform::SceneObject& parent, const char* name, Vector2 size, Vector2 at) {
  Platform::SceneObject& o = Platform::SceneObject::Create(name, &parent.transform());
  auto& rect = o.AddComponent<Platform::RectTransform>();
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(at);
  return rect;
}

// A five-pointed star of `size` canvas units drawn as horizontal strips (the UI draws
// rectangles only): each row covers where the row's middle line lies inside the star.
Platform::SceneObject& AddStar(Platform::SceneObject& parent, const char* name, Color color, float size) {
  Platform::SceneObject& star = AddRect(parent, name, {0, 0}, {0, 0}).sceneObject();
  Vector2 corner[10];
  for (int k = 0; k < 10; ++k) {
    const float angle = kPi / 2 + static_cast<float>(k) * kPi / 5;
    const float radius = k % 2 == 0 ? 0.5f : 0.2f;
    // Even corners are tips, odd ones notches, starting at the top and 36 degrees apart. The shift
    // of 0.05 centres the shape: the top tip lies at 0.45 and the lowest tips at about -0.45.
    corner[k] = {radius * std::cos(angle), radius * std::sin(angle) - 0.05f};
  }
  const float rowHeight = 1.0f / kStrips;
  for (int row = 0; row < kStrips; ++row) {
    const float y = 0.5f - (static_cast<float>(row) + 0.5f) * rowHeight;
    std::vector<float> xs;
    for (int k = 0; k < 10; ++k) {
      const Vector2 a = corner[k], b = corner[(k + 1) % 10];
      // Only an edge with one end above the row and one on or below it counts. A corner lying
      // exactly on the row is therefore not counted twice, the crossings of the closed outline
      // come in pairs, and a level edge never reaches the division below.
      if ((a.y <= y) == (b.y <= y)) continue;
      xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    // Each sorted pair bounds one stretch inside the star; a row through the two lower points has
    // four crossings and yields two strips. Rows beyond the tips have none and draw nothing.
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // The extra unit of height makes neighbouring rows overlap, so no gaps show between them.
      auto& strip = AddRect(star, "Strip", {(xs[i + 1] - xs[i]) * size, rowHeight * size + 1},
                            {(xs[i] + xs[i + 1]) * 0.5f * size, y * size});
      auto& image = strip.sceneObject().AddComponent<Platform::Image>();
      image.SetColor(color);
      image.raycastTarget = false;
    }
  }
  return star;
}

// Deterministic and apart from the shared generator, so the celebration changes no game.
float Scatter(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1, and a float
  // holds each of them exactly.
  return static_cast<float>(state >> 8) / 16777216.0f;
}

}  // namespace

int32_t StarThresholds::StarsFor(float brokenShare) const {
  // The higher threshold is tested first, since a share that reaches it normally passes the lower
  // one as well.
  if (brokenShare >= threeStars) return 3;
  if (brokenShare >= twoStars) return 2;
  return 1;
}

void StarThresholds::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("twoStars", twoStars);
  v.Field("threeStars", threeStars);
}

int32_t EndingCelebration::Rate() {
  const auto* wall = Platform::FindObjectOfType<GameEndManager>();
  // Without a wall, or with a count of 0 that would be divided by below, the rating is one star.
  if (!wall || wall->counter() <= 0) return 1;
  // With a counter of 40 and 10 bricks standing, the share is 30 / 40 = 0.75.
  const float share = static_cast<float>(wall->counter() - wall->BricksStanding()) /
                      static_cast<float>(wall->counter());
  if (const auto* thresholds = Platform::FindObjectOfType<StarThresholds>()) return thresholds->StarsFor(share);
  return StarThresholds{}.StarsFor(share);
}

void EndingCelebration::Build() {
  built_ = true;
  for (const auto& slot : stars) {
    Platform::RectTransform* rect = slot.get();
    if (!rect) {
      // An empty slot still gets an entry, so that index k in gold_ matches slot k and the later
      // stars keep their due times.
      gold_.emplace_back();
      continue;
    }
    const float size = std::min(rect->sizeDelta().x, rect->sizeDelta().y);
    AddStar(rect->sceneObject(), "Star Shadow", {0, 0, 0, 0.35f}, size * 1.12f);
    AddStar(rect->sceneObject(), "Star Empty", {0.32f, 0.35f, 0.5f, 1}, size);
    Platform::SceneObject& gold = AddStar(rect->sceneObject(), "Star Gold", {1, 0.82f, 0.2f, 1}, size);
    // A child of the gold star, so it is hidden and scaled along with it.
    Platform::SceneObject& shine = AddStar(gold, "Star Shine", {1, 0.93f, 0.55f, 1}, size * 0.45f);
    shine.GetComponent<Platform::RectTransform>()->SetAnchoredPosition({-size * 0.04f, size * 0.04f});
    gold_.emplace_back(&gold);
  }
  if (Platform::RectTransform* area = confetti.get()) {
    const Color colours[] = {{1, 0.3f, 0.35f, 1}, {0.3f, 0.75f, 1, 1}, {1, 0.85f, 0.2f, 1},
                             {0.45f, 0.9f, 0.45f, 1}, {0.8f, 0.45f, 1, 1}};
    for (int32_t i = 0; i < confettiPieces; ++i) {
      auto& rect = AddRect(area->sceneObject(), "Confetti", {18, 30}, {0, 0});
      auto& image = rect.sceneObject().AddComponent<Platform::Image>();
      image.SetColor(colours[i % 5]);
      image.raycastTarget = false;
      rect.sceneObject().SetActive(false);
      pieces_.push_back({&rect, {0, 0}, {0, 0}});
    }
  }
  clip_ = SoundClips::Load(starSound, *this, "starSound");
  source_ = GetComponent<Platform::AudioSource>();
  if (!source_) source_ = &sceneObject().AddComponent<Platform::AudioSource>();
}

void EndingCelebration::OnEnable() {
  if (!built_) Build();
  stars_ = std::clamp<int32_t>(Rate(), 1, static_cast<int32_t>(gold_.size()));
  clock_ = 0;
  for (auto& gold : gold_)
    if (Platform::SceneObject* g = gold.get()) g->SetActive(false);
  // The panel comes from the HUD with the running sum; it reads 0 until the stars are in and
  // the tally counts it up.
  if (RewardCountUp* count = countUp.get()) {
    count->SetEnabled(false);
    if (Platform::Text* label = count->text.get()) label->SetText(count->TextAt(0));
  }
  if (Platform::SceneObject* button = claim.get()) button->SetActive(false);
  // The fixed seed makes every showing launch the same burst.
  uint32_t state = 20240611u;
  for (Piece& p : pieces_) {
    Platform::RectTransform* rect = p.rect.get();
    if (!rect) continue;
    p.position = {(Scatter(state) - 0.5f) * 200, 100};
    // Sideways speed lies between -750 and 750 and upward speed between 700 and 1600, in canvas
    // units per second.
    p.velocity = {(Scatter(state) - 0.5f) * 1500, 700 + Scatter(state) * 900};
    rect->SetAnchoredPosition(p.position);
    rect->SetSizeDelta({14 + Scatter(state) * 12, 20 + Scatter(state) * 18});
    rect->sceneObject().SetActive(true);
  }
}

void EndingCelebration::OnDisable() {
  if (RewardCountUp* count = countUp.get()) count->SetEnabled(false);
  for (Piece& p : pieces_)
    if (Platform::RectTransform* rect = p.rect.get()) rect->sceneObject().SetActive(false);
}

void EndingCelebration::Update() {
  const float dt = Platform::Time::deltaTime();
  const float before = clock_;
  clock_ += dt;

  // The added dt lets the frame that passes the end still run, because that frame has to hide the
  // pieces. With dt = 0.1 and the clock going from 2.35 to 2.45, the block runs and hides them; at
  // 2.55 it is skipped.
  if (clock_ <= kConfettiSeconds + dt) {
    for (Piece& p : pieces_) {
      Platform::RectTransform* rect = p.rect.get();
      if (!rect) continue;
      p.velocity.y -= 1800 * dt;
      // The cap at 1 keeps a very long frame from reversing the sideways motion.
      p.velocity.x *= 1 - std::min(1.0f, 0.9f * dt);
      p.position += p.velocity * dt;
      rect->SetAnchoredPosition(p.position);
      if (clock_ > kConfettiSeconds) rect->sceneObject().SetActive(false);
    }
  }

  for (int32_t k = 0; k < stars_; ++k) {
    Platform::SceneObject* gold = gold_[static_cast<size_t>(k)].get();
    if (!gold) continue;
    const float at = firstStarDelay + static_cast<float>(k) * starInterval;
    if (clock_ < at) break;
    // The second test catches a star due at time 0: before is then already 0 and not below it, yet
    // the star is still hidden.
    if (before < at || !gold->activeSelf()) {
      gold->SetActive(true);
      if (Platform::AudioSource* source = source_.get(); source && clip_) source->PlayOneShot(clip_);
    }
    const float u = (clock_ - at) / kPopSeconds;
    // The scale grows from 0 to 1.3 in the first 60% of the pop, then settles to 1; at u = 0.8 it
    // is 1.15.
    const float s = u >= 1 ? 1 : u < 0.6f ? 1.3f * u / 0.6f : 1.3f - 0.3f * (u - 0.6f) / 0.4f;
    gold->transform().SetLocalScale({s, s, 1});
  }

  // The moment the last star has finished its pop. With a first delay of 0.5, an interval of 0.4
  // and three stars it is 0.5 + 0.8 + 0.28 = 1.58 seconds.
  const float countAt = firstStarDelay + static_cast<float>(stars_ - 1) * starInterval + kPopSeconds;
  if (before < countAt && clock_ >= countAt)
    if (RewardCountUp* count = countUp.get()) count->SetEnabled(true);
  // claimDelay runs from the start of the count-up, not from its end.
  if (before < countAt + claimDelay && clock_ >= countAt + claimDelay)
    if (Platform::SceneObject* button = claim.get()) button->SetActive(true);
}

void EndingCelebration::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("stars", stars);
  v.Field("confetti", confetti);
  v.Field("countUp", countUp, Platform::Required);
  v.Field("claim", claim, Platform::Required);
  v.Field("starSound", starSound);
  v.Field("firstStarDelay", firstStarDelay);
  v.Field("starInterval", starInterval);
  v.Field("claimDelay", claimDelay);
  v.Field("confettiPieces", confettiPieces);
}

}  // namespace Talvo::Game
