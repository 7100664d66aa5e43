// The publisher stand-in for development and tests: every call is one info line that
// begins with "Publisher (logging): ", and the SDK-initialised notification follows an
// Initialize at the next poll, as a real SDK answers later.
#pragma once

#include <string>

#include "platform/publisher/PublisherServices.h"

namespace Platform {

class LoggingPublisher final : public PublisherServices {
 public:
  static constexpr const char* kPrefix = "Publisher (logging): ";

  void Initialize(const std::string& applicationKey, bool debugMode) override;
  void LoadBanner(bool autoShow) override;
  void LevelStarted(int32_t levelNumber, const PublisherParameters& parameters) override;
  void LevelCompleted(int32_t levelNumber, const PublisherParameters& parameters) override;
  void Poll() override;

  // Sends the ad-failed notification with `message` (development and tests).
  void SimulateAdFailure(const std::string& message);

 private:
  bool initializePending_ = false;
};

}  // namespace Platform
