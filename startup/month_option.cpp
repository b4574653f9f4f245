#include "startup/month_option.h"

#include "core/control_file.h"
#include "core/lookup.h"
#include "core/paths.h"
#include "sys/files.h"

void ReadMonthOption(ProgramState& state, Notices& notices) {
  state.MonthArchive = 0;
  // Without the file the start-up does nothing it did not do before.
  if (!FileExists(paths::month_archive))
    return;
  auto file = sys::File::open(paths::month_archive, "rt");
  if (!file) {
    // A switch that is there but cannot be read is not taken for off unheard.
    RefuseMonthOption(notices);
    return;
  }
  const auto word = NextWord(*file);
  file->close();
  const auto number = word ? ParseWholeNumber(*word) : std::nullopt;
  if (!number || number->out_of_range || (number->value != 0 && number->value != 1)) {
    RefuseMonthOption(notices);
    return;
  }
  state.MonthArchive = number->value;
}

void RefuseMonthOption(Notices& notices) {
  notices.Box("MIRMONTH.txt は 0 か 1 です。月末の整理はしません", "MIRMONTH");
}
