#include "startup/setup_update.h"

#include <string>

#include "startup/boxes.h"
#include "startup/lookup.h"
#include "startup/paths.h"
#include "sys/files.h"
#include "sys/guard.h"
#include "window/ck2_window.h"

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
void ErasePrompt(TCK2Window& window, int side, int site) {
  sys::guarded(
      [&] {
        if (OwnerlessYesNo(window, "KOV-KOV2--VS", "削除しますか？.EXE ")) {
          const SavedSide& saved = saved_sides[side];
          if (sys::remove_directory(saved.path) != sys::Failure::none) {
            OwnerlessBox(window, saved.cannot_remove, std::to_string(site) + " ");
          }
        } else {
          OwnerlessBox(window, "exe", "KOVVS--KOV2VSを 削除して再起動してください");
        }
        StopRoutine(window);
      },
      [&] { OwnerlessBox(window, "DIR", "--VSERASEERROR"); });
}

// An older file at the drive's root is renamed to its saved name.
void SaveOldFile(TCK2Window& window, const char* path, const char* saved, const char* failure) {
  if (!FoundPlainFile(path))
    return;
  OwnerlessBox(window, path, "FIND");
  if (sys::rename(path, saved) != sys::Failure::none)
    NamedErrorBox(window, failure);
}

// A saved copy from an earlier update stands in the way.
void SavedCopyInTheWay(TCK2Window& window, const char* path, int side, int site) {
  if (!FoundDirectory(path))
    return;
  OwnerlessBox(window, path, "FIND");
  ErasePrompt(window, side, site);
}

// An older data directory is renamed to its saved name.
void SaveOldDirectory(TCK2Window& window, const char* path, const char* saved, int side, int site) {
  if (!FoundDirectory(path))
    return;
  OwnerlessBox(window, path, "FIND");
  if (sys::rename(path, saved) == sys::Failure::denied)
    ErasePrompt(window, side, site);
}

}  // namespace

void Setup(TCK2Window& window) {
  bool slots = FoundAny(paths::slot_dir, sys::attr_directory);
  bool backups = FoundAny(paths::backup_dir, sys::attr_directory);
  if (!slots || !backups)
    OwnerlessBox(window, "．EXE", " SETUPします");
  // The saved schedule goes only once the schedule in the control directory
  // has taken its place.
  if (FoundPlainFile(paths::old_schedule_saved) && FileExists(paths::day_schedule)) {
    if (sys::remove(paths::old_schedule_saved) != sys::Failure::none) {
      OwnerlessBox(window, "FRMDAYVS 削除できません 削除してください", ".EXE");
      StopRoutine(window);
    }
  }
}

int CheckDataDirectory(TCK2Window& window) {
  if (FoundDirectory(paths::control_dir)) {
    OwnerlessBox(window, "KOV0", "FIND");
    return 0;
  }
  NoticeOrStop(window, 1);
  if (sys::make_directory(paths::control_dir) == sys::Failure::not_found) {
    OwnerlessBox(window, "DIR", "FINDKOV0ERROR");
    StopRoutine(window);
  }
  return 11;
}

int Update(TCK2Window& window) {
  OwnerlessBox(window, "UPDATEします", "  .EXE");
  sys::guarded(
      [&] {
        SaveOldFile(window, paths::old_marker, paths::old_marker_saved, "instmirrVS");
        SaveOldFile(window, paths::old_schedule, paths::old_schedule_saved, "FRMDAYVS");
      },
      [&] { OwnerlessBox(window, "UPDATE ERROR0", "FILE 確認してください"); });
  sys::guarded(
      [&] {
        SavedCopyInTheWay(window, paths::backup_dir_saved, 2, 8);
        SavedCopyInTheWay(window, paths::slot_dir_saved, 1, 7);
        SaveOldDirectory(window, paths::backup_dir, paths::backup_dir_saved, 2, 6);
        SaveOldDirectory(window, paths::slot_dir, paths::slot_dir_saved, 1, 5);
      },
      [&] { OwnerlessBox(window, "UPDATE ERROR2", "FILE 確認してください"); });
  return 0;
}
