// The platform log: info, warning and error lines fanned out to pluggable sinks.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view message) = 0;
};

// Writes "info: ...", "warning: ...", "error: ..." lines to standard error, so that
// standard output stays free for a run's summary.
class ConsoleSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view message) override;
};

// Appends the same lines to a file; the file is flushed after each line so that a
// crash keeps everything logged before it.
class FileSink final : public LogSink {
 public:
  explicit FileSink(const std::string& path);
  ~FileSink() override;
  bool IsOpen() const;
  void Write(LogLevel level, std::string_view message) override;

 private:
  // Held apart so that the log's header stays free of the stream library.
  std::unique_ptr<std::ofstream> out_;
};

struct LogEntry {
  LogLevel level;
  std::string message;
};

// Keeps every line in memory; tests assert on exact framework texts with it.
class CapturingSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view message) override;
  const std::vector<LogEntry>& Entries() const { return entries_; }
  std::vector<std::string> Messages(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view message) const;
  size_t Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
};

class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const LogSink* sink);
  // The console sink is on by default; tests and benchmarks turn it off.
  static void SetConsoleEnabled(bool enabled);

  // Lines written per level since start (or the last reset); --strict reads errors.
  static uint64_t Count(LogLevel level);

  // Back to the start state: only the console sink, counters at zero.
  static void ResetForTests();
};

}  // namespace Platform
