#include "startup/setup_update.h"

#include <string>

#include "core/lookup.h"
#include "core/paths.h"
#include "sys/files.h"
#include "sys/guard.h"

namespace {

// The two saved-copy directories the erase prompt can remove.
struct SavedSide {
  const char* path;
  const char* cannot_remove;
};
const SavedSide saved_sides[] = {
    {},
    {paths::slot_dir_saved, "KOVVS 削除できません 削除してください"},
    {paths::backup_dir_saved, "KOV2VS 削除できません 削除してください"},
};

// Offers to remove a saved copy; ends the program whatever the answer.
void ErasePrompt(Notices& notices, int side, int site) {
  sys::guarded(
      [&] {
        if (notices.OwnerlessYesNo("KOV-KOV2--VS", "削除しますか？.EXE ")) {
          const SavedSide& saved = saved_sides[side];
          if (sys::remove_directory(saved.path) != sys::Failure::none) {
            notices.OwnerlessBox(saved.cannot_remove, std::to_string(site) + " ");
          }
        } else {
          notices.OwnerlessBox("exe", "KOVVS--KOV2VSを 削除して再起動してください");
        }
        notices.Stop();
      },
      [&] { notices.OwnerlessBox("DIR", "--VSERASEERROR"); });
}

// An older file at the drive's root is renamed to its saved name.
void SaveOldFile(Notices& notices, const char* path, const char* saved, const char* failure) {
  if (!FoundPlainFile(path))
    return;
  notices.OwnerlessBox(path, "FIND");
  if (sys::rename(path, saved) != sys::Failure::none)
    NamedErrorBox(notices, failure);
}

// A saved copy from an earlier update stands in the way.
void SavedCopyInTheWay(Notices& notices, const char* path, int side, int site) {
  if (!FoundDirectory(path))
    return;
  notices.OwnerlessBox(path, "FIND");
  ErasePrompt(notices, side, site);
}

// An older data directory is renamed to its saved name.
void SaveOldDirectory(Notices& notices, const char* path, const char* saved, int side, int site) {
  if (!FoundDirectory(path))
    return;
  notices.OwnerlessBox(path, "FIND");
  if (sys::rename(path, saved) == sys::Failure::denied)
    ErasePrompt(notices, side, site);
}

}  // namespace

void Setup(Notices& notices) {
  bool slots = FoundAny(paths::slot_dir, sys::attr_directory);
  bool backups = FoundAny(paths::backup_dir, sys::attr_directory);
  if (!slots || !backups)
    notices.OwnerlessBox("．EXE", " SETUPします");
  // The saved schedule goes only once the schedule in the control directory
  // has taken its place.
  if (FoundPlainFile(paths::old_schedule_saved) && FileExists(paths::day_schedule)) {
    if (sys::remove(paths::old_schedule_saved) != sys::Failure::none) {
      notices.OwnerlessBox("FRMDAYVS 削除できません 削除してください", ".EXE");
      notices.Stop();
    }
  }
}

int CheckDataDirectory(Notices& notices) {
  if (FoundDirectory(paths::control_dir)) {
    notices.OwnerlessBox("KOV0", "FIND");
    return 0;
  }
  NoticeOrStop(notices, 1);
  if (sys::make_directory(paths::control_dir) == sys::Failure::not_found) {
    notices.OwnerlessBox("DIR", "FINDKOV0ERROR");
    notices.Stop();
  }
  return 11;
}

int Update(Notices& notices) {
  notices.OwnerlessBox("UPDATEします", "  .EXE");
  sys::guarded(
      [&] {
        SaveOldFile(notices, paths::old_marker, paths::old_marker_saved, "instmirrVS");
        SaveOldFile(notices, paths::old_schedule, paths::old_schedule_saved, "FRMDAYVS");
      },
      [&] { notices.OwnerlessBox("UPDATE ERROR0", "FILE 確認してください"); });
  sys::guarded(
      [&] {
        SavedCopyInTheWay(notices, paths::backup_dir_saved, 2, 8);
        SavedCopyInTheWay(notices, paths::slot_dir_saved, 1, 7);
        SaveOldDirectory(notices, paths::backup_dir, paths::backup_dir_saved, 2, 6);
        SaveOldDirectory(notices, paths::slot_dir, paths::slot_dir_saved, 1, 5);
      },
      [&] { notices.OwnerlessBox("UPDATE ERROR2", "FILE 確認してください"); });
  return 0;
}
