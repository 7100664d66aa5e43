// Files from disk, with the check that a path (after following links) stays inside.
#include "platform/assets/DirectoryAssetSource.h"

#include <algorithm>
#include <fstream>

#include <unistd.h>
#include <sstream>

namespace Platform {

namespace fs = std::filesystem;

DirectoryAssetSource::DirectoryAssetSource(fs::path root) : root_(std::move(root)) {
  std::error_code ec;
  canonicalRoot_ = fs::weakly_canonical(root_, ec);
  if (ec) canonicalRoot_ = root_;
}

bool DirectoryAssetSource::StaysInside(const std::string& path, std::string& found) const {
  std::error_code ec;
  // The common case without resolving the whole path (slow where the file system is
  // reached through calls out of the program, as in the browser): a plain relative path
  // none of whose parts below the root is a link stays inside.
  const fs::path relative(path);
  bool plain = !relative.empty() && relative.is_relative();
  for (const fs::path& part : relative)
    plain = plain && part != "." && part != ".." && !part.empty();
  if (plain) {
    fs::path at = root_;
    bool link = false;
    for (const fs::path& part : relative) {
      at /= part;
      const fs::file_status status = fs::symlink_status(at, ec);
      if (ec || !fs::exists(status)) break;  // nothing there, so nothing to follow below it
      if ((link = fs::is_symlink(status))) break;
    }
    if (!link) return true;
  }
  fs::path resolved = fs::weakly_canonical(root_ / path, ec);
  if (ec) return true;  // nothing there to follow; Read reports the missing file
  auto rel = resolved.lexically_relative(canonicalRoot_);
  if (rel.empty() || *rel.begin() == "..") {
    found = "a link that leads outside the assets folder";
    return false;
  }
  return true;
}

bool DirectoryAssetSource::Readable(const std::string& path, std::string& found) const {
  const fs::path full = root_ / path;
  std::error_code ec;
  const fs::file_status status = fs::status(full, ec);
  if (!fs::exists(status)) {
    found = fs::is_symlink(fs::symlink_status(full, ec)) ? "a link that leads nowhere"
                                                         : "nothing there";
    return false;
  }
  if (fs::is_regular_file(status)) {
    if (::access(full.c_str(), R_OK) == 0) return true;
    found = "a file that cannot be read";
    return false;
  }
  if (fs::is_directory(status)) return true;  // a link to a folder; its files are listed
  found = fs::is_fifo(status)     ? "a FIFO"
          : fs::is_socket(status) ? "a socket"
                                  : "something that is not a file";
  return false;
}

std::optional<std::string> DirectoryAssetSource::Read(const std::string& path,
                                                      std::string& found) const {
  if (!StaysInside(path, found)) return std::nullopt;
  fs::path full = root_ / path;
  std::error_code ec;
  const fs::file_status status = fs::status(full, ec);
  if (!fs::exists(status)) {
    found = "nothing there";
    return std::nullopt;
  }
  if (!fs::is_regular_file(status)) {
    found = "something that is not a file";
    return std::nullopt;
  }
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    found = "a file that cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> DirectoryAssetSource::List(const std::string& folder) const {
  std::vector<std::string> out;
  std::error_code ec;
  fs::path start = folder.empty() ? root_ : root_ / folder;
  if (!fs::is_directory(start, ec)) return out;
  // Links to folders are listed, not followed: the validator checks where they lead.
  for (fs::recursive_directory_iterator
           it(start, fs::directory_options::skip_permission_denied, ec),
       end;
       !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    // Everything but folders: what cannot be read is reported, not skipped.
    if (!entry.is_symlink(ec) && entry.is_directory(ec)) continue;
    out.push_back(entry.path().lexically_relative(root_).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace Platform
