// Writing, reading and playing recordings of a run's input.
#include "app/Replay.h"

#include "app/TextNumbers.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

#include "platform/app/WholeFile.h"
#include "platform/ui/EventSystem.h"

namespace App {
namespace {

using Platform::InputEvent;
using Platform::Key;

// Turns a run's input into lines of text and back, and plays it into a later run. InputRecorder
// writes the header, then events and hashes as they come, and End completes the file.
// ParseRecording passes each line to a RecordingReader, which checks it and fills one Recording,
// and the first complaint discards the whole. ReplayPlayer then walks that Recording with two
// cursors that only move forward, one for events and one for hashes. EventLine and
// RecordingReader::Event are the two halves of the event format and must change together.
constexpr const char* kFormat = "volleyrun-record 1";

struct KeyName {
  Key key;
  const char* name;
};
// Both directions search this table, so a key added here can be written and read at once. Changing
// a name makes recordings that hold the old one unreadable.
constexpr KeyName kKeys[] = {{Key::Space, "space"},   {Key::Return, "return"},
                             {Key::Escape, "escape"}, {Key::Backspace, "backspace"},
                             {Key::Tab, "tab"},       {Key::Left, "left"},
                             {Key::Right, "right"},   {Key::Up, "up"},
                             {Key::Down, "down"},     {Key::Unknown, "unknown"}};

const char* NameOf(Key key) {
  for (const KeyName& k : kKeys)
    if (k.key == key) return k.name;
  // A key missing from the table is recorded as "unknown", which reads back as Key::Unknown and
  // not as the key that was pressed.
  return "unknown";
}

std::optional<Key> KeyNamed(const std::string& name) {
  for (const KeyName& k : kKeys)
    if (name == k.name) return k.key;
  return std::nullopt;
}

// Splits at whitespace, and runs of it count as one gap, so a blank line gives an empty list.
// Callers check the size before they index.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// Undoes HexBytes two digits at a time: "4869" becomes "Hi". An odd length is refused first, so
// each pair is complete and its value fits in one byte. On failure `out` may hold the bytes read
// so far.
bool ParseHexBytes(const std::string& text, std::string& out) {
  if (text.size() % 2 != 0) return false;
  out.clear();
  for (size_t i = 0; i < text.size(); i += 2) {
    uint64_t byte = 0;
    if (!ParseUnsigned(text.substr(i, 2), byte, 16)) return false;
    out += static_cast<char>(byte);
  }
  return true;
}

// Typed text may hold spaces or line breaks, which would split the record, so it is written as hex
// digits, which keep it one word.
std::string HexBytes(const std::string& text) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would index outside `hex`.
    // As unsigned it gives 12 and 3, written "c3".
    auto u = static_cast<unsigned char>(c);
    out += hex[u >> 4];
    out += hex[u & 15];
  }
  return out;
}

std::string EventLine(uint64_t frame, const InputEvent& e) {
  char line[128];
  // Stays null except for down, move and up, which share the format at the bottom. The other kinds
  // return from inside the switch.
  const char* pointer = nullptr;
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
      pointer = "down";
      break;
    case InputEvent::Kind::PointerMove:
      pointer = "move";
      break;
    case InputEvent::Kind::PointerUp:
      pointer = "up";
      break;
    case InputEvent::Kind::PointerCancel:
      std::snprintf(line, sizeof(line), "%" PRIu64 " cancel %" PRId32 "\n", frame, e.pointerId);
      return line;
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
      std::snprintf(line, sizeof(line), "%" PRIu64 " %s %s\n", frame,
                    e.kind == InputEvent::Kind::KeyDown ? "key-down" : "key-up", NameOf(e.key));
      return line;
    // Text can be longer than `line`, so this record is built as a string.
    case InputEvent::Kind::Text:
      return std::to_string(frame) + " text " + HexBytes(e.text) + "\n";
  }
  // Nine significant digits give back the same float.
  std::snprintf(line, sizeof(line), "%" PRIu64 " %s %" PRId32 " %.9g %.9g\n", frame, pointer,
                e.pointerId, static_cast<double>(e.position.x), static_cast<double>(e.position.y));
  return line;
}

// Reads a recording line by line. Each step gives the reason a line is not one a
// recording has ("expected ..."), empty when it is; ParseRecording adds the file and line.
class RecordingReader {
 public:
  RecordingReader(const std::string& path, const std::string& buildVersion)
      : buildVersion_(buildVersion) {
    r_.path = path;
  }

  // The order of the checks is part of the format: the first line must match exactly, blank lines
  // and # lines are skipped even after the end line, and the version must come before any other
  // record. A recording from another build is thus refused for its version before its other
  // records are judged.
  std::string Line(int lineNumber, const std::string& line) {
    if (lineNumber == 1) {
      if (line == kFormat) return "";
      return std::string("expected \"") + kFormat + "\", found \"" + line.substr(0, 60) + "\"";
    }
    std::vector<std::string> w = Words(line);
    if (w.empty() || w[0][0] == '#') return "";
    if (r_.end) return "expected nothing after the end line, found \"" + w[0] + "\"";
    if (w[0] == "version") return Version(line);
    if (!haveVersion_) return "expected the version line before \"" + w[0] + "\"";
    if (w[0] == "seed" || w[0] == "screen") return Header(w, line);
    if (w[0] == "hash" || w[0] == "end") return HashLine(w, line);
    return EventRecord(w, line);
  }

  // What the whole file lacks, once every line is read.
  std::string AtEnd(int lines) const {
    // Without this case an empty file would be reported as lacking its version and seed. A missing
    // screen line is accepted and leaves the defaults of Recording.
    if (lines == 0) return "expected \"" + std::string(kFormat) + "\", found an empty file";
    if (!haveVersion_ || !haveSeed_)
      return "expected the version and seed lines, found the end of the file";
    if (!r_.end) return "expected the end line, found the end of the file (the recording was cut short)";
    return "";
  }

  Recording& recording() { return r_; }

 private:
  std::string Version(const std::string& line) {
    // Takes the rest of the line after the 8 characters of "version ", not a word from Words, so a
    // version with spaces in it compares whole.
    const std::string version = line.size() > 8 ? line.substr(8) : "";
    if (version != buildVersion_)
      return "recorded by version \"" + version.substr(0, 60) + "\", this is version \"" +
             buildVersion_ + "\"; replay it with that build";
    r_.version = version;
    haveVersion_ = true;
    return "";
  }

  // seed N, screen W H.
  std::string Header(const std::vector<std::string>& w, const std::string& line) {
    if (w[0] == "seed") {
      if (w.size() != 2 || !ParseInt32(w[1], r_.seed))
        return "expected \"seed N\" with a 32-bit integer, found \"" + line.substr(0, 60) + "\"";
      haveSeed_ = true;
      return "";
    }
    if (w.size() != 3 || !ParseInt32(w[1], r_.width) || !ParseInt32(w[2], r_.height) ||
        r_.width < 1 || r_.height < 1 || r_.width > 16384 || r_.height > 16384)
      return "expected \"screen W H\" in pixels from 1 to 16384, found \"" + line.substr(0, 60) +
             "\"";
    return "";
  }

  // hash FRAME H, end FRAME H.
  std::string HashLine(const std::vector<std::string>& w, const std::string& line) {
    uint64_t frame = 0, hash = 0;
    // Asking for exactly 16 digits catches a hash that was cut short, which would otherwise parse
    // as a smaller number.
    if (w.size() != 3 || !ParseUnsigned(w[1], frame) || w[2].size() != 16 ||
        !ParseUnsigned(w[2], hash, 16))
      return "expected \"" + w[0] + " FRAME HASH\" with 16 hex digits, found \"" +
             line.substr(0, 60) + "\"";
    const bool isEnd = w[0] == "end";
    const auto& hashes = r_.hashes;
    const bool sameFrame = !hashes.empty() && frame == hashes.back().first;
    if (isEnd && sameFrame && hash != hashes.back().second)
      return "the end hash of frame " + w[1] + " differs from its hash line";
    // After "hash 20", "hash 20" and "hash 15" are refused, and so is "end 15", but "end 20"
    // passes.
    if (!hashes.empty() && frame <= hashes.back().first && !(isEnd && sameFrame))
      return "the hash of frame " + w[1] + " comes after that of frame " +
             std::to_string(hashes.back().first);
    if (isEnd) {
      std::string wrong = EndFrame(frame, w[1]);
      if (!wrong.empty()) return wrong;
    }
    // An end frame without a hash line of its own joins the list too, so CheckHash compares the
    // final state like the others.
    if (!sameFrame) r_.hashes.emplace_back(frame, hash);
    if (isEnd) r_.end = std::make_pair(frame, hash);
    return "";
  }

  // The run stops at the end frame: one far past the hash lines (a damaged or made-up
  // file) would play on for ever.
  std::string EndFrame(uint64_t frame, const std::string& text) const {
    if (frame > kMaxRecordingFrames)
      return "the end frame " + text + " is past the longest run a recording holds (" +
             std::to_string(kMaxRecordingFrames) + " frames)";
    // The widest gap between hashed frames, counted from frame 0, is how far the end may lie past
    // the last one. With hashes at 100 and 200 the gap is 100, so an end at 250 passes and one at
    // 301 is refused. Without hash lines only the frame limit above applies.
    uint64_t last = 0, gap = 0;
    for (const auto& [hashed, value] : r_.hashes) {
      gap = std::max(gap, hashed - last);
      last = hashed;
    }
    if (!r_.hashes.empty() && frame > last + gap)
      return "the end frame " + text + " is past what its hash lines allow (the last at frame " +
             std::to_string(last) + ", at most " + std::to_string(gap) + " frames apart)";
    return "";
  }

  // FRAME KIND ...
  std::string EventRecord(const std::vector<std::string>& w, const std::string& line) {
    RecordedEvent e;
    if (!ParseUnsigned(w[0], e.frame))
      return "expected a frame number or a record name, found \"" + w[0].substr(0, 60) + "\"";
    // Equal frames are fine, as one frame can deliver several events. Step depends on this order,
    // since it stops at the first event of a later frame. Only event lines are compared here, not
    // hash lines.
    if (e.frame < lastFrame_)
      return "frame " + w[0] + " is earlier than the line before (frame " +
             std::to_string(lastFrame_) + ")";
    // Event reads w[1] unchecked, so this must come first.
    if (w.size() < 2) return "expected an event after the frame number";
    std::string wrong = Event(w, line, e.event);
    if (!wrong.empty()) return wrong;
    lastFrame_ = e.frame;
    r_.events.push_back(std::move(e));
    return "";
  }

  // The event after the frame number.
  static std::string Event(const std::vector<std::string>& w, const std::string& line,
                           InputEvent& event) {
    const std::string& kind = w[1];
    if (kind == "down" || kind == "move" || kind == "up") {
      int32_t id = 0;
      float x = 0, y = 0;
      if (w.size() != 5 || !ParseInt32(w[2], id) || !ParseFinite(w[3], x) || !ParseFinite(w[4], y))
        return "expected \"FRAME " + kind + " ID X Y\", found \"" + line.substr(0, 60) + "\"";
      event = kind == "down"   ? InputEvent::Down(id, {x, y})
              : kind == "move" ? InputEvent::Move(id, {x, y})
                               : InputEvent::Up(id, {x, y});
    } else if (kind == "cancel") {
      int32_t id = 0;
      if (w.size() != 3 || !ParseInt32(w[2], id))
        return "expected \"FRAME cancel ID\", found \"" + line.substr(0, 60) + "\"";
      event = InputEvent::Cancel(id);
    } else if (kind == "key-down" || kind == "key-up") {
      // The word count is tested before w[2] is read. A wrong count and an unknown key both end as
      // an empty `key` and give the same message.
      std::optional<Key> key = w.size() == 3 ? KeyNamed(w[2]) : std::nullopt;
      if (!key)
        return "expected \"FRAME " + kind + " KEY\" with a key name, found \"" +
               line.substr(0, 60) + "\"";
      event = kind == "key-down" ? InputEvent::KeyPress(*key) : InputEvent::KeyRelease(*key);
    } else if (kind == "text") {
      std::string bytes;
      if (w.size() != 3 || !ParseHexBytes(w[2], bytes))
        return "expected \"FRAME text HEX\", found \"" + line.substr(0, 60) + "\"";
      event = InputEvent::TextInput(bytes);
    } else {
      return "expected down, move, up, cancel, key-down, key-up or text, found \"" +
             kind.substr(0, 60) + "\"";
    }
    return "";
  }

  // A reference, not a copy: the caller's string must outlive the reader. ParseRecording keeps its
  // reader local, so its argument does.
  const std::string& buildVersion_;
  Recording r_;
  bool haveVersion_ = false, haveSeed_ = false;
  uint64_t lastFrame_ = 0;
};

}  // namespace

std::optional<Recording> ParseRecording(std::string_view text, const std::string& path,
                                        const std::string& buildVersion, std::string* error) {
  RecordingReader reader(path, buildVersion);
  int lineNumber = 0;
  std::string wrong;
  size_t at = 0;
  while (at < text.size() && wrong.empty()) {
    size_t end = text.find('\n', at);
    // The last line may lack its newline. A file that ends in a newline gets no extra empty line,
    // because `at` then equals the size and the loop stops.
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(at, end - at));
    at = end + 1;
    ++lineNumber;
    // Lets a file with CRLF line ends pass the exact comparisons of the format and version lines.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    wrong = reader.Line(lineNumber, line);
  }
  // Runs only if every line was accepted, so the message names the first thing wrong. Here the
  // line number is that of the last line, or 0 for an empty file.
  if (wrong.empty()) wrong = reader.AtEnd(lineNumber);
  if (!wrong.empty()) {
    if (error)
      *error = "Failed to read the recording '" + path + "': line " + std::to_string(lineNumber) +
               ": " + wrong + ".";
    return std::nullopt;
  }
  return std::move(reader.recording());
}

std::optional<Recording> LoadRecording(const std::string& path, const std::string& buildVersion,
                                       std::string* error) {
  std::string reason;
  std::optional<std::string> text = Platform::ReadWholeFile(path, kMaxRecordingBytes, &reason);
  if (!text) {
    if (error) *error = "Failed to read the recording '" + path + "': " + reason + ".";
    return std::nullopt;
  }
  return ParseRecording(*text, path, buildVersion, error);
}

// Replaces any file already at `path`. The header goes out here, ahead of the events, because the
// reader wants the version before other records. Write errors are not reported at this point: they
// stay set on the stream until End looks.
std::unique_ptr<InputRecorder> InputRecorder::Open(const std::string& path,
                                                   const std::string& version, int32_t seed,
                                                   int32_t width, int32_t height,
                                                   std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    if (error)
      *error = "Failed to write the recording '" + path + "': " + std::strerror(errno) + ".";
    return nullptr;
  }
  std::fprintf(file, "%s\nversion %s\nseed %" PRId32 "\nscreen %" PRId32 " %" PRId32 "\n", kFormat,
               version.c_str(), seed, width, height);
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<InputRecorder>(new InputRecorder(file, path));
}

InputRecorder::~InputRecorder() {
  // Still open only if End was not called. The file then has no end line, and ParseRecording
  // refuses it as cut short.
  if (file_) std::fclose(file_);
}

void InputRecorder::Attach(Platform::EventSystem& events, Platform::Runtime& runtime) {
  // The observer keeps `this` and a reference to the runtime, so both must live as long as events
  // are delivered. End clears file_, so it has to follow the last delivery.
  events.SetDeliveryObserver([this, &runtime](const InputEvent& e) {
    std::fputs(EventLine(runtime.time().frameCount, e).c_str(), file_);
  });
}

void InputRecorder::Hash(uint64_t frame, uint64_t hash) {
  // Padded with zeros to the 16 digits that HashLine insists on.
  std::fprintf(file_, "hash %" PRIu64 " %016" PRIx64 "\n", frame, hash);
}

bool InputRecorder::End(uint64_t frame, uint64_t hash, std::string* error) {
  std::fprintf(file_, "end %" PRIu64 " %016" PRIx64 "\n", frame, hash);
  // Read before fclose, after which the stream may not be used. The close has its own check
  // because it flushes what is still buffered, and a full disk may show only then.
  const bool failed = std::ferror(file_) != 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (failed || !closed) {
    if (error)
      *error = "Failed to write the recording '" + path_ + "': the file could not be completed.";
    return false;
  }
  return true;
}

ReplayPlayer::ReplayPlayer(Platform::Runtime& runtime, Recording recording)
    : runtime_(runtime), recording_(std::move(recording)) {
  // The runtime is given this object's address, so the player must stay where it was built until
  // the destructor removes it.
  runtime_.AddSystem(Platform::FramePhase::Input, this, Platform::SystemOrder::InputSources);
}

ReplayPlayer::~ReplayPlayer() {
  runtime_.RemoveSystem(this);
}

void ReplayPlayer::Step(Platform::FramePhase) {
  Platform::EventSystem* events = Platform::EventSystem::current();
  // Returning before next_ moves loses nothing: events passed over while there is no event system
  // are sent in the first later frame that has one, since the loop takes every frame up to the
  // current one.
  if (!events) return;
  const uint64_t frame = runtime_.time().frameCount;
  for (; next_ < recording_.events.size() && recording_.events[next_].frame <= frame; ++next_)
    events->Enqueue(recording_.events[next_].event);
}

// The cursor only moves forward, so frames must be asked for in rising order. A frame without a
// recorded hash passes: with hashes at 10 and 20, frame 15 moves the cursor to 20 and returns
// true.
bool ReplayPlayer::CheckHash(uint64_t frame, uint64_t hash, std::string* error) {
  const auto& hashes = recording_.hashes;
  while (nextHash_ < hashes.size() && hashes[nextHash_].first < frame) ++nextHash_;
  if (nextHash_ >= hashes.size() || hashes[nextHash_].first != frame) return true;
  const uint64_t recorded = hashes[nextHash_].second;
  if (recorded == hash) return true;
  if (error) {
    char text[96];
    std::snprintf(text, sizeof(text),
                  "the state hash after frame %" PRIu64 " is %016" PRIx64
                  ", the recording has %016" PRIx64,
                  frame, hash, recorded);
    *error = "Failed to replay '" + recording_.path + "': " + text +
             " (the runs diverge at this frame or before it).";
  }
  return false;
}

}  // namespace App
