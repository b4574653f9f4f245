#pragma once
// The day list's boxes: it has no window, so each box is ownerless and
// task-modal, and stays in front.
#include "core/notices.h"

class BoxNotices : public Notices {
 public:
  void Box(std::string_view text, std::string_view caption) override;
  void OwnerlessBox(std::string_view text, std::string_view caption) override;
  bool OwnerlessYesNo(std::string_view text, std::string_view caption) override;
  // Ends the process with a failure status.
  [[noreturn]] void Stop() override;
};
