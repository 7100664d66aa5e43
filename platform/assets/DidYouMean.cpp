// Edit distance (insertions, deletions, substitutions and swaps of neighbours) between a
// name and each candidate, bounded: the walk stops as soon as a candidate is out of reach.
#include "platform/assets/DidYouMean.h"

#include <algorithm>
#include <cctype>

namespace Platform {
namespace {

// Names longer than this are no typing slip of a known name; they get no suggestion.
constexpr size_t kLongestSuggestible = 64;

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The distance when it is at most `limit`, else limit + 1.
size_t BoundedDistance(std::string_view a, std::string_view b, size_t limit) {
  const size_t n = a.size(), m = b.size();
  if ((n > m ? n - m : m - n) > limit) return limit + 1;
  std::vector<size_t> prev2(m + 1), prev(m + 1), row(m + 1);
  for (size_t j = 0; j <= m; ++j) prev[j] = j;
  for (size_t i = 1; i <= n; ++i) {
    row[0] = i;
    size_t best = row[0];
    for (size_t j = 1; j <= m; ++j) {
      const size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
      row[j] = std::min({prev[j] + 1, row[j - 1] + 1, prev[j - 1] + cost});
      if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) &&
          Lower(a[i - 2]) == Lower(b[j - 1]))
        row[j] = std::min(row[j], prev2[j - 2] + 1);
      best = std::min(best, row[j]);
    }
    // Rows never get cheaper than their cheapest cell (a swap looks back two rows, so
    // both must be out of reach).
    if (best > limit && i > 1 &&
        *std::min_element(prev.begin(), prev.end()) > limit)
      return limit + 1;
    std::swap(prev2, prev);
    std::swap(prev, row);
  }
  return std::min(prev[m], limit + 1);
}

}  // namespace

std::string ClosestName(std::string_view name, const std::vector<std::string_view>& known) {
  if (name.empty() || name.size() > kLongestSuggestible) return "";
  // Up to a third of the name may be wrong (at least one edit, at most four).
  const size_t limit = std::clamp<size_t>(name.size() / 3, 1, 4);
  std::string_view best;
  size_t bestDistance = limit + 1;
  for (std::string_view candidate : known) {
    if (candidate == name) continue;
    const size_t d = BoundedDistance(name, candidate, std::min(limit, bestDistance - 1));
    // A name with nothing in common ("w" for "x") is no misspelling.
    if (d >= name.size() || d >= candidate.size()) continue;
    if (d < bestDistance) {
      bestDistance = d;
      best = candidate;
    }
  }
  return std::string(best);
}

std::string DidYouMean(std::string_view name, const std::vector<std::string_view>& known) {
  std::string closest = ClosestName(name, known);
  return closest.empty() ? "" : " (did you mean \"" + closest + "\"?)";
}

}  // namespace Platform
