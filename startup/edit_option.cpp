#include "startup/edit_option.h"

#include "startup/boxes.h"
#include "startup/control_file.h"
#include "startup/paths.h"
#include "sys/files.h"
#include "sys/guard.h"
#include "sys/process.h"
#include "ui/styles.h"
#include "window/ck2_window.h"

void ReadEditOption(TCK2Window& window) {
  window.State().EditOption = 0;
  sys::guarded(
      [&] {
        auto file = sys::File::open(paths::edit_option, "rt");
        if (file) {
          FirstNumber first = ReadFirstNumber(*file);
          bool out_of_range = false;
          if (first.number) {
            window.State().EditOption = first.number->value;
            out_of_range = first.number->out_of_range;
          }
          file->flush();
          file->close();
          if (out_of_range || window.State().EditOption <= 0 || window.State().EditOption >= 37) {
            OwnerlessBox(window, "DATA", "ERROR");
            sys::end_process(0);
          }
          window.TextEdit->Show(ui::sw_shownormal);
          window.State().EditOption = ProgramState::edit_option_on;
          window.TextEdit->EnableWindow(true);
          window.TextEdit->EmptyUndoBuffer();
          window.State().EntryText.clear();
        } else {
          WindowBox(window, "MIREOP ありません", "--- ");
          window.TextEdit->Show(ui::sw_hide);
          window.State().EditOption = ProgramState::edit_option_off;
        }
        const int option = window.State().EditOption;
        window.SetBkgndColor({190, (190 + option) & 0xFF, (243 - option) & 0xFF});
      },
      [&] {
        WindowBox(window, "EDIT OPTIoN", "ERROR");
        StopRoutine(window);
      });
}
