// Bounded reads of whole files.
#include "platform/app/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Platform {
namespace {

// Closes the descriptor on every way out.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string ByteCountText(size_t bytes) {
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes,
                                         std::string* reason) {
  auto fail = [&](std::string why) -> std::optional<std::string> {
    if (reason) *reason = std::move(why);
    return std::nullopt;
  };
  // Non-blocking, so that opening a FIFO does not wait for a writer; the type check below
  // then refuses it.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) {
    if (errno == ENOENT) return fail("there is no such file");
    return fail(std::string("the file cannot be opened: ") + std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0)
    return fail(std::string("the file cannot be read: ") + std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return fail("it is a directory, not a file");
  if (!S_ISREG(info.st_mode))
    return fail("it is not a regular file (a pipe, a device or a socket)");
  const std::string tooLarge = "it is larger than " + ByteCountText(maxBytes);
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes)
    return fail(tooLarge);

  std::string bytes;
  bytes.resize(static_cast<size_t>(info.st_size));
  size_t have = 0;
  // A file that grows while it is read is still held to the cap: one byte past it is enough
  // to tell.
  for (;;) {
    if (have == bytes.size()) {
      if (bytes.size() > maxBytes) return fail(tooLarge);
      bytes.resize(std::min(maxBytes + 1, std::max<size_t>(bytes.size() * 2, 4096)));
    }
    const ssize_t n = ::read(file.fd, bytes.data() + have, bytes.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(std::string("reading the file failed: ") + std::strerror(errno));
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  if (have > maxBytes) return fail(tooLarge);
  bytes.resize(have);
  return bytes;
}

}  // namespace Platform
