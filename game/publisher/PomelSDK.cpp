// The publisher bridge.
#include "game/publisher/PomelSDK.h"

#include "core/EventBus/EventBus.h"
#include "core/Utility/BuiltInResources.h"
#include "game/publisher/PublisherSettings.h"
#include "levels/LevelServiceLocator.h"
#include "levels/Loaders/ILevelLoader.h"
#include "platform/app/Log.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/publisher/Publisher.h"

namespace {
namespace EB = Talvo::Hestor::Common::EventBus;
using Talvo::Game::ClaimButtonClickedEvent;
using Talvo::Hestor::Common::LevelStartEvent;

// The settings of the built-in resources; without any, the defaults (no key, no debug).
PublisherSettings ReadSettings() {
  // These defaults are what the caller gets when there is no current resource database or it holds
  // no matching asset.
  PublisherSettings settings;
  if (Platform::AssetDatabase* resources = Talvo::Hestor::Common::Utility::BuiltInResources::Current()) {
    std::vector<PublisherSettings*> found =
        resources->LoadAll<PublisherSettings>(PublisherSettings::kResourceName);
    // Several assets are not an error: the first one found wins, and the warning names its path so
    // that the extra ones can be tracked down.
    if (found.size() > 1) {
      Platform::Log::Warning("Found " + std::to_string(found.size()) +
                             " PublisherSettings resources; using '" + found.front()->path() + "'.");
    }
    if (!found.empty()) {
      settings.applicationKey = found.front()->applicationKey;
      settings.debugMode = found.front()->debugMode;
    }
  }
  return settings;
}
}  // namespace

// Starts the publisher service with the settings read from resources and subscribes for its ready
// signal, which leads to OnSdkInit and the banner. The level and failure listeners are not set up
// here but in OnEnable, so they follow the component being switched on and off.
void PomelSDK::OnCreate() {
  const PublisherSettings settings = ReadSettings();
  Platform::PublisherServices& services = Platform::Publisher::Current();
  services.Initialize(settings.applicationKey, settings.debugMode);
  // Never removed: the bridge lives for the whole run; a destroyed one is never called.
  Platform::Ref<PomelSDK> self(this);
  services.sdkInitialized.Add([self] {
    if (PomelSDK* alive = self.get()) alive->OnSdkInit();
  });
}

void PomelSDK::OnSdkInit() { Platform::Publisher::Current().LoadBanner(true); }

void PomelSDK::OnEnable() {
  EB::EventBus<LevelStartEvent>::AddListener<&PomelSDK::OnLevelStarted>(this);
  EB::EventBus<ClaimButtonClickedEvent>::AddListener<&PomelSDK::OnClaimButtonClicked>(this);
  Platform::Ref<PomelSDK> self(this);
  adFailedHandle_ = Platform::Publisher::Current().adFailed.Add([self](const std::string& message) {
    if (PomelSDK* alive = self.get()) alive->DebugFail(message);
  });
}

void PomelSDK::OnDisable() {
  EB::EventBus<LevelStartEvent>::RemoveListener<&PomelSDK::OnLevelStarted>(this);
  EB::EventBus<ClaimButtonClickedEvent>::RemoveListener<&PomelSDK::OnClaimButtonClicked>(this);
  Platform::Publisher::Current().adFailed.Remove(adFailedHandle_);
  adFailedHandle_ = 0;
}

// Asks the locator for the active loader on each call, so the number is the one current at that
// moment. Without a loader it logs an error and returns 0, which in the reports looks the same as
// the first level.
int32_t PomelSDK::ReportedLevel() const {
  auto* loader = Talvo::Hestor::Common::LevelManagement::LevelServiceLocator::Instance().ActiveLoader();
  if (!loader) {
    Platform::Log::Error("Failed to report the level from '" + name() +
                         "': the LevelServiceLocator has no level loader; reporting level 0.");
    return 0;
  }
  return loader->VirtualCurrentLevelIndex();
}

void PomelSDK::OnLevelStarted(Platform::Object*, const LevelStartEvent&) {
  const int32_t level = ReportedLevel();
  Platform::Publisher::Current().LevelStarted(level, {});
}

void PomelSDK::OnClaimButtonClicked(Platform::Object*, const ClaimButtonClickedEvent&) {
  Platform::Log::Info("Inter time !!!");
  const int32_t level = ReportedLevel();
  Platform::Publisher::Current().LevelCompleted(level, {});
}

void PomelSDK::DebugFail(const std::string& message) { Platform::Log::Info(message); }
