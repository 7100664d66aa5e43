// Captures the platform log for one test and keeps the console quiet.
#pragma once

#include <memory>

#include "platform/app/Log.h"

namespace Testing {

// Resets the log, mutes the console and attaches its own sink on construction, then resets the log
// again on destruction. Tests read the captured output through sink() or the arrow operators.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<Platform::CapturingSink>()) {
    Platform::Log::ResetForTests();
    Platform::Log::SetConsoleEnabled(false);
    Platform::Log::AddSink(sink_);
  }
  ~LogCapture() { Platform::Log::ResetForTests(); }
  // A copy's destructor would reset the log while the original was still capturing.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  Platform::CapturingSink& sink() { return *sink_; }
  const Platform::CapturingSink* operator->() const { return sink_.get(); }
  Platform::CapturingSink* operator->() { return sink_.get(); }

 private:
  std::shared_ptr<Platform::CapturingSink> sink_;
};

}  // namespace Testing
