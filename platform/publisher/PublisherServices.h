// The publisher's services as the game sees them: an advertising service (initialise,
// banner, two notifications) and an analytics service (level started and completed).
// A real SDK is one provider of this interface; LoggingPublisher is the stand-in.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/Callbacks.h"

namespace Platform {

// Extra analytics parameters, by name.
using PublisherParameters = std::map<std::string, std::string>;

class PublisherServices {
 public:
  virtual ~PublisherServices() = default;

  // ---- Advertising ----
  virtual void Initialize(const std::string& applicationKey, bool debugMode) = 0;
  // The banner shows itself once loaded when autoShow is on.
  virtual void LoadBanner(bool autoShow) = 0;
  // Sent once the service is ready after Initialize, never from inside Initialize.
  Callbacks<> sdkInitialized;
  // Sent with the failure message when an advertisement fails.
  Callbacks<const std::string&> adFailed;

  // ---- Analytics ----
  virtual void LevelStarted(int32_t levelNumber, const PublisherParameters& parameters) = 0;
  virtual void LevelCompleted(int32_t levelNumber, const PublisherParameters& parameters) = 0;

  // Delivers the notifications that are due; called once a frame by the publisher pump.
  virtual void Poll() {}
};

}  // namespace Platform
