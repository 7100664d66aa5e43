// "Did you mean ...": the closest of a set of known names to one that was not found, for
// messages about misspelt type, field and tag names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The known name nearest to `name` (edits counted without regard to case), or empty when
// none is near enough to be a likely misspelling.
std::string ClosestName(std::string_view name, const std::vector<std::string_view>& known);

// " (did you mean \"fireRate\"?)" for the closest known name, or empty.
std::string DidYouMean(std::string_view name, const std::vector<std::string_view>& known);

}  // namespace Platform
