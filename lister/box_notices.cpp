/*
 * Shows the day list's boxes through the desktop with no owner window and one set of flags for
 * every box, and ends the process when told to stop.
 */
#include "lister/box_notices.h"

#include "sys/process.h"
#include "ui/desktop.h"
#include "ui/styles.h"

namespace {

constexpr unsigned box_flags = ui::mb_iconexclamation | ui::mb_taskmodal | ui::mb_setforeground;

}  // namespace

// Box and OwnerlessBox behave alike here: both pass no owner.
void BoxNotices::Box(std::string_view text, std::string_view caption) {
  desktop::message_box(0, text, caption, box_flags);
}

void BoxNotices::OwnerlessBox(std::string_view text, std::string_view caption) {
  desktop::message_box(0, text, caption, box_flags);
}

bool BoxNotices::OwnerlessYesNo(std::string_view text, std::string_view caption) {
  // Any result other than id_yes gives false.
  return desktop::message_box(0, text, caption, box_flags | ui::mb_yesno) == ui::id_yes;
}

void BoxNotices::Stop() {
  sys::end_process(1);
}
