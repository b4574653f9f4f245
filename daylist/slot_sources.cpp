/*
 * Maps a date's half-day to the files that may hold its registrations. It lists the archive copies
 * under the month's folder, from copy 1 up to the first one missing. It then adds the live slot
 * file when the date's month is not before `this_month`.
 */
#include "daylist/slot_sources.h"

#include "core/lookup.h"
#include "core/paths.h"
#include "registration/slot.h"

namespace {

// Afternoon slots lie afternoon_offset past the day's number in SlotPaths; `at()` throws
// std::out_of_range for a slot past its end.
int SlotOf(int day, Half half) {
  return half == Half::afternoon ? day + afternoon_offset : day;
}

}  // namespace

std::string ArchiveFolder(CivilMonth month) {
  std::string folder = paths::archive_dir;
  folder += '\\';
  folder += IsoMonth(month);
  folder += "\\KOV";
  return folder;
}

std::string ArchivedSlotPath(CivilMonth month, int day, Half half, int copy) {
  std::string name = std::to_string(day);
  if (half == Half::afternoon)
    name += "p";
  if (copy > 1) {
    name += '-';
    name += std::to_string(copy);
  }
  std::string path = ArchiveFolder(month);
  path += '\\';
  path += name;
  path += ".txt";
  return path;
}

const std::string& LiveSlotPath(int day, Half half) {
  return SlotPaths.at(static_cast<std::size_t>(SlotOf(day, half)));
}

std::vector<std::string> SlotFilesOf(const CivilDate& date, Half half, CivilMonth this_month) {
  std::vector<std::string> files;
  const CivilMonth month = MonthOf(date);
  if (FoundDirectory(ArchiveFolder(month))) {
    // The search stops at the first missing copy, so a copy past a gap in the numbering is never
    // listed.
    for (int copy = 1;; ++copy) {
      std::string path = ArchivedSlotPath(month, date.day, half, copy);
      if (!FileExists(path))
        break;
      files.push_back(std::move(path));
    }
  }
  if (month >= this_month)
    files.push_back(LiveSlotPath(date.day, half));
  return files;
}
