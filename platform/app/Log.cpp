// The platform log's sinks and fan-out.
#include "platform/app/Log.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>

namespace Platform {
namespace {

// Counts each message by level, then hands it to the console sink, if enabled, and to the added
// sinks in the order they were added. One process-wide state holds the counters, the switch and
// the sinks, which it shares ownership of. The state takes no lock.
struct LogState {
  std::vector<std::shared_ptr<LogSink>> sinks;
  std::shared_ptr<ConsoleSink> console = std::make_shared<ConsoleSink>();
  bool consoleEnabled = true;
  std::array<uint64_t, 3> counts{};
};

LogState& State() {
  // Built on first use, so code that logs during static initialisation finds it ready.
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value outside the enum.
  return "log";
}

// A message that already ends its last line (an event bus block) is not given a second
// line break, which would print an empty line after it.
namespace {
std::string_view WithoutFinalLineBreak(std::string_view message) {
  // Just one break is removed, so a message ending in two still prints an empty line.
  if (!message.empty() && message.back() == '\n') message.remove_suffix(1);
  return message;
}
}  // namespace

void ConsoleSink::Write(LogLevel level, std::string_view message) {
  message = WithoutFinalLineBreak(message);
  // A string_view need not end in a null character, so the length is passed explicitly.
  std::fprintf(stderr, "%s: %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
               message.data());
}

// Append mode keeps what earlier runs wrote. A failed open doesn't throw; IsOpen tells, and Write
// then does nothing.
FileSink::FileSink(const std::string& path)
    : out_(std::make_unique<std::ofstream>(path, std::ios::app)) {}

FileSink::~FileSink() = default;

bool FileSink::IsOpen() const { return out_->is_open(); }

void FileSink::Write(LogLevel level, std::string_view message) {
  std::ofstream& out = *out_;
  if (!out) return;
  out << LogLevelName(level) << ": " << WithoutFinalLineBreak(message) << '\n';
  // Flushed per message so that the last lines reach the file even if the program crashes next.
  out.flush();
}

void CapturingSink::Write(LogLevel level, std::string_view message) {
  // The text is copied because the view may not outlive the call. A final line break is kept here,
  // unlike in the other two sinks.
  entries_.push_back({level, std::string(message)});
}

std::vector<std::string> CapturingSink::Messages(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.level == level) out.push_back(e.message);
  return out;
}

// Matches the whole message, not a part of it.
bool CapturingSink::Contains(LogLevel level, std::string_view message) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.level == level && e.message == message; });
}

size_t CapturingSink::Count(LogLevel level) const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [&](const LogEntry& e) { return e.level == level; }));
}

void Log::Write(LogLevel level, std::string_view message) {
  auto& s = State();
  // The level indexes three counters directly, so it must be one of the enum's values. Counting
  // comes first and doesn't depend on the console switch or on having sinks.
  ++s.counts[static_cast<size_t>(level)];
  if (s.consoleEnabled) s.console->Write(level, message);
  // A sink may remove itself while writing; walk a copy.
  auto sinks = s.sinks;
  // The copy also holds a reference to each sink, so one removed during the walk stays alive and
  // still gets this message. One added meanwhile starts with the next.
  for (auto& sink : sinks) sink->Write(level, message);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  // Null is ignored. A sink added twice receives each message twice, and RemoveSink drops both
  // entries.
  if (sink) State().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const LogSink* sink) {
  auto& sinks = State().sinks;
  sinks.erase(std::remove_if(sinks.begin(), sinks.end(),
                             [&](const std::shared_ptr<LogSink>& s) { return s.get() == sink; }),
              sinks.end());
}

void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

uint64_t Log::Count(LogLevel level) { return State().counts[static_cast<size_t>(level)]; }

// The console sink object itself is kept; only its switch returns to on.
void Log::ResetForTests() {
  auto& s = State();
  s.sinks.clear();
  s.consoleEnabled = true;
  s.counts = {};
}

}  // namespace Platform
