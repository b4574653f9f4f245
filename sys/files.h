#pragma once
// Files and directories on drive C. Paths are Shift-JIS Windows paths such as
// "C:\KOV0\FRMDAY.txt"; a relative path is taken from the working directory.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sys/clock.h"

namespace sys {

// Why a file operation failed.
enum class Failure {
  none,
  not_found,  // the path does not exist (file, path or drive not found)
  denied,     // access denied, sharing or lock violation
  exists,     // the target already exists
  other,
};

// Attribute bits as the file search reports them.
constexpr unsigned attr_read_only = 1;
constexpr unsigned attr_hidden = 2;
constexpr unsigned attr_system = 4;
constexpr unsigned attr_directory = 16;
constexpr unsigned attr_archive = 32;

struct Found {
  std::string name;  // the entry's name as on disk, without its folder
  unsigned attributes = 0;
};

// Existence look-up: runs the file search on `path` (no wildcards) and returns
// the entries it finds. An entry with the hidden, system or directory
// attribute is returned only when `mask` shares one of those bits with it;
// every other entry is always returned.
std::vector<Found> find(const std::string& path, unsigned mask);

// An open file. Data is read and written as bytes; line ends are whatever the
// program writes. Closing (or destroying) flushes what is buffered.
class File {
 public:
  // Modes: "rt" and "r" read; "wt" creates or empties; "r+t" reads and
  // updates an existing file; "a+t" reads and appends, creating the file.
  static std::optional<File> open(const std::string& path, std::string_view mode);

  File(File&&) noexcept;
  File& operator=(File&&) noexcept;
  ~File();

  int get();  // the next byte, or -1 at the end of the file
  bool write(std::string_view bytes);
  bool flush();  // to the disk
  bool close();

  struct Impl;

 private:
  explicit File(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

Failure make_directory(const std::string& path);
Failure remove_directory(const std::string& path);  // only an empty one
Failure rename(const std::string& from, const std::string& to);
Failure replace(const std::string& from, const std::string& to);  // over an existing file
Failure remove(const std::string& path);

// The local date on which the file was last written; nothing when there is
// no such file.
std::optional<Date> last_write_date(const std::string& path);

}  // namespace sys
