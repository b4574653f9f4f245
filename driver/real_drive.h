#pragma once
// Drive C of the machine the driver runs on (under Wine, the prefix's), for
// a scenario's set-up and looking. What drive C held when the driver started
// is the system's own and is left out of listings of the root.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "driver/hooks.h"
#include "scenario/target.h"

namespace windrive {

class RealDrive {
 public:
  RealDrive();

  // Paths are Shift-JIS: "C:\A\b.txt", "\A" (from the root) or relative to
  // the working directory. These throw std::runtime_error with a message.
  void set_working_directory(const std::string& path);
  std::wstring working_directory() const;
  void make_directories(const std::string& path);
  void write_file(const std::string& path, const std::string& bytes);
  void delete_file(const std::string& path);
  void remove_tree(const std::string& path);
  void change_attributes(const std::string& path, unsigned set, unsigned clear);
  scenario::FileContents read_file(const std::string& path) const;
  // The entries whose attributes Wine does not keep as Windows would, for
  // the program's thunks.
  std::vector<AttributeSlot> attribute_table() const;
  std::vector<scenario::Entry> list(const std::string& path) const;

 private:
  using Names = std::vector<std::wstring>;
  Names resolve(const std::string& path) const;
  // The path as on disk where it exists, as given where it does not.
  std::string display(const Names& names) const;

  Names m_working_directory;
  std::set<std::wstring> m_system_entries;  // upper-cased names in C:\ at the start
  // Sets the attributes, and remembers them where Wine does not keep them
  // (Windows keeps the archive bit of a file, the read-only and archive bits
  // of a directory).
  void set_attributes(const std::wstring& full, unsigned wanted);
  std::optional<unsigned> attributes_of_entry(const std::wstring& full) const;
  void forget_below(const std::wstring& full);

  // Attributes set that Wine did not keep; by upper-cased full path.
  std::map<std::wstring, unsigned> m_kept_attributes;
};

}  // namespace windrive
