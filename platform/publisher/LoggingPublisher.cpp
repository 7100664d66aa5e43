// The logging publisher stand-in.
#include "platform/publisher/LoggingPublisher.h"

#include "platform/app/Log.h"

namespace Platform {
namespace {

// Turns publisher calls into info lines and keeps one flag saying that an initialisation is
// waiting to be announced. Initialize raises the flag, and the next Poll clears it and invokes
// sdkInitialized, so listeners hear nothing until something polls. SimulateAdFailure needs no
// poll: it invokes adFailed before it returns.
std::string OnOff(bool value) { return value ? "on" : "off"; }

// An empty map gives "{}"; entries come out in name order because the map is sorted, as in "{a: 1,
// b: 2}".
std::string ParametersText(const PublisherParameters& parameters) {
  std::string text = "{";
  bool first = true;
  for (const auto& [name, value] : parameters) {
    if (!first) text += ", ";
    first = false;
    text += name + ": " + value;
  }
  return text + "}";
}

}  // namespace

void LoggingPublisher::Initialize(const std::string& applicationKey, bool debugMode) {
  // The key itself stays out of the log: only whether one is set.
  Log::Info(std::string(kPrefix) + "Initialize applicationKey=" +
            (applicationKey.empty() ? "(empty)" : "(set)") + " debugMode=" + OnOff(debugMode));
  initializePending_ = true;
}

void LoggingPublisher::LoadBanner(bool autoShow) {
  Log::Info(std::string(kPrefix) + "LoadBanner autoShow=" + OnOff(autoShow));
}

void LoggingPublisher::LevelStarted(int32_t levelNumber, const PublisherParameters& parameters) {
  Log::Info(std::string(kPrefix) + "LevelStarted level=" + std::to_string(levelNumber) +
            " parameters=" + ParametersText(parameters));
}

void LoggingPublisher::LevelCompleted(int32_t levelNumber, const PublisherParameters& parameters) {
  Log::Info(std::string(kPrefix) + "LevelCompleted level=" + std::to_string(levelNumber) +
            " parameters=" + ParametersText(parameters));
}

void LoggingPublisher::Poll() {
  if (!initializePending_) return;
  // Cleared before the invoke, so a listener that calls Initialize again arms a fresh notification
  // for the next poll instead of losing it.
  initializePending_ = false;
  Log::Info(std::string(kPrefix) + "SdkInitialized");
  sdkInitialized.Invoke();
}

void LoggingPublisher::SimulateAdFailure(const std::string& message) {
  Log::Info(std::string(kPrefix) + "AdFailed");
  adFailed.Invoke(message);
}

}  // namespace Platform
