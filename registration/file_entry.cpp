/*
 * Runs the filing steps in a fixed order: the slot, the top choice, the month archive when
 * MonthArchive is 1, the record, the lists, and finally the position box.
 */
#include "registration/file_entry.h"

#include <string>

#include "registration/list_files.h"
#include "registration/month_archive.h"
#include "registration/record_file.h"
#include "registration/selection.h"
#include "registration/slot.h"

namespace {

std::string PositionText(int position) {
  // Pads to two columns, so 5 gives " 5 番目 です " and 12 stays as it is.
  std::string number = std::to_string(position);
  if (number.size() < 2)
    number.insert(0, 2 - number.size(), ' ');
  return number + " 番目 です ";
}

}  // namespace

void FileEntry(ProgramState& state, Notices& notices) {
  ComputeSlot(state, notices);
  state.TopChoice = TopChoiceOf(state);
  if (state.MonthArchive == 1)
    ArchiveEarlierDate(state, notices);
  if (!WriteRecord(state, notices, record_mode_register)) {
    // The lists are not updated for an unwritten record.
    state.SlotNumber = 0;
    return;
  }
  UpdateLists(state, notices, lists_after_register);
  // EntryPosition counts the records before this one from zero, so the display adds 1.
  notices.Box(PositionText(state.EntryPosition + 1), "登録 は ");
}
