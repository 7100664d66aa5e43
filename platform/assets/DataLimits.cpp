// The walk over a parsed data file that holds it to DataLimits.
#include "platform/assets/DataLimits.h"

namespace Platform {
namespace {

// Finds the first limit a parsed document goes past and leaves one error naming the place.
// CheckDataLimits counts objects and components first and starts the recursive walk over the
// values only when those counts pass. Both steps report through Fail, which fills error_ and
// returns false, and that false travels up through the callers to end the walk. A size equal to
// its limit passes. The walk refers to the caller's file name, so it must not outlive that string.
class LimitWalk {
 public:
  explicit LimitWalk(const std::string& file) : file_(file) {}

  // False once a limit is past; `error_` then says which and where.
  bool Value(const JsonValue& v, const std::string& path, size_t depth) {
    // The root is level 1 and a plain value takes a level too, so a number inside 32 nested lists
    // sits at level 33 and fails. Testing this before the children also bounds the recursion.
    if (depth > DataLimits::kNesting)
      return Fail(path, "expected at most " + std::to_string(DataLimits::kNesting) +
                            " levels of nesting, found more");
    if (v.IsString() && v.size() > DataLimits::kStringLength)
      return Fail(path, "expected a text of at most " + std::to_string(DataLimits::kStringLength) +
                            " bytes, found " + std::to_string(v.size()));
    if (v.IsArray()) {
      if (v.size() > DataLimits::kListLength)
        return Fail(path, "expected a list of at most " + std::to_string(DataLimits::kListLength) +
                              " entries, found " + std::to_string(v.size()));
      size_t i = 0;
      for (const JsonValue& element : v.elements())
        if (!Value(element, path + "/" + std::to_string(i++), depth + 1)) return false;
    }
    if (v.IsObject()) {
      if (v.size() > DataLimits::kMembersPerObject)
        return Fail(path, "expected an object of at most " +
                              std::to_string(DataLimits::kMembersPerObject) + " fields, found " +
                              std::to_string(v.size()));
      for (const JsonMember& member : v.members()) {
        const std::string at = path + "/" + std::string(member.key);
        // Reported at the enclosing object, since the member's own path would repeat the overlong
        // key.
        if (member.key.size() > DataLimits::kStringLength)
          return Fail(path, "expected field names of at most " +
                                std::to_string(DataLimits::kStringLength) + " bytes, found one of " +
                                std::to_string(member.key.size()));
        if (!Value(member.value, at, depth + 1)) return false;
      }
    }
    return true;
  }

  // A scene's or template's own counts: objects in the file, components on each.
  bool Objects(const JsonValue& root) {
    const JsonValue* objects = root.Find("objects");
    // A document without a list of objects passes here; Value still walks what it holds.
    if (!objects || !objects->IsArray()) return true;
    if (objects->size() > DataLimits::kObjectsPerFile)
      return Fail("/objects", "expected at most " + std::to_string(DataLimits::kObjectsPerFile) +
                                  " objects in one file, found " + std::to_string(objects->size()));
    size_t i = 0;
    for (const JsonValue& object : objects->elements()) {
      const JsonValue* components = object.Find("components");
      if (components && components->IsArray() &&
          components->size() > DataLimits::kComponentsPerObject) {
        const std::string entry = "/objects/" + std::to_string(i);
        Fail(entry + "/components", "expected at most " +
                                        std::to_string(DataLimits::kComponentsPerObject) +
                                        " components on one object, found " +
                                        std::to_string(components->size()));
        // The object as a designer knows it, beside the entry's part of the path.
        const JsonValue* id = object.Find("id");
        const JsonValue* name = object.Find("name");
        // Needs the error_ that Fail has just filled. Id 7 and name Ball give: id 7, "Ball".
        if (id && id->IsNumber()) error_->object = "id " + std::string(id->text());
        if (name && name->IsString())
          error_->object += (error_->object.empty() ? "\"" : ", \"") +
                            std::string(name->String()) + "\"";
        // For entry 3 this is 10, the length of "/objects/3", so the path splits before
        // "/components".
        error_->objectEnd = entry.size();
        return false;
      }
      ++i;
    }
    return true;
  }

  std::optional<LoadError> error_;

 private:
  bool Fail(const std::string& path, std::string reason) {
    error_ = LoadError{file_, path, std::move(reason)};
    return false;
  }

  const std::string& file_;
};

}  // namespace

std::optional<LoadError> CheckDataLimits(const JsonValue& root, const std::string& file) {
  LimitWalk walk(file);
  // Counting first reports 5000 objects as too many objects, not as a list over 4096 entries; 2001
  // objects would pass the list limit.
  if (walk.Objects(root)) walk.Value(root, "", 1);
  return walk.error_;
}

}  // namespace Platform
