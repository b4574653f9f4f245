/*
 * Reads the edit option file. A missing file turns the option off. A number from 1 to 36 turns it
 * on and empties EntryText, while any other content ends the process.
 */
#include "startup/edit_option.h"

#include "core/control_file.h"
#include "core/paths.h"
#include "sys/files.h"
#include "sys/process.h"

void ReadEditOption(ProgramState& state, Notices& notices) {
  state.EditOption = 0;
  auto file = sys::File::open(paths::edit_option, "rt");
  if (!file) {
    notices.Box("MIREOP ありません", "--- ");
    state.EditOption = ProgramState::edit_option_off;
    return;
  }
  FirstNumber first = ReadFirstNumber(*file);
  bool out_of_range = false;
  if (first.number) {
    state.EditOption = first.number->value;
    out_of_range = first.number->out_of_range;
  }
  file->flush();
  file->close();
  // A file with no number leaves EditOption at 0 and is refused here.
  if (out_of_range || state.EditOption <= 0 || state.EditOption >= 37) {
    notices.OwnerlessBox("DATA", "ERROR");
    sys::end_process(0);
  }
  state.EditOption = ProgramState::edit_option_on;
  state.EntryText.clear();
}
