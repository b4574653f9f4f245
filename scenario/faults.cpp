/*
 * Turns the operation and reason words of a `fail` command into a FaultKind, checking the pair
 * against a table in which each operation's flags say which reasons it may take. op_named and a
 * scan of reason_names find the two entries by exact, case-sensitive name. parse_fault then
 * combines the flags of both, and is_desktop reads the same table by enum value.
 */
#include "scenario/faults.h"

#include <stdexcept>
#include <string_view>

namespace scenario {
namespace {

// One row for each fault operation: its script name, and flags for whether it belongs to the
// desktop and which kinds of reason parse_fault lets it take.
struct OpName {
  std::string_view name;
  FaultOp op;
  bool desktop;
  bool may_crash;  // a file operation may end the program
  bool may_raise;  // a brush is made during the desktop's own paint: no program code to throw into
  bool may_fail;   // showing, focusing and the texts of windows only throw
};

// clang-format off
constexpr OpName op_names[] = {
    {"open",     FaultOp::open,      false, true,  true,  true},
    {"write",    FaultOp::write,     false, true,  true,  true},
    {"flush",    FaultOp::flush,     false, true,  true,  true},
    {"rename",   FaultOp::rename,    false, true,  true,  true},
    {"replace",  FaultOp::replace,   false, true,  true,  true},
    {"remove",   FaultOp::remove,    false, true,  true,  true},
    {"mkdir",    FaultOp::mkdir,     false, true,  true,  true},
    {"rmdir",    FaultOp::rmdir,     false, true,  true,  true},
    {"create",   FaultOp::create,    true,  false, true,  true},
    {"menu",     FaultOp::menu,      true,  false, true,  true},
    {"font",     FaultOp::font,      true,  false, true,  true},
    {"brush",    FaultOp::brush,     true,  false, false, true},
    {"dialog",   FaultOp::dialog,    true,  false, true,  true},
    {"resource", FaultOp::resource,  true,  false, true,  true},
    {"window",   FaultOp::window,    true,  false, true,  false},
};
// clang-format on

struct ReasonName {
  std::string_view name;
  FaultReason reason;
};

constexpr ReasonName reason_names[] = {
    {"missing", FaultReason::missing}, {"denied", FaultReason::denied},
    {"exists", FaultReason::exists},   {"other", FaultReason::other},
    {"crash", FaultReason::crash},     {"throw", FaultReason::raise},
    {"memory", FaultReason::memory},
};

// A linear scan by exact name; it returns null for a name not in the table, which parse_fault
// reports as an unknown operation.
const OpName* op_named(std::string_view name) {
  for (const OpName& entry : op_names) {
    if (entry.name == name)
      return &entry;
  }
  return nullptr;
}

}  // namespace

// An operation absent from op_names counts as a file operation.
bool is_desktop(FaultOp op) {
  for (const OpName& entry : op_names) {
    if (entry.op == op)
      return entry.desktop;
  }
  return false;
}

bool throws_inside(FaultReason reason) {
  return reason == FaultReason::raise || reason == FaultReason::memory;
}

// A pair passes only if all of these hold: the reason exists; it is a throwing reason or the
// operation may fail; it is crash only on an operation that may crash; it is memory only on a
// desktop operation; and it throws only where the operation may raise. For example, brush with
// throw fails the last test, and write with memory fails the desktop test.
FaultKind parse_fault(const std::string& op, const std::string& reason) {
  const OpName* entry = op_named(op);
  if (entry == nullptr)
    throw std::runtime_error("no such operation: " + op);
  // With no break the last match would win, but the names are distinct, so at most one matches.
  const ReasonName* found = nullptr;
  for (const ReasonName& name : reason_names) {
    if (name.name == reason)
      found = &name;
  }
  // The desktop's operations take no crash, and a file operation does not
  // run out of memory.
  const bool allowed = found != nullptr && (throws_inside(found->reason) || entry->may_fail) &&
                       (found->reason != FaultReason::crash || entry->may_crash) &&
                       (found->reason != FaultReason::memory || entry->desktop) &&
                       (!throws_inside(found->reason) || entry->may_raise);
  // An unknown reason also lands here; the message names the operation only for desktop
  // operations, so write with memory reads "no such failure: memory".
  if (!allowed) {
    if (entry->desktop)
      throw std::runtime_error("no such failure of " + op + ": " + reason);
    throw std::runtime_error("no such failure: " + reason);
  }
  return FaultKind{entry->op, found->reason};
}

}  // namespace scenario
