#pragma once
// The countdown that drive and desktop faults share: each operation of a
// kind counts down the faults set for that kind, and the first that reaches
// zero is due and goes.
#include <optional>
#include <vector>

namespace sim {

template <class FaultT, class Op>
std::optional<FaultT> take_due(std::vector<FaultT>& faults, Op op) {
  std::optional<FaultT> due;
  for (auto it = faults.begin(); it != faults.end();) {
    if (it->op == op && --it->countdown <= 0) {
      if (!due)
        due = *it;
      it = faults.erase(it);
    } else {
      ++it;
    }
  }
  return due;
}

}  // namespace sim
