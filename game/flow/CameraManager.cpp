// Switching between the virtual cameras of the scene.
#include "game/flow/CameraManager.h"

#include "core/Utility/NumberText.h"
#include "platform/app/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Input.h"

namespace Talvo::Game {

// Chooses the shown camera by priority alone: the active entry gets the high value and the others
// the low one. OnCreate sets this up, and the switch methods lower the old camera before raising
// the new one. CameraAt is the common lookup; it returns null quietly for an index out of range
// and logs an empty entry, so callers check the result.
Platform::VirtualCamera* CameraManager::CameraAt(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= cameras.size()) return nullptr;
  Platform::VirtualCamera* camera = cameras[static_cast<size_t>(index)].get();
  if (!camera) {
    Platform::Log::Error("Failed to switch cameras on '" + name() + "': CameraManager.cameras[" +
                         Hestor::Common::Utility::NumberText::Integer(index) + "] is not set.");
  }
  return camera;
}

void CameraManager::OnCreate() {
  for (size_t i = 0; i < cameras.size(); ++i) {
    Platform::VirtualCamera* camera = CameraAt(static_cast<int32_t>(i));
    if (!camera) continue;
    // Every camera in the list is switched on, even the waiting ones, since priority and not
    // activity tells them apart.
    camera->sceneObject().SetActive(true);
    camera->priority = static_cast<int32_t>(i) == activeCameraIndex ? kActivePriority : kWaitingPriority;
  }
}

void CameraManager::Update() {
  if (Platform::Input::GetKeyDown(Platform::Key::Space)) SwitchToNextCamera();
}

void CameraManager::SwitchToNextCamera() {
  if (cameras.empty()) return;
  if (Platform::VirtualCamera* active = CameraAt(activeCameraIndex)) active->priority = kWaitingPriority;
  // Signed 64-bit, so the sum can't overflow and a negative index wraps: with 3 cameras, -5
  // becomes -4, then -1, then 2.
  const int64_t count = static_cast<int64_t>(cameras.size());
  // An index set out of range in data still lands inside the list.
  activeCameraIndex = static_cast<int32_t>(((int64_t{activeCameraIndex} + 1) % count + count) % count);
  if (Platform::VirtualCamera* next = CameraAt(activeCameraIndex)) next->priority = kActivePriority;
}

void CameraManager::SwitchToCamera(Platform::VirtualCamera* camera) {
  // Lowered first, so passing the camera that is already active leaves it at 10.
  if (Platform::VirtualCamera* active = CameraAt(activeCameraIndex)) active->priority = kWaitingPriority;
  if (camera) camera->priority = kActivePriority;
}

void CameraManager::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("cameras", cameras);
  v.Field("activeCameraIndex", activeCameraIndex);
}

}  // namespace Talvo::Game
