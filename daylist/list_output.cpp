/*
 * Writes a list file into the list folder through a temporary file, which then replaces the
 * target.
 */
#include "daylist/list_output.h"

#include "core/paths.h"
#include "daylist/list_fault.h"
#include "sys/files.h"

std::string WriteListFile(std::string_view name, std::string_view bytes) {
  const std::string folder = paths::list_dir;
  const sys::Failure made = sys::make_directory(folder);
  // A folder that already exists is accepted; any other failure to make it ends the write.
  if (made != sys::Failure::none && made != sys::Failure::exists)
    throw ListFault{FaultKind::cannot_write, folder};

  const std::string path = folder + "\\" + std::string(name);
  const std::string temporary = path + ".tmp";
  bool created = false;
  bool written = false;
  if (auto file = sys::File::open(temporary, "wt")) {
    created = true;
    written = file->write(bytes) && file->flush() && file->close();
  }
  // The replace runs only if write, flush and close all succeeded. On any failure the temporary
  // file is removed if it was made, and the target keeps its old content.
  written = written && sys::replace(temporary, path) == sys::Failure::none;
  if (!written) {
    if (created)
      sys::remove(temporary);
    throw ListFault{FaultKind::cannot_write, path};
  }
  return path;
}
