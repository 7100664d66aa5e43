// CameraManager: a set of virtual cameras of which one (priority 10) is shown and the rest
// wait at priority 0; the space key moves on to the next (a desk convenience).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/VirtualCamera.h"

namespace Talvo::Game {

class CameraManager final : public Platform::Component {
  PLATFORM_TYPE_NAME(CameraManager)

 public:
  static constexpr int kActivePriority = 10;
  static constexpr int kWaitingPriority = 0;

  void SwitchToNextCamera();
  // Shows `camera` without moving the active index (nothing in the game calls it).
  void SwitchToCamera(Platform::VirtualCamera* camera);

  int32_t activeCameraIndexForTests() const { return activeCameraIndex; }

  void OnCreate() override;
  void Update() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  // The camera at `index`, or null with an error naming the entry when it is empty.
  Platform::VirtualCamera* CameraAt(int32_t index) const;

  // Set per scene.
  std::vector<Platform::Ref<Platform::VirtualCamera>> cameras;
  int32_t activeCameraIndex = 0;
};

}  // namespace Talvo::Game
