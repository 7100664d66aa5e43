// Picking the fittest element of a sequence by a computed criterion.
#pragma once

#include <functional>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace Talvo::Hestor::Common::Utility {

class SelectionUtilities {
 public:
  SelectionUtilities() = delete;

  template <class TItem, class TByproduct>
  using CriteriaCalculator = std::function<TByproduct(const TItem&)>;
  // True when the leader stays ahead of the contender.
  template <class TByproduct>
  using CriteriaComparer =
      std::function<bool(const TByproduct& leader, const TByproduct& contender)>;

  // The first element leads; each later element whose byproduct the comparer does not
  // keep behind the leader's takes the lead. Throws std::out_of_range ("Sequence
  // contains no elements") for an empty source.
  template <class Sequence, class Calculator, class Comparer>
  static auto SelectFittest(const Sequence& source, Calculator&& criteriaCalculator,
                            Comparer&& criteriaComparer) {
    auto it = std::begin(source);
    auto end = std::end(source);
    if (it == end) throw std::out_of_range("Sequence contains no elements");
    auto leader = *it;
    auto leaderByproduct = criteriaCalculator(leader);
    for (++it; it != end; ++it) {
      auto byproduct = criteriaCalculator(*it);
      if (!criteriaComparer(leaderByproduct, byproduct)) {
        leader = *it;
        leaderByproduct = std::move(byproduct);
      }
    }
    return leader;
  }
};

}  // namespace Talvo::Hestor::Common::Utility
