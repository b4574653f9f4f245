// Files and directories through the C library's streams and the wide
// file API. Streams are opened in binary mode: the program writes its own
// CR LF, and exit() flushes what is still buffered.
#include <io.h>

#include <cstdio>
#include <utility>

#include "ports/win32/win32_port.h"
#include "sys/files.h"

namespace sys {

struct File::Impl {
  enum class Last { none, read, write };

  explicit Impl(FILE* opened) : stream(opened) {}
  ~Impl() {
    if (stream != nullptr)
      std::fclose(stream);
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // A stream open for update needs a seek between reading and writing.
  void turn_to(Last next) {
    if (last != Last::none && last != next)
      std::fseek(stream, 0, SEEK_CUR);
    last = next;
  }

  FILE* stream;
  Last last = Last::none;
};

namespace {

const wchar_t* binary_mode(std::string_view mode) {
  if (mode == "rt" || mode == "r")
    return L"rb";
  if (mode == "r+t")
    return L"r+b";
  if (mode == "wt")
    return L"wb";
  if (mode == "a+t")
    return L"a+b";
  return nullptr;
}

Failure last_failure() {
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return Failure::not_found;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return Failure::denied;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return Failure::exists;
    default:
      return Failure::other;
  }
}

Failure outcome(BOOL done) {
  return done ? Failure::none : last_failure();
}

// A NUL byte would end the path early and name another file: such a path
// is given to the API as an empty one, which names nothing.
std::wstring wide_path(const std::string& path) {
  if (path.find('\0') != std::string::npos)
    return {};
  return win32port::widen(path);
}

class Search {
 public:
  Search(const std::wstring& path, WIN32_FIND_DATAW& data)
      : handle_(FindFirstFileW(path.c_str(), &data)) {}
  ~Search() {
    if (handle_ != INVALID_HANDLE_VALUE)
      FindClose(handle_);
  }
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;
  bool found() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool next(WIN32_FIND_DATAW& data) { return FindNextFileW(handle_, &data) != FALSE; }

 private:
  HANDLE handle_;
};

// CreateFile documents that a create-always open of an existing hidden or
// system file fails with access denied unless the same attributes are asked
// for, and the C library asks for none. Some implementations of the API (Wine)
// create over such a file all the same, so the rule is kept here.
bool refused_as_hidden(const std::wstring& path, std::string_view mode) {
  if (mode != "wt")
    return false;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return false;
  if ((attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0)
    return false;
  SetLastError(ERROR_ACCESS_DENIED);
  return true;
}

// The full path of `path`, upper-cased, without a separator at its end.
std::wstring comparable_full_path(const wchar_t* path) {
  std::wstring full(MAX_PATH, L'\0');
  const DWORD length = GetFullPathNameW(path, MAX_PATH, full.data(), nullptr);
  if (length == 0 || length >= MAX_PATH)
    return {};
  full.resize(length);
  if (full.size() > 3 && full.back() == L'\\')
    full.pop_back();
  CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
  return full;
}

// Windows holds the process's working directory open, so neither it nor a
// folder above it can be renamed or removed while the program runs (the C
// library documents this for _rmdir; a folder with an open handle below it
// cannot be renamed). Wine lets the folders above be renamed, so the rule is
// kept here: such a folder is refused as in use.
bool refused_as_held(const std::wstring& path) {
  wchar_t current[MAX_PATH] = {};
  const DWORD length = GetCurrentDirectoryW(MAX_PATH, current);
  if (length == 0 || length >= MAX_PATH)
    return false;
  const std::wstring folder = comparable_full_path(path.c_str());
  const std::wstring held = comparable_full_path(current);
  if (folder.empty() || held.empty() || folder.size() <= 3)
    return false;
  const bool holds = held == folder ||
                     (held.size() > folder.size() && held.compare(0, folder.size(), folder) == 0 &&
                      held[folder.size()] == L'\\');
  if (holds)
    SetLastError(ERROR_SHARING_VIOLATION);
  return holds;
}

}  // namespace

std::optional<File> File::open(const std::string& path, std::string_view mode) {
  const wchar_t* how = binary_mode(mode);
  if (how == nullptr)
    return std::nullopt;
  const std::wstring wide = wide_path(path);
  if (wide.empty() || refused_as_hidden(wide, mode))
    return std::nullopt;
  FILE* stream = _wfopen(wide.c_str(), how);
  if (stream == nullptr)
    return std::nullopt;
  return File(std::make_unique<Impl>(stream));
}

File::File(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
File::File(File&&) noexcept = default;
File& File::operator=(File&&) noexcept = default;
File::~File() = default;

int File::get() {
  if (!impl_ || impl_->stream == nullptr)
    return -1;
  impl_->turn_to(Impl::Last::read);
  const int byte = std::fgetc(impl_->stream);
  return byte == EOF ? -1 : byte;
}

bool File::write(std::string_view bytes) {
  if (!impl_ || impl_->stream == nullptr)
    return false;
  impl_->turn_to(Impl::Last::write);
  return std::fwrite(bytes.data(), 1, bytes.size(), impl_->stream) == bytes.size();
}

bool File::flush() {
  if (!impl_ || impl_->stream == nullptr)
    return false;
  if (std::fflush(impl_->stream) != 0)
    return false;
  impl_->last = Impl::Last::none;
  return _commit(_fileno(impl_->stream)) == 0;
}

bool File::close() {
  if (!impl_ || impl_->stream == nullptr)
    return false;
  const bool closed = std::fclose(impl_->stream) == 0;
  impl_->stream = nullptr;
  return closed;
}

std::vector<Found> find(const std::string& path, unsigned mask) {
  constexpr unsigned special = attr_hidden | attr_system | attr_directory;
  std::vector<Found> entries;
  WIN32_FIND_DATAW data{};
  Search search(wide_path(path), data);
  if (!search.found())
    return entries;
  do {
    const unsigned attributes = data.dwFileAttributes;
    const unsigned marks = attributes & special;
    if (marks != 0 && (marks & mask) == 0)
      continue;
    entries.push_back(Found{win32port::narrow(data.cFileName), attributes});
  } while (search.next(data));
  return entries;
}

Failure make_directory(const std::string& path) {
  return outcome(CreateDirectoryW(wide_path(path).c_str(), nullptr));
}

Failure remove_directory(const std::string& path) {
  const std::wstring wide = wide_path(path);
  if (refused_as_held(wide))
    return Failure::denied;
  return outcome(RemoveDirectoryW(wide.c_str()));
}

Failure rename(const std::string& from, const std::string& to) {
  const std::wstring source = wide_path(from);
  if (refused_as_held(source))
    return Failure::denied;
  return outcome(MoveFileW(source.c_str(), wide_path(to).c_str()));
}

Failure replace(const std::string& from, const std::string& to) {
  const std::wstring source = wide_path(from);
  if (refused_as_held(source))
    return Failure::denied;
  return outcome(MoveFileExW(source.c_str(), wide_path(to).c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
}

Failure remove(const std::string& path) {
  return outcome(DeleteFileW(wide_path(path).c_str()));
}

std::optional<Date> last_write_date(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(wide_path(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  SYSTEMTIME utc{};
  SYSTEMTIME local{};
  if (!FileTimeToSystemTime(&data.ftLastWriteTime, &utc) ||
      !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) {
    return std::nullopt;
  }
  return Date{local.wYear, local.wMonth, local.wDay};
}

}  // namespace sys
