#pragma once
// The operations and reasons of `fail OP N [REASON]`, as every target takes
// them: the file operations, the creations of the windowing layer, and what
// each may be made to do.
#include <string>

namespace scenario {

enum class FaultOp {
  open,
  write,
  flush,
  rename,
  replace,
  remove,
  mkdir,
  rmdir,  // files
  create,
  menu,
  font,
  brush,
  dialog,
  resource,
  window,  // the desktop
};

enum class FaultReason { missing, denied, exists, other, crash, raise, memory };

struct FaultKind {
  FaultOp op = FaultOp::open;
  FaultReason reason = FaultReason::denied;
};

bool is_desktop(FaultOp op);

// `raise` and `memory` throw inside the program rather than fail an operation.
bool throws_inside(FaultReason reason);

// Throws std::runtime_error saying what is wrong: an operation or a reason
// that does not exist, or one that the operation cannot take.
FaultKind parse_fault(const std::string& op, const std::string& reason);

}  // namespace scenario
