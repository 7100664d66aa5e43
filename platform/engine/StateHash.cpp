// The state hash of a runtime: what a determinism check compares frame by frame.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/app/Random.h"
#include "platform/app/Math.h"
#include "platform/engine/Runtime.h"

namespace Platform {
namespace {

// FNV-1a over bytes, then a final mix so that near-equal inputs spread.
class Hasher {
 public:
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
      h_ ^= p[i];
      h_ *= 0x100000001b3ull;
    }
  }
  void Text(std::string_view s) {
    U64(s.size());
    Bytes(s.data(), s.size());
  }
  void U64(uint64_t v) { Bytes(&v, sizeof v); }
  // Rounded to 1e-4 so that the last bits of float work (which differ between compilers
  // and optimisation levels far less than they differ between states) do not count.
  void Rounded(float v) {
    double r = std::round(static_cast<double>(v) * 1e4);
    if (r == 0) r = 0;  // -0 and +0 alike
    U64(static_cast<uint64_t>(static_cast<int64_t>(r)));
  }
  uint64_t Final() const {
    uint64_t x = h_;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    x ^= x >> 33;
    return x;
  }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

// Development tools (the debug menu and its trigger) exist in development builds only; they
// carry this tag so that a development and a release build of one run hash alike.
bool Hashed(const SceneObject& o) {
  return !o.CompareTag("DevelopmentOnly");
}

size_t HashedCount(const std::vector<SceneObject*>& objects) {
  size_t n = 0;
  for (const SceneObject* o : objects) n += Hashed(*o) ? 1 : 0;
  return n;
}

void HashObject(const SceneObject& o, Hasher& h, Runtime::StateWriter writer,
                std::string& scratch) {
  h.Text(o.name());
  h.U64(o.activeSelf() ? 1 : 0);
  // Fields before the pose: reading a field may bring a lazily kept pose up to date (a UI
  // element's anchored position moves its Transform when the parent was resized), and
  // the hash must read the same state on its first call as on every later one.
  h.U64(o.components().size());
  for (const auto& c : o.components()) {
    h.Text(c->GetTypeName());
    h.U64(c->enabled() ? 1 : 0);
    if (writer) {
      scratch.clear();
      writer(*c, scratch);
      h.Text(scratch);
    }
  }
  const Transform& t = o.transform();
  const Vector3 p = t.position();
  const Quaternion q = t.rotation();
  for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) h.Rounded(v);
  size_t children = 0;
  for (const auto& child : o.children()) children += Hashed(*child) ? 1 : 0;
  h.U64(children);
  for (const auto& child : o.children())
    if (Hashed(*child)) HashObject(*child, h, writer, scratch);
}

}  // namespace

uint64_t Runtime::StateHash() const {
  Hasher h;
  std::string scratch;
  auto& scenes = const_cast<SceneManager&>(scenes_);
  for (Scene* scene : scenes.LiveScenes()) {
    h.Text(scene->path());
    const auto roots = scene->GetRootObjects();
    h.U64(HashedCount(roots));
    for (SceneObject* root : roots)
      if (Hashed(*root)) HashObject(*root, h, stateWriter_, scratch);
  }
  const Random::State r = Random::state();
  for (int32_t word : {r.s0, r.s1, r.s2, r.s3}) h.U64(static_cast<uint32_t>(word));
  return h.Final();
}

}  // namespace Platform
