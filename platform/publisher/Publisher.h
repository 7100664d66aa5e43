// Where game code finds the publisher's services: one provider for the application,
// polled once a frame by the runtime that asked for it.
#pragma once

#include <memory>

#include "platform/publisher/PublisherServices.h"

namespace Platform {

class Runtime;

class Publisher {
 public:
  Publisher() = delete;

  // The installed provider (the logging stand-in until one is installed). The current
  // runtime, if any, polls it from then on in its input phase.
  static PublisherServices& Current();
  // Takes ownership; null installs a fresh logging stand-in.
  static void Install(std::unique_ptr<PublisherServices> services);
  // Makes `runtime` poll the installed provider once a frame (idempotent).
  static void PumpWith(Runtime& runtime);

  static void ResetForTests();
};

}  // namespace Platform
