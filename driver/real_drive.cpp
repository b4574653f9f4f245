/*
 * Carries out a script's file set-up and inspection on the real drive C. Shift-JIS paths from the
 * script are resolved against a working directory into a list of names, as Windows would resolve
 * them, and every operation works on the joined path. Attributes that the file system does not
 * show as they were set are remembered in m_kept_attributes under the upper-cased path; reads and
 * listings report them instead, and attribute_table hands them to the program's thunks. Entries
 * already in the root when the object was made are left out of root listings, and errors are
 * thrown as std::runtime_error naming the path as spelled on disk.
 */
#include "driver/real_drive.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "driver/native.h"
#include "scenario/sjis.h"

namespace windrive {
namespace {

// The four attributes a script may set; every other bit, such as directory, is masked away.
constexpr unsigned kSettable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                               FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

// Always rooted at C:\; a count of 0 gives the root itself, and {"A", "B"} with a count of 1 gives
// C:\A.
std::wstring joined(const std::vector<std::wstring>& names, std::size_t count) {
  std::wstring path = L"C:\\";
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0)
      path += L'\\';
    path += names[i];
  }
  return path;
}

std::wstring joined(const std::vector<std::wstring>& names) {
  return joined(names, names.size());
}

// Upper-casing gives case-blind keys for the map and the set, matching how the drive compares
// names.
std::wstring upper(std::wstring text) {
  CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

std::optional<DWORD> attributes_of(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return std::nullopt;
  return attributes;
}

bool is_directory(const std::wstring& path) {
  const auto attributes = attributes_of(path);
  return attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The entries of a directory, without "." and "..".
std::vector<WIN32_FIND_DATAW> entries_of(const std::wstring& directory) {
  std::vector<WIN32_FIND_DATAW> entries;
  std::wstring pattern = directory;
  if (pattern.back() != L'\\')
    pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW data{};
  HANDLE find = FindFirstFileW(pattern.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE)
    return entries;
  do {
    const std::wstring name = data.cFileName;
    if (name != L"." && name != L"..")
      entries.push_back(data);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return entries;
}

// Depth first: attributes are cleared so read-only entries can be removed, and children go before
// their directory. Failures are not reported here; remove_tree checks the result afterwards.
void remove_everything(const std::wstring& path) {
  const auto attributes = attributes_of(path);
  if (!attributes)
    return;
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  if ((*attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    DeleteFileW(path.c_str());
    return;
  }
  for (const WIN32_FIND_DATAW& entry : entries_of(path))
    remove_everything(path + L"\\" + entry.cFileName);
  RemoveDirectoryW(path.c_str());
}

// Writes the bytes over whatever the file held, whatever its attributes.
bool write_whole(const std::wstring& path, const std::string& bytes) {
  // OPEN_ALWAYS keeps an existing file, and SetEndOfFile after the write cuts off any old content
  // beyond the new length: writing 3 bytes over a 10-byte file leaves 3.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  const UniqueHandle owner(file);
  DWORD written = 0;
  if (!bytes.empty() &&
      (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
       written != bytes.size())) {
    return false;
  }
  return SetEndOfFile(file) != FALSE;
}

}  // namespace

RealDrive::RealDrive() {
  for (const WIN32_FIND_DATAW& entry : entries_of(L"C:\\"))
    m_system_entries.insert(upper(entry.cFileName));
}

RealDrive::Names RealDrive::resolve(const std::string& path) const {
  // The Windows API takes a path up to its first NUL; what follows would be
  // lost without a word.
  if (path.find('\0') != std::string::npos) {
    std::string shown;
    for (char c : path)
      shown += c == '\0' ? std::string("\\x00") : std::string(1, c);
    throw std::runtime_error("a NUL byte in a name: " + shown);
  }
  std::wstring text = widen(path);
  // Forward slashes are taken as separators, as Windows takes them.
  std::replace(text.begin(), text.end(), L'/', L'\\');
  std::wstring_view rest = text;
  Names names = m_working_directory;
  // A drive prefix must be C. Without a separator after it, the path stays relative to the working
  // directory: "C:DATA" with working directory C:\WORK gives {WORK, DATA}.
  if (rest.size() >= 2 && rest[1] == L':') {
    if (rest[0] != L'c' && rest[0] != L'C')
      throw std::runtime_error("not a path on drive C");
    rest.remove_prefix(2);
  }
  if (!rest.empty() && rest[0] == L'\\')
    names.clear();
  std::size_t start = 0;
  // Uses <= so the part after the last separator is seen; empty parts from doubled separators are
  // skipped, and ".." at the root stays at the root. For example "\A\.\B\..\C. " gives {A, C}: "."
  // is dropped, ".." removes B, and the trailing dot and blank of "C. " go.
  while (start <= rest.size()) {
    std::size_t end = rest.find(L'\\', start);
    if (end == std::wstring_view::npos)
      end = rest.size();
    std::wstring_view name = rest.substr(start, end - start);
    // Windows drops the blanks and dots at the end of a name.
    if (name != L"." && name != L"..") {
      while (!name.empty() && (name.back() == L' ' || name.back() == L'.'))
        name.remove_suffix(1);
    }
    if (name == L"..") {
      if (!names.empty())
        names.pop_back();
    } else if (!name.empty() && name != L".") {
      names.emplace_back(name);
    }
    start = end + 1;
  }
  return names;
}

// Each name takes its spelling on disk as long as every prefix so far exists; from the first
// missing one on, names stay as given. So c:\data\new, with C:\Data existing, is shown as
// C:\Data\new.
std::string RealDrive::display(const Names& names) const {
  std::wstring shown = L"C:\\";
  bool found_so_far = true;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::wstring name = names[i];
    if (found_so_far) {
      WIN32_FIND_DATAW data{};
      HANDLE find = FindFirstFileW(joined(names, i + 1).c_str(), &data);
      if (find != INVALID_HANDLE_VALUE) {
        name = data.cFileName;
        FindClose(find);
      } else {
        found_so_far = false;
      }
    }
    if (i > 0)
      shown += L'\\';
    shown += name;
  }
  return narrow(shown);
}

void RealDrive::set_working_directory(const std::string& path) {
  m_working_directory = resolve(path);
}

std::wstring RealDrive::working_directory() const {
  return joined(m_working_directory);
}

// Creates each missing level from the top down; a file at any level throws, and the message names
// the path only up to that level.
void RealDrive::make_directories(const std::string& path) {
  const Names names = resolve(path);
  for (std::size_t i = 1; i <= names.size(); ++i) {
    const std::wstring prefix = joined(names, i);
    if (const auto attributes = attributes_of(prefix)) {
      if ((*attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        const Names part(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i));
        throw std::runtime_error("a file is in the way: " + display(part));
      }
      continue;
    }
    if (!CreateDirectoryW(prefix.c_str(), nullptr)) {
      const Names part(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i));
      throw std::runtime_error("cannot create " + display(part));
    }
  }
}

void RealDrive::write_file(const std::string& path, const std::string& bytes) {
  const Names names = resolve(path);
  if (names.empty())
    throw std::runtime_error("not a file path on drive C");
  // Parent directories are made first, passed as Shift-JIS text that make_directories resolves
  // again.
  if (names.size() > 1) {
    std::string folder = "C:";
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
      folder += '\\';
      folder += narrow(names[i]);
    }
    make_directories(folder);
  }
  const std::wstring full = joined(names);
  const auto before = attributes_of(full);
  if (before && (*before & FILE_ATTRIBUTE_DIRECTORY) != 0)
    throw std::runtime_error("a directory is in the way: " + display(names));
  // A set-up writes past the read-only attribute and keeps the others; a
  // written file carries the archive attribute.
  const auto kept = attributes_of_entry(full);
  // Attributes are cleared first so a read-only file can be opened for writing.
  if (before)
    SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
  const bool written = write_whole(full, bytes);
  // Runs even when the write failed, so the kept attributes are back before the throw; a file kept
  // as read-only ends up read-only plus archive.
  set_attributes(full, kept ? (*kept | FILE_ATTRIBUTE_ARCHIVE) : FILE_ATTRIBUTE_ARCHIVE);
  if (!written)
    throw std::runtime_error("cannot write " + display(names));
}

void RealDrive::delete_file(const std::string& path) {
  const Names names = resolve(path);
  const std::wstring full = joined(names);
  const auto attributes = attributes_of(full);
  if (names.empty() || !attributes || (*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    throw std::runtime_error("no such file: " + display(names));
  SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
  // Remembered attributes at and below this path are dropped, so a file made later at the same
  // path starts without them.
  forget_below(full);
  if (!DeleteFileW(full.c_str()))
    throw std::runtime_error("cannot delete " + display(names));
}

void RealDrive::remove_tree(const std::string& path) {
  const Names names = resolve(path);
  const std::wstring full = joined(names);
  if (!is_directory(full))
    throw std::runtime_error("no such directory: " + display(names));
  if (names.empty())
    throw std::runtime_error("the root cannot be removed");
  remove_everything(full);
  forget_below(full);
  // Success is judged by the path being gone, since remove_everything reports nothing.
  if (attributes_of(full))
    throw std::runtime_error("cannot remove " + display(names));
}

void RealDrive::change_attributes(const std::string& path, unsigned set, unsigned clear) {
  const Names names = resolve(path);
  const std::wstring full = joined(names);
  const auto current = attributes_of_entry(full);
  if (names.empty() || !current)
    throw std::runtime_error("no such file or directory: " + display(names));
  set_attributes(full, (*current | set) & ~clear);
}

// No settable attribute is passed as FILE_ATTRIBUTE_NORMAL. If the file system afterwards does not
// show exactly the wanted settable bits, the wanted value is remembered; otherwise any value
// remembered before is dropped.
void RealDrive::set_attributes(const std::wstring& full, unsigned wanted) {
  SetFileAttributesW(full.c_str(), wanted == 0 ? FILE_ATTRIBUTE_NORMAL : wanted);
  const auto now = attributes_of(full);
  if (now && (*now & kSettable) != wanted)
    m_kept_attributes[upper(full)] = wanted;
  else
    m_kept_attributes.erase(upper(full));
}

// A remembered value wins over what the file system reports, but only while the path exists.
std::optional<unsigned> RealDrive::attributes_of_entry(const std::wstring& full) const {
  const auto attributes = attributes_of(full);
  if (!attributes)
    return std::nullopt;
  if (const auto kept = m_kept_attributes.find(upper(full)); kept != m_kept_attributes.end())
    return kept->second;
  return *attributes & kSettable;
}

// Drops the path itself and everything below it, comparing upper-cased paths; the separator check
// keeps C:\AB when C:\A is removed.
void RealDrive::forget_below(const std::wstring& full) {
  const std::wstring top = upper(full);
  for (auto it = m_kept_attributes.begin(); it != m_kept_attributes.end();) {
    const bool below = it->first == top || (it->first.size() > top.size() &&
                                            it->first.compare(0, top.size(), top) == 0 &&
                                            it->first[top.size()] == L'\\');
    it = below ? m_kept_attributes.erase(it) : std::next(it);
  }
}

std::vector<AttributeSlot> RealDrive::attribute_table() const {
  std::vector<AttributeSlot> table;
  for (const auto& [path, attributes] : m_kept_attributes) {
    AttributeSlot slot;
    slot.attributes = attributes;
    // The thunk folds only ASCII letters of the program's paths.
    const std::wstring full = path.substr(0, std::size(slot.path) - 1);
    for (std::size_t i = 0; i < full.size(); ++i)
      slot.path[i] = full[i];
    table.push_back(slot);
  }
  return table;
}

// A directory gives no bytes, a file that cannot be opened gives bytes as nullopt, and an empty
// file gives an empty string.
scenario::FileContents RealDrive::read_file(const std::string& path) const {
  const Names names = resolve(path);
  const std::wstring full = joined(names);
  scenario::FileContents contents{display(names), is_directory(full), std::nullopt};
  if (contents.directory)
    return contents;
  HANDLE file = CreateFileW(full.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return contents;
  const UniqueHandle owner(file);
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
    bytes.append(buffer, got);
  contents.bytes = std::move(bytes);
  return contents;
}

// Walks the tree depth first, collecting every entry with its case-folded Shift-JIS display path
// as the sort key, then sorts the whole list by that key.
std::vector<scenario::Entry> RealDrive::list(const std::string& path) const {
  const Names names = resolve(path);
  const std::wstring full = joined(names);
  if (!is_directory(full))
    return {};
  std::vector<std::pair<std::string, scenario::Entry>> found;  // sort key, entry
  const std::string top = display(names);
  // Walks one directory; `shown` is its path as on disk.
  auto walk = [&](auto&& self, const std::wstring& directory, const std::string& shown) -> void {
    for (const WIN32_FIND_DATAW& data : entries_of(directory)) {
      if (names.empty() && directory == full && m_system_entries.count(upper(data.cFileName)))
        continue;
      scenario::Entry entry;
      const std::string name = narrow(data.cFileName);
      // Only the root ends in a separator; a name may end in a double-byte
      // character whose second byte is 0x5C.
      entry.display = names.empty() && directory == full ? shown + name : shown + "\\" + name;
      entry.directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      entry.attributes = data.dwFileAttributes & kSettable;
      const std::wstring at =
          directory + (directory.back() == L'\\' ? L"" : L"\\") + data.cFileName;
      if (const auto kept = m_kept_attributes.find(upper(at)); kept != m_kept_attributes.end())
        entry.attributes = kept->second;
      if (!entry.directory)
        entry.size = (static_cast<std::uintmax_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
      found.emplace_back(sjis::fold_case(entry.display), entry);
      if (entry.directory)
        self(self, directory + (directory.back() == L'\\' ? L"" : L"\\") + data.cFileName,
             entry.display);
    }
  };
  walk(walk, full, top);
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<scenario::Entry> entries;
  for (auto& item : found)
    entries.push_back(std::move(item.second));
  return entries;
}

}  // namespace windrive
