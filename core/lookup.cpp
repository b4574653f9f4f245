#include "core/lookup.h"

#include "sys/files.h"

namespace {

// The attribute bits the program knows; newer file systems add more (not
// content-indexed, compressed and the like), which do not matter here.
constexpr unsigned known_attributes = 0x3F;

}  // namespace

bool FoundAny(const std::string& path, unsigned mask) {
  return !sys::find(path, mask).empty();
}

bool FoundDirectory(const std::string& path) {
  for (const auto& entry : sys::find(path, sys::attr_directory)) {
    if (entry.attributes & sys::attr_directory)
      return true;
  }
  return false;
}

bool FoundPlainFile(const std::string& path) {
  for (const auto& entry : sys::find(path, sys::attr_archive)) {
    if ((entry.attributes & known_attributes) == sys::attr_archive)
      return true;
  }
  return false;
}

bool FileExists(const std::string& path) {
  for (const auto& entry : sys::find(path, sys::attr_hidden | sys::attr_system)) {
    if (!(entry.attributes & sys::attr_directory))
      return true;
  }
  return false;
}
