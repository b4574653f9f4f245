// The archive step keeps every record whole in exactly one place, the slot
// file or the archive, whatever point a crash stops it at:
//
//   1. make C:\KOVARC\YYYY-MM\KOV and \KOV2 (the month of the date held);
//   2. move the backup into \KOV2 (a rename: the file is in one folder or
//      the other);
//   3. move the slot file into \KOV;
//   4. write the slot dates with the new date (a temporary file put in the
//      place of the old one: the old table or the new one stays whole);
//   5. the record is appended, to a new slot file.
//
// A crash before 3 leaves the slot file with its old date, and the next
// registration archives it again; a crash after 3 leaves no slot file, and
// the next one starts it afresh. The backup goes first so that a slot file
// that cannot be moved stays where it is, counted on, with nothing of it
// lost: the next replay writes its backup again.
#include "registration/month_archive.h"

#include <optional>
#include <string>

#include "core/lookup.h"
#include "core/paths.h"
#include "registration/calendar.h"
#include "registration/slot.h"
#include "registration/slot_dates.h"
#include "sys/files.h"

namespace {

// "5.txt" becomes "5.txt", "5-2.txt", "5-3.txt" … in a folder that holds it
// already.
constexpr int archive_copies = 999;

int DayOfSlot(int slot) {
  return slot > afternoon_offset ? slot - afternoon_offset : slot;
}

// "5" for "c:\KOV\5.txt", "5p" for the afternoon.
std::string SlotStem(int slot) {
  const std::string& path = SlotPaths[slot];
  const std::size_t name = path.rfind('\\') + 1;
  return path.substr(name, path.size() - name - 4);
}

std::string ArchiveName(const std::string& stem, int copy) {
  return copy == 1 ? stem + ".txt" : stem + "-" + std::to_string(copy) + ".txt";
}

bool Taken(const std::string& path) {
  return FoundAny(path, sys::attr_hidden | sys::attr_system | sys::attr_directory);
}

// The first copy number from `first` whose name is free in `folder`.
std::optional<int> FreeCopy(const std::string& folder, const std::string& stem, int first) {
  for (int copy = first; copy <= archive_copies; ++copy) {
    if (!Taken(folder + "\\" + ArchiveName(stem, copy)))
      return copy;
  }
  return std::nullopt;
}

bool MakeFolder(const std::string& path) {
  const sys::Failure made = sys::make_directory(path);
  return made == sys::Failure::none || made == sys::Failure::exists;
}

bool MoveToArchive(int slot, const sys::Date& held) {
  const std::string month = std::string(paths::archive_dir) + "\\" + MonthText(held);
  const std::string slots = month + "\\KOV";
  const std::string backups = month + "\\KOV2";
  for (const std::string& folder : {std::string(paths::archive_dir), month, slots, backups}) {
    if (!MakeFolder(folder))
      return false;
  }
  // The backup takes the slot file's name where it can, so the two stay a pair.
  const std::string stem = SlotStem(slot);
  const std::optional<int> slot_copy = FreeCopy(slots, stem, 1);
  if (!slot_copy)
    return false;
  if (FileExists(BackupSlotPaths[slot])) {
    const std::optional<int> backup_copy = FreeCopy(backups, stem, *slot_copy);
    if (!backup_copy ||
        sys::rename(BackupSlotPaths[slot], backups + "\\" + ArchiveName(stem, *backup_copy)) !=
            sys::Failure::none) {
      return false;
    }
  }
  return sys::rename(SlotPaths[slot], slots + "\\" + ArchiveName(stem, *slot_copy)) ==
         sys::Failure::none;
}

// The date whose registrations the slot file holds: as this run filed it,
// else as the slot dates say, else the first date with the slot's day on or
// after the day the file was last written.
std::optional<sys::Date> HeldDate(const ProgramState& state, const SlotDates& dates, int slot) {
  if (state.SlotDates[slot].year != 0)
    return state.SlotDates[slot];
  if (const auto it = dates.find(slot); it != dates.end())
    return it->second;
  if (const auto written = sys::last_write_date(SlotPaths[slot]))
    return NextDateOnDay(*written, DayOfSlot(slot));
  return std::nullopt;
}

}  // namespace

void ArchiveEarlierDate(ProgramState& state, Notices& notices) {
  const int slot = state.CurrentSlot;
  if (slot < 1 || slot > slot_count || DayOfSlot(slot) > 31)
    return;
  const sys::Date date = NextDateOnDay(state.TodayDate, DayOfSlot(slot));
  const std::optional<SlotDates> kept = ReadSlotDates();
  if (FileExists(SlotPaths[slot])) {
    const std::optional<sys::Date> held = HeldDate(state, kept.value_or(SlotDates{}), slot);
    // A later date than the registration's: the clock went back. The file
    // is left as it is.
    if (held && Earlier(date, *held))
      return;
    // A file that cannot be moved is counted on, and holds the new date
    // from now on: the operator is told, and no later registration of the
    // day starts again from 1.
    if (held && Earlier(*held, date) && !MoveToArchive(slot, *held))
      notices.Box("前の月の記録ファイルを C:\\KOVARC に移せません。番号は続きから数えます",
                  "KOVARC");
  }
  state.SlotDates[slot] = date;
  if (!kept) {
    notices.Box("XXX5.DEZ", "ERROR");
    return;
  }
  // Every date this run filed goes into the table, so a write that failed
  // earlier in the run is made good by the next one.
  SlotDates dates = *kept;
  bool changed = false;
  for (int filed = 1; filed <= slot_count; ++filed) {
    const sys::Date& known = state.SlotDates[filed];
    const auto noted = dates.find(filed);
    if (known.year != 0 && (noted == dates.end() || !SameDate(noted->second, known))) {
      dates[filed] = known;
      changed = true;
    }
  }
  if (changed && !WriteSlotDates(dates))
    notices.Box("XXX5.DEZ", "ERROR");
}
