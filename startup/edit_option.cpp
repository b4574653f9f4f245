#include "startup/edit_option.h"

#include "startup/boxes.h"
#include "startup/control_file.h"
#include "startup/paths.h"
#include "sys/files.h"
#include "sys/guard.h"
#include "sys/process.h"
#include "ui/styles.h"
#include "window/ck2_window.h"

namespace {

constexpr int option_on = 11;
constexpr int option_off = -1;

}  // namespace

void ReadEditOption(TCK2Window& window) {
  window.EditOption = 0;
  sys::guarded(
      [&] {
        auto file = sys::File::open(paths::edit_option, "rt");
        if (file) {
          FirstNumber first = ReadFirstNumber(*file);
          bool out_of_range = false;
          if (first.number) {
            window.EditOption = first.number->value;
            out_of_range = first.number->out_of_range;
          }
          file->flush();
          file->close();
          if (out_of_range || window.EditOption <= 0 || window.EditOption >= 37) {
            OwnerlessBox(window, "DATA", "ERROR");
            sys::end_process(0);
          }
          window.TextEdit->Show(ui::sw_shownormal);
          window.EditOption = option_on;
          window.TextEdit->EnableWindow(true);
          window.TextEdit->EmptyUndoBuffer();
          window.State().EntryText.clear();
        } else {
          WindowBox(window, "MIREOP ありません", "--- ");
          window.TextEdit->Show(ui::sw_hide);
          window.EditOption = option_off;
        }
        const int option = window.EditOption;
        window.SetBkgndColor({190, (190 + option) & 0xFF, (243 - option) & 0xFF});
      },
      [&] {
        WindowBox(window, "EDIT OPTIoN", "ERROR");
        StopRoutine(window);
      });
}
