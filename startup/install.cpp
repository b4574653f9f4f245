/*
 * Looks for the install marker and, without it, creates both data directories, writes the marker
 * and hands over to NoticeOrStop. Then each data directory still missing is created, with its own
 * message when the path is not found.
 */
#include "startup/install.h"

#include "core/lookup.h"
#include "core/paths.h"
#include "sys/files.h"

namespace {

// Creates a data directory; only a missing path is worth a message.
void MakeDataDirectory(Notices& notices, const char* path, const char* text, const char* caption) {
  // Only not_found stops the program; a directory that already exists, or a denied creation,
  // passes without a word.
  if (sys::make_directory(path) == sys::Failure::not_found) {
    notices.Box(text, caption);
    notices.Stop();
  }
}

void FirstRun(Notices& notices) {
  notices.OwnerlessBox("ERROR", "INSTMIRR ");
  MakeDataDirectory(notices, paths::slot_dir, "DIR", "ERROR");
  MakeDataDirectory(notices, paths::backup_dir, "DIR", "ERROR");
  auto marker = sys::File::open(paths::install_marker, "wt");
  // Without a marker file this returns before NoticeOrStop, so the next start takes the first-run
  // path again.
  if (!marker)
    return;
  marker->write("DON'T REMOVE THIS \r\n");
  marker->flush();
  marker->close();
  NoticeOrStop(notices, 2);
}

}  // namespace

void CheckInstallation(Notices& notices) {
  if (!FoundAny(paths::install_marker, sys::attr_archive))
    FirstRun(notices);
  if (!FoundAny(paths::slot_dir, sys::attr_directory)) {
    MakeDataDirectory(notices, paths::slot_dir, "KOV", "作製できません");
  }
  if (!FoundAny(paths::backup_dir, sys::attr_directory)) {
    MakeDataDirectory(notices, paths::backup_dir, "KOV2", "作製できません");
  }
}
