// RenderWorld: the live renderable components of one runtime, which the renderer walks
// every frame. Its render-phase step advances particles, lets the virtual cameras move
// the main camera, then hands the world to the installed Renderer.
#pragma once

#include <memory>
#include <vector>

#include "platform/app/Math.h"
#include "platform/engine/Runtime.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"

namespace Platform {

class MeshRenderer;
class TextLabel;
class ParticleSystem;
class ContactShadow;
class Camera;
class VirtualCamera;
class Light;
class Environment;

class RenderWorld final : public FrameSystem {
 public:
  // The current runtime's world, made on first use (with a NullRenderer).
  static RenderWorld& Current();
  static RenderWorld& Of(Runtime& runtime);
  // The world of a runtime if one was made; components use it when they leave.
  static RenderWorld* Find(Runtime& runtime);

  explicit RenderWorld(Runtime& runtime);
  ~RenderWorld() override;
  RenderWorld(const RenderWorld&) = delete;
  RenderWorld& operator=(const RenderWorld&) = delete;

  // Live means enabled on an active object; each list is in the order the components
  // became live. Pointers are valid for the current call only.
  const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
  const std::vector<TextLabel*>& textLabels() const { return textLabels_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
  const std::vector<ContactShadow*>& contactShadows() const { return contactShadows_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<VirtualCamera*>& virtualCameras() const { return virtualCameras_; }
  const std::vector<Light*>& lights() const { return lights_; }

  // The camera the virtual cameras drive: the one tagged "MainCamera", else the first.
  Camera* mainCamera() const;
  // The live virtual camera with the highest priority (the latest enabled among equals).
  VirtualCamera* activeVirtualCamera() const;

  // The look set from code; a live Environment component replaces its sky, fog and
  // ambient (see EffectiveSettings).
  RenderSettings settings;
  // What the renderer draws with: `settings`, overridden by the environment enabled last.
  RenderSettings EffectiveSettings() const;
  const std::vector<Environment*>& environments() const { return environments_; }
  // Seconds the main camera takes to blend to a newly active virtual camera (ease in-out).
  float cameraBlendTime = 1.0f;

  Renderer& renderer() { return *renderer_; }
  // Installs the back end; null installs a NullRenderer.
  void SetRenderer(std::unique_ptr<Renderer> renderer);

  // The render phase (registered with the runtime by the constructor).
  void Step(FramePhase phase) override;

  // Registration by the components themselves, on enable and disable.
  void Add(MeshRenderer& r) { meshRenderers_.push_back(&r); }
  void Remove(MeshRenderer& r) { Erase(meshRenderers_, &r); }
  void Add(TextLabel& t) { textLabels_.push_back(&t); }
  void Remove(TextLabel& t) { Erase(textLabels_, &t); }
  void Add(ParticleSystem& p) { particleSystems_.push_back(&p); }
  void Remove(ParticleSystem& p) { Erase(particleSystems_, &p); }
  void Add(ContactShadow& s) { contactShadows_.push_back(&s); }
  void Remove(ContactShadow& s) { Erase(contactShadows_, &s); }
  void Add(Camera& c) { cameras_.push_back(&c); }
  void Remove(Camera& c) { Erase(cameras_, &c); }
  void Add(VirtualCamera& v);
  void Remove(VirtualCamera& v) { Erase(virtualCameras_, &v); }
  void Add(Light& l) { lights_.push_back(&l); }
  void Remove(Light& l) { Erase(lights_, &l); }
  void Add(Environment& e) { environments_.push_back(&e); }
  void Remove(Environment& e) { Erase(environments_, &e); }

 private:
  template <class T>
  static void Erase(std::vector<T*>& list, T* item) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (*it == item) {
        list.erase(it);
        return;
      }
    }
  }
  void DriveCamera(float deltaTime);

  Runtime& runtime_;
  std::unique_ptr<Renderer> renderer_;
  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<TextLabel*> textLabels_;
  std::vector<ParticleSystem*> particleSystems_;
  std::vector<ContactShadow*> contactShadows_;
  std::vector<Camera*> cameras_;
  std::vector<VirtualCamera*> virtualCameras_;
  std::vector<Light*> lights_;
  std::vector<Environment*> environments_;
  uint64_t activations_ = 0;

  // The blend toward the active virtual camera.
  ObjectHandle blendTarget_;
  Vector3 blendFromPosition_{0, 0, 0};
  Quaternion blendFromRotation_{1, 0, 0, 0};
  float blendFromFov_ = 60.0f;
  float blendElapsed_ = 0;
  bool blending_ = false;
};

}  // namespace Platform
