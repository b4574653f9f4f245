#include "startup/install.h"

#include "startup/boxes.h"
#include "startup/lookup.h"
#include "startup/paths.h"
#include "sys/files.h"
#include "window/ck2_window.h"

namespace {

// Creates a data directory; only a missing path is worth a message.
void MakeDataDirectory(TCK2Window& window, const char* path, const char* text,
                       const char* caption) {
  if (sys::make_directory(path) == sys::Failure::not_found) {
    WindowBox(window, text, caption);
    StopRoutine(window);
  }
}

void FirstRun(TCK2Window& window) {
  OwnerlessBox(window, "ERROR", "INSTMIRR ");
  MakeDataDirectory(window, paths::slot_dir, "DIR", "ERROR");
  MakeDataDirectory(window, paths::backup_dir, "DIR", "ERROR");
  auto marker = sys::File::open(paths::install_marker, "wt");
  if (!marker)
    return;
  marker->write("DON'T REMOVE THIS \r\n");
  marker->flush();
  marker->close();
  NoticeOrStop(window, 2);
}

}  // namespace

void CheckInstallation(TCK2Window& window) {
  if (!FoundAny(paths::install_marker, sys::attr_archive))
    FirstRun(window);
  if (!FoundAny(paths::slot_dir, sys::attr_directory)) {
    MakeDataDirectory(window, paths::slot_dir, "KOV", "作製できません");
  }
  if (!FoundAny(paths::backup_dir, sys::attr_directory)) {
    MakeDataDirectory(window, paths::backup_dir, "KOV2", "作製できません");
  }
}
