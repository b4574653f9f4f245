/*
 * Keeps the slot log and the backup list, text files of right-aligned slot numbers, and replays
 * backups from them. UpdateLists counts its calls in ListCallCount and dispatches on mode. After a
 * registration, the slot is appended to the lists, through NoteFirstSlot as well on the first
 * call. A replay copies each listed slot through WriteRecord and removes both lists only if every
 * copy succeeded. File work runs inside sys::guarded with a second function that shows an error
 * box. A list that cannot be opened stops the program through Notices::Stop.
 */
#include "registration/list_files.h"

#include <algorithm>
#include <cstdint>

#include "core/control_file.h"
#include "core/lookup.h"
#include "core/paths.h"
#include "registration/record_file.h"
#include "registration/slot.h"
#include "sys/guard.h"

namespace {

// The column width of a list line, and the chunk size that ReadListEntries splits words into.
constexpr std::size_t entry_width = 10;

// Slot numbers run from 1 to slot_count.
bool IsSlot(int entry) {
  return entry >= 1 && entry <= slot_count;
}

bool Holds(const std::vector<int>& entries, int slot) {
  return std::find(entries.begin(), entries.end(), slot) != entries.end();
}

// The slots a backup list names, each once, in the order of the list;
// entries that are no slot number are passed over.
std::vector<int> ListedSlots(sys::File& file) {
  std::vector<int> slots;
  // SIZE_MAX reads the whole list.
  for (int entry : ReadListEntries(file, SIZE_MAX)) {
    if (IsSlot(entry) && !Holds(slots, entry))
      slots.push_back(entry);
  }
  return slots;
}

bool AppendEntry(sys::File& file, int slot) {
  return file.write(ListLine(slot)) && file.flush();
}

// The first registration of a run notes its slot in both lists.
void NoteFirstSlot(int slot, Notices& notices) {
  sys::guarded(
      [&] {
        for (const char* list : {paths::slot_log, paths::backup_list}) {
          // "a+t" creates a missing file and appends every write at its end.
          auto file = sys::File::open(list, "a+t");
          if (!file) {
            notices.Box("BKF ERR ", "EEOR");
            // Stop does not return, so a null file is never used below.
            notices.Stop();
          }
          // The backup list names a slot once.
          const bool held = list == paths::backup_list && Holds(ListedSlots(*file), slot);
          // A box is shown when the append or the close fails.
          if ((!held && !AppendEntry(*file, slot)) || !file->close())
            notices.Box("== 0 ", "EEOR");
        }
      },
      [&] { notices.Box("== 0 ", "EEOR"); });
}

void NoteRegisteredSlot(ProgramState& state, Notices& notices) {
  const int slot = state.SlotNumber;
  if (!IsSlot(slot))
    return;
  // On the first call of a run, NoteFirstSlot writes the slot to both lists. The slot log is then
  // no longer empty and the backup list already holds the slot, so the code below adds nothing
  // more for it.
  if (state.ListCallCount == 1)
    NoteFirstSlot(slot, notices);
  sys::guarded(
      [&] {
        auto log = sys::File::open(paths::slot_log, "a+t");
        if (!log) {
          notices.Box("ERROR", "ERROR");
          notices.Stop();
        }
        const std::vector<int> logged = ReadListEntries(*log, slot_log_limit);
        // A slot log of 290 or more entries gets a box, but the noting goes on.
        if (logged.size() >= slot_log_limit)
          notices.Box(" ERR4 ", "SIZE 290");
        bool noted = true;
        // No slot log, or an empty one: the lists start afresh with this slot.
        if (logged.empty())
          noted = AppendEntry(*log, slot);

        auto list = sys::File::open(paths::backup_list, "a+t");
        if (!list) {
          notices.Box(" ERR4 ", "EEOR");
          notices.Stop();
        }
        if (!Holds(ListedSlots(*list), slot))
          noted = AppendEntry(*list, slot) && noted;
        // A failed close also counts as not noted.
        noted = list->close() && log->close() && noted;
        if (!noted)
          notices.Box("2-2", "ERROR");
      },
      [&] { notices.Box("2-2", "ERROR"); });
}

void RemoveListFiles(Notices& notices) {
  sys::guarded(
      [&] {
        const sys::Failure log = sys::remove(paths::slot_log);
        // not_found counts as removed, so a list that never existed is no error.
        if (log != sys::Failure::none && log != sys::Failure::not_found)
          notices.Box("XXX3.DEZ", "ERROR");
        const sys::Failure list = sys::remove(paths::backup_list);
        if (list != sys::Failure::none && list != sys::Failure::not_found)
          notices.Box("XXX4.DEZ", "ERROR");
      },
      [&] { notices.Box("削除ERRR ", "XXX?.DEZ"); });
}

// Copies every listed slot to its backup. The lists go only when every copy
// is complete; otherwise they stay for the next replay.
void ReplayBackups(ProgramState& state, Notices& notices) {
  bool complete = true;
  sys::guarded(
      [&] {
        std::vector<int> slots;
        // With no backup list there is nothing to copy, complete stays true, and the removal still
        // runs.
        if (FileExists(paths::backup_list)) {
          auto list = sys::File::open(paths::backup_list, "rt");
          if (!list) {
            notices.Box("ERROR", "ERROR");
            complete = false;
            return;
          }
          slots = ListedSlots(*list);
        }
        for (int slot : slots) {
          // One failed copy does not stop the others, and each listed slot is still tried.
          if (!WriteRecord(state, notices, record_mode_backup, slot))
            complete = false;
        }
      },
      [&] {
        notices.Box("BK UO ERROR ERROR", "ERROR");
        complete = false;
      });
  if (complete)
    RemoveListFiles(notices);
}

}  // namespace

std::string ListLine(int slot) {
  // For slot 7, the line is nine spaces, then "7", then " \r\n": 13 bytes in all.
  std::string number = std::to_string(slot);
  std::string line;
  if (number.size() < entry_width)
    line.assign(entry_width - number.size(), ' ');
  line += number;
  line += " \r\n";
  return line;
}

// A word of 25 bytes is read as three entries of 10, 10 and 5 bytes. A chunk that starts with no
// number gives 0, which ListedSlots passes over. The limit can stop reading partway through a
// word.
std::vector<int> ReadListEntries(sys::File& file, std::size_t limit) {
  std::vector<int> entries;
  while (entries.size() < limit) {
    auto word = NextWord(file);
    if (!word)
      break;
    for (std::size_t at = 0; at < word->size() && entries.size() < limit; at += entry_width) {
      auto number = ParseLeadingNumber(word->substr(at, entry_width));
      entries.push_back(number ? number->value : 0);
    }
  }
  return entries;
}

void UpdateLists(ProgramState& state, Notices& notices, int mode) {
  ++state.ListCallCount;
  if (mode == lists_after_register)
    NoteRegisteredSlot(state, notices);
  else if (mode == lists_replay)
    ReplayBackups(state, notices);
  // SlotNumber is reset whatever the mode, even for one that does nothing.
  state.SlotNumber = 0;
}
