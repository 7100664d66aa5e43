// PomelSDK: the bridge to the publisher's SDK. It initialises the advertising service once,
// loads a banner when the SDK is ready, reports each level start and each claimed level to
// the analytics service (the publisher's and the studio's analytics events), and logs advertising failures. One for the whole run.
#pragma once

#include <string>

#include "core/Events/LevelStartEvent.h"
#include "game/events/ClaimButtonClickedEvent.h"
#include "platform/engine/Callbacks.h"
#include "platform/engine/Singleton.h"

class PomelSDK final : public Platform::GlobalSingleton<PomelSDK> {
  PLATFORM_TYPE_NAME(PomelSDK)

 public:
  void OnSdkInit();
  void DebugFail(const std::string& message);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelStarted(Platform::Object* sender,
                      const Talvo::Hestor::Common::LevelStartEvent& e);
  void OnClaimButtonClicked(Platform::Object* sender,
                            const Talvo::Game::ClaimButtonClickedEvent& e);
  // The level number reported: the active loader's virtual index (0 for the first level).
  int32_t ReportedLevel() const;

  Platform::Callbacks<const std::string&>::Handle adFailedHandle_ = 0;
};
