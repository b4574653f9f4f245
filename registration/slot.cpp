#include "registration/slot.h"

#include "core/check_boxes.h"

namespace {

SlotPathTable MakeSlotPaths(const std::string& directory) {
  SlotPathTable table;
  table[0] = "111";
  for (int day = 1; day <= afternoon_offset; ++day) {
    table[day] = directory + std::to_string(day) + ".txt";
    table[day + afternoon_offset] = directory + std::to_string(day) + "p.txt";
  }
  return table;
}

}  // namespace

const SlotPathTable SlotPaths = MakeSlotPaths("c:\\KOV\\");
const SlotPathTable BackupSlotPaths = MakeSlotPaths("c:\\KOV2\\");

void ComputeSlot(ProgramState& state, Notices& notices) {
  // The day boxes offer today and the next two entries of the schedule; the
  // schedule's blocks keep a tick off any entry past its end.
  const int place = state.TodayPosition;
  int slot = 0;
  for (int offset = 0; place != 0 && offset < 3; ++offset) {
    if (state.CheckState[check_box::first_day + offset] == 1 &&
        place + offset <= state.ScheduleCount)
      slot = state.Schedule[place + offset];
  }
  if (slot == 0) {
    notices.Box("ERROR", "dy32");
    notices.Stop();
  }
  if (state.CheckState[check_box::afternoon] == 1)
    slot += afternoon_offset;
  state.CurrentSlot = slot;
  state.SlotNumber = slot;
}
