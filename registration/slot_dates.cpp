/*
 * Loads and saves the dates of the slot files. ReadSlotDates pairs the file's words into slot and
 * date and keeps only slots 1 to 64 whose date parses; WriteSlotDates writes the whole map through
 * a temporary file that replaces the old one.
 */
#include "registration/slot_dates.h"

#include <string>

#include "core/control_file.h"
#include "core/lookup.h"
#include "core/paths.h"
#include "registration/calendar.h"
#include "registration/slot.h"
#include "sys/files.h"

std::optional<SlotDates> ReadSlotDates() {
  SlotDates dates;
  auto file = sys::File::open(paths::slot_dates, "rt");
  if (!file) {
    if (FileExists(paths::slot_dates))
      return std::nullopt;
    return dates;
  }
  // A table of 64 slots; a longer file was not written by the program.
  for (int read = 0; read < 4 * slot_count; ++read) {
    auto slot = NextWord(*file);
    auto date = NextWord(*file);
    if (!slot || !date)
      break;
    const auto number = ParseWholeNumber(*slot);
    const auto parsed = ParseDate(*date);
    if (number && !number->out_of_range && number->value >= 1 && number->value <= slot_count &&
        parsed) {
      dates[number->value] = *parsed;
    }
  }
  return dates;
}

bool WriteSlotDates(const SlotDates& dates) {
  std::string table;
  for (const auto& [slot, date] : dates)
    table += std::to_string(slot) + " " + DateText(date) + "\r\n";
  bool created = false;
  bool written = false;
  if (auto file = sys::File::open(paths::slot_dates_temporary, "wt")) {
    created = true;
    written = file->write(table) && file->flush() && file->close();
  }
  written =
      written && sys::replace(paths::slot_dates_temporary, paths::slot_dates) == sys::Failure::none;
  // The temporary file is removed only when this call created it and the table did not reach its
  // place.
  if (!written && created)
    sys::remove(paths::slot_dates_temporary);
  return written;
}
