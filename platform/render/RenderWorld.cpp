// The render world of a runtime: live renderables, the render-phase step (particles,
// virtual cameras, then the back end).
#include "platform/render/RenderWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Errors.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VirtualCamera.h"

namespace Platform {

RenderWorld& RenderWorld::Current() {
  return Of(Runtime::Current());
}
RenderWorld& RenderWorld::Of(Runtime& runtime) {
  return runtime.Service<RenderWorld>();
}
RenderWorld* RenderWorld::Find(Runtime& runtime) {
  return runtime.FindService<RenderWorld>();
}

RenderWorld::RenderWorld(Runtime& runtime)
    : runtime_(runtime), renderer_(std::make_unique<NullRenderer>()) {
  runtime_.AddSystem(FramePhase::Render, this, SystemOrder::RenderWorld);
}

RenderWorld::~RenderWorld() {
  // Only a live runtime still lists this system; a dying one is no longer current.
  if (Runtime::TryCurrent() == &runtime_) runtime_.RemoveSystem(this);
}

void RenderWorld::SetRenderer(std::unique_ptr<Renderer> renderer) {
  renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

void RenderWorld::Add(VirtualCamera& v) {
  v.activation_ = ++activations_;
  virtualCameras_.push_back(&v);
}

Camera* RenderWorld::mainCamera() const {
  for (Camera* c : cameras_)
    if (c->sceneObject().CompareTag("MainCamera")) return c;
  return cameras_.empty() ? nullptr : cameras_.front();
}

RenderSettings RenderWorld::EffectiveSettings() const {
  RenderSettings effective = settings;
  if (!environments_.empty()) environments_.back()->ApplyTo(effective);
  return effective;
}

VirtualCamera* RenderWorld::activeVirtualCamera() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : virtualCameras_) {
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->activationOrder() > best->activationOrder()))
      best = v;
  }
  return best;
}

void RenderWorld::DriveCamera(float deltaTime) {
  Camera* camera = mainCamera();
  VirtualCamera* active = activeVirtualCamera();
  if (!camera || !active) {
    blendTarget_ = {};
    return;
  }
  Transform& t = camera->transform();
  if (active->handle() != blendTarget_) {
    // A first camera is taken at once; a switch blends from where the camera is.
    blending_ = static_cast<bool>(blendTarget_) && cameraBlendTime > 0;
    blendTarget_ = active->handle();
    blendFromPosition_ = t.position();
    blendFromRotation_ = t.rotation();
    blendFromFov_ = camera->fieldOfView;
    blendElapsed_ = 0;
  }
  Vector3 position = active->DesiredPosition();
  Quaternion rotation = active->DesiredRotation();
  float fov = active->fieldOfView;
  if (blending_) {
    blendElapsed_ += deltaTime;
    float u = std::min(1.0f, blendElapsed_ / cameraBlendTime);
    float w = u * u * (3 - 2 * u);
    position = glm::mix(blendFromPosition_, position, w);
    rotation = glm::slerp(blendFromRotation_, rotation, w);
    fov = blendFromFov_ + (fov - blendFromFov_) * w;
    if (u >= 1) blending_ = false;
  }
  t.SetPositionAndRotation(position + rotation * active->shakeOffset, rotation);
  camera->fieldOfView = fov;
}

void RenderWorld::Step(FramePhase phase) {
  if (phase != FramePhase::Render) return;
  const float dt = runtime_.time().deltaTime;
  // A system may stop or destroy others while simulating (it never does today, but the
  // list must not be walked while it changes).
  std::vector<ParticleSystem*> systems = particleSystems_;
  for (ParticleSystem* p : systems)
    if (IsAlive(p)) p->Simulate(dt);
  DriveCamera(dt);
  try {
    renderer_->Render(*this);
  } catch (...) {
    ReportException("the renderer", renderer_->name(), std::current_exception());
  }
}

}  // namespace Platform
