/*
 * Maps Windows paths on drive C onto a host directory. components parses a path against the
 * working directory, and locate_components walks the result down the host folder, matching names
 * without regard to case. The resulting Location carries the host path, a case-folded key and a
 * display. The key indexes the in-memory attributes, the write dates and the snapshots taken
 * before unflushed writes, so each operation that removes or renames an entry carries those maps
 * along through forget or move_attributes. take_fault counts the injected faults, and a crash
 * writes the snapshots back over their files.
 */
#include "ports/sim/drive.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "ports/sim/fault_countdown.h"
#include "ports/sim/windows_paths.h"
#include "ports/sim/windows_text.h"
#include "sys/clock.h"
#include "sys/process.h"
#include "text/sjis.h"

namespace sim {
namespace fs = std::filesystem;
using sys::Failure;

namespace {

// An entry with any of these bits is found only when the mask asks for at least one of the bits it
// has; one with none of them, read-only or archive included, is found whatever the mask.
constexpr unsigned special_attributes = sys::attr_hidden | sys::attr_system | sys::attr_directory;

// The entry of `folder` whose name matches `name` without regard to case.
std::optional<std::string> match_entry(const fs::path& folder, const std::string& name) {
  std::error_code error;
  // The drive never holds two names that differ only in case, so a name
  // spelt as on disk is the one; only another spelling needs the search.
  if (fs::exists(folder / name, error))
    return name;
  // An error from exists counts as a miss and falls through to the search, while an error from the
  // iterator ends the search with nothing. Both sides are folded the same way, so "DATA" matches
  // "data" on disk and the disk's spelling is returned.
  const std::string wanted = sjis::fold_case(name);
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string on_disk = it->path().filename().string();
    if (sjis::fold_case(on_disk) == wanted)
      return on_disk;
  }
  return std::nullopt;
}

// Any error, a missing path among them, counts as not a directory.
bool directory_at(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// The root's key is empty and the first name gets no separator, so C:\Data\A.TXT gives the folded
// forms of Data and A.TXT joined by one backslash.
std::string join_key(const std::string& key, const std::string& name) {
  return key.empty() ? sjis::fold_case(name) : key + "\\" + sjis::fold_case(name);
}

// The display of the root is the only one that ends in a separator; a last
// name may end in the byte 0x5C, as "ソ" does.
constexpr std::string_view root_display = "C:\\";

// Example: "C:\" and "Data" give "C:\Data", and adding "a.txt" then gives "C:\Data\a.txt".
std::string join_display(const std::string& display, const std::string& name) {
  return display == root_display ? display + name : display + "\\" + name;
}

// The length Windows measures: "C:\" and the names with a separator between.
std::size_t full_length(const std::vector<std::string>& names) {
  // Example: names "Data" and "a.txt", measured as 4 and 5, give 3 + 4 + 1 + 5 = 13; the empty
  // list, which is the root, gives 3.
  std::size_t length = root_display.size();
  for (std::size_t i = 0; i < names.size(); ++i)
    length += windows_paths::length(names[i]) + (i == 0 ? 0 : 1);
  return length;
}

bool fits(const std::vector<std::string>& names, std::size_t limit) {
  // A limit of L therefore admits at most L - 1 characters, the number that too_long reports.
  return full_length(names) + 1 <= limit;  // with the terminating NUL
}

std::string too_long(const std::vector<std::string>& names, std::size_t limit) {
  return "a path of " + std::to_string(full_length(names)) + " characters; Windows takes at most " +
         std::to_string(limit - 1);
}

// "data\x" is below "data", but "database" is not, and neither is "data" itself.
bool below(const std::string& key, const std::string& folder) {
  return key.size() > folder.size() && key.compare(0, folder.size(), folder) == 0 &&
         key[folder.size()] == '\\';
}

// Moves the entries of `from` and of everything below it to `to`.
template <class Value>
void move_entries(std::map<std::string, Value>& map, const std::string& from,
                  const std::string& to) {
  // Renamed entries gather in a separate map so the loop never meets a key it has just written.
  // merge then leaves any key already present in `map` untouched, which is why rename forgets a
  // replaced target first. Example: moving from "a" to "b" turns "a" into "b" and "a\x" into
  // "b\x", and leaves "ab" alone.
  std::map<std::string, Value> moved;
  for (auto it = map.begin(); it != map.end();) {
    if (it->first == from || below(it->first, from)) {
      moved[to + it->first.substr(from.size())] = it->second;
      it = map.erase(it);
    } else {
      ++it;
    }
  }
  map.merge(moved);
}

// The local date of the host's own time of a file.
std::optional<sys::Date> host_date(const fs::path& path) {
  // A failed stat gives nothing. Otherwise the modification time becomes a local calendar date;
  // tm_year counts from 1900 and tm_mon from 0, hence the additions.
  struct stat status {};
  if (stat(path.c_str(), &status) != 0)
    return std::nullopt;
  std::tm local{};
  localtime_r(&status.st_mtime, &local);
  return sys::Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// Reads every byte in binary mode; a file that cannot be opened reads as empty.
std::string text_of_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

Drive::Drive(fs::path root) : m_root(std::move(root)) {}

Drive::Parsed Drive::components(std::string_view path) const {
  Parsed parsed;
  std::vector<std::string>& names = parsed.names;
  // Parsing starts from the working directory. A leading separator clears it, but a drive letter
  // alone, as in "C:a.txt", keeps it, so such a path is relative.
  names = m_working_directory;
  std::string_view rest = path;
  if (rest.size() >= 2 && rest[1] == ':') {
    // Only the letter c, in either case, is taken; "D:\x" is refused with names still holding the
    // working directory.
    if (rest[0] != 'c' && rest[0] != 'C') {
      parsed.refused = "not a path on drive C";
      return parsed;
    }
    rest.remove_prefix(2);
  }
  if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/'))
    names.clear();
  // Example: with working directory Work, "..\Data.\a.txt " gives Data and a.txt. A ".." at the
  // root stays at the root, and "..." trims to nothing and is skipped.
  for (std::string_view name : windows_paths::split(rest)) {
    // Windows drops the blanks and dots at the end of a name.
    if (name != "." && name != "..") {
      while (!name.empty() && (name.back() == ' ' || name.back() == '.'))
        name.remove_suffix(1);
    }
    if (name == "..") {
      if (!names.empty())
        names.pop_back();
    } else if (!name.empty() && name != ".") {
      // Trimming comes before this check, so each name is judged as Windows would store it; the
      // first problem found stops parsing.
      if (std::string problem = windows_paths::name_problem(name); !problem.empty()) {
        parsed.refused = problem;
        return parsed;
      }
      // The Windows port hands paths to the API in UTF-16.
      names.push_back(through_unicode(name));
    }
  }
  // The length is checked after the whole walk, so a ".." can bring a long path back within the
  // limit; a refused result still carries its names.
  if (!fits(names, windows_paths::max_path))
    parsed.refused = too_long(names, windows_paths::max_path);
  return parsed;
}

// For the runner's calls: a refusal becomes an exception naming the printable path, whereas locate
// returns it in Location::refused.
std::vector<std::string> Drive::accepted_components(std::string_view path) const {
  Parsed parsed = components(path);
  if (!parsed.refused.empty())
    throw std::runtime_error(parsed.refused + ": " + windows_paths::printable(path));
  return std::move(parsed.names);
}

Location Drive::locate_components(const std::vector<std::string>& names) const {
  // The walk starts at the root with an empty key; the root itself exists, is a directory and is
  // the root.
  Location at;
  at.host = m_root;
  at.display = "C:\\";
  at.parent_found = true;
  if (names.empty()) {
    at.exists = at.directory = at.root = true;
    return at;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const bool last = i + 1 == names.size();
    std::optional<std::string> found;
    // Once a folder on the way is missing or is a file, later names are not looked up and keep the
    // spelling given, so the last name cannot exist. Example: for C:\A\b where A is a file, A is
    // found, parent_found is cleared, and b does not exist.
    if (at.parent_found)
      found = match_entry(at.host, names[i]);
    const std::string name = found ? *found : names[i];
    at.host /= name;
    at.display = join_display(at.display, name);
    at.key = join_key(at.key, name);
    if (last) {
      at.name = name;
      at.exists = at.parent_found && found.has_value();
      at.directory = at.exists && directory_at(at.host);
    } else if (!found || !directory_at(at.host)) {
      at.parent_found = false;
    }
  }
  return at;
}

Location Drive::locate(std::string_view path) const {
  Parsed parsed = components(path);
  if (!parsed.refused.empty()) {
    // A refused path keeps every flag false, so the program's operations report it as not found;
    // its display is the printable form of what was given.
    Location refused;
    refused.display = windows_paths::printable(path);
    refused.refused = std::move(parsed.refused);
    return refused;
  }
  return locate_components(parsed.names);
}

void Drive::set_working_directory(std::string_view path) {
  // A relative path is taken from the current working directory, because components starts there.
  Parsed parsed = components(path);
  if (!parsed.refused.empty())
    throw std::invalid_argument(parsed.refused + ": " + windows_paths::printable(path));
  m_working_directory = std::move(parsed.names);
}

bool Drive::holds_working_directory(const Location& at) const {
  // The working directory's key is built the way locate builds keys, so folding makes the spelling
  // kept in m_working_directory match whatever is on disk. The root is never held.
  std::string key;
  for (const std::string& name : m_working_directory)
    key = join_key(key, name);
  return at.exists && at.directory && !at.root && (key == at.key || below(key, at.key));
}

unsigned Drive::attributes(const Location& at) const {
  // An entry with nothing stored reads as a plain directory or an archived file. The directory bit
  // is then taken from the disk rather than from what was stored, so set_attributes cannot make a
  // file look like a folder or the reverse.
  const auto it = m_attributes.find(at.key);
  unsigned bits = it != m_attributes.end()
                      ? it->second
                      : (at.directory ? sys::attr_directory : sys::attr_archive);
  bits &= ~sys::attr_directory;
  return at.directory ? bits | sys::attr_directory : bits;
}

void Drive::set_attributes(const Location& at, unsigned attributes) {
  m_attributes[at.key] = attributes;
}

void Drive::mark_written(std::string_view path) {
  // A missing or refused path is ignored. Otherwise the archive bit is added to the entry's
  // current bits and the write date becomes the program's today.
  const Location at = locate(path);
  if (!at.exists)
    return;
  set_attributes(at, attributes(at) | sys::attr_archive);
  m_written[at.key] = sys::today();
}

void Drive::note_created(const Location& at, bool directory) {
  // Replaces whatever was stored under the key, so an entry made where an old one was removed
  // starts afresh; only files get a write date.
  m_attributes[at.key] = directory ? sys::attr_directory : sys::attr_archive;
  if (!directory)
    m_written[at.key] = sys::today();
}

std::optional<sys::Date> Drive::last_write_date(std::string_view path) const {
  const Location at = locate(path);
  if (!at.exists || at.directory)
    return std::nullopt;
  const auto it = m_written.find(at.key);
  // A file the drive did not see written (one of a drive given to the
  // simulator) has the host's date.
  return it != m_written.end() ? it->second : host_date(at.host);
}

void Drive::set_last_write_date(std::string_view path, const sys::Date& date) {
  // Unlike the program's operations, a refused path throws here, through accepted_components.
  const Location at = locate_components(accepted_components(path));
  if (!at.exists || at.directory)
    throw std::runtime_error("no such file: " + at.display);
  m_written[at.key] = date;
}

void Drive::forget(const std::string& key) {
  // The entry and everything below it leave all three maps. Dropping its unflushed snapshot means
  // a later crash does not bring a removed file back.
  for (auto it = m_attributes.begin(); it != m_attributes.end();) {
    it = (it->first == key || below(it->first, key)) ? m_attributes.erase(it) : std::next(it);
  }
  for (auto it = m_written.begin(); it != m_written.end();) {
    it = (it->first == key || below(it->first, key)) ? m_written.erase(it) : std::next(it);
  }
  for (auto it = m_unflushed.begin(); it != m_unflushed.end();) {
    it = (it->first == key || below(it->first, key)) ? m_unflushed.erase(it) : std::next(it);
  }
}

void Drive::move_attributes(const std::string& from, const std::string& to) {
  // m_unflushed is not moved here, because its host paths change too; rename moves it itself.
  move_entries(m_attributes, from, to);
  move_entries(m_written, from, to);
}

void Drive::add_fault(const Fault& fault) {
  m_faults.push_back(fault);
}

Failure Drive::take_fault(DriveOp op, bool quietly) {
  // A crash remembered from a quiet call ends the program before this operation is counted.
  if (!quietly)
    end_if_crashed();
  // When no fault is due, the operation goes ahead with Failure::none.
  const std::optional<Fault> due = take_due(m_faults, op);
  if (!due)
    return Failure::none;
  switch (due->effect) {
    case FaultEffect::fail:
      return due->failure;
    case FaultEffect::crash:
      // A crash marks the drive crashed, makes files left open drop their buffers, and puts back
      // what the disk held before the unflushed writes. Only after that does it end the program,
      // or, when quiet, report a failure and leave the ending to end_if_crashed.
      m_crashed = true;
      m_dropping_writes = true;
      lose_unflushed();
      if (!quietly)
        end_if_crashed();
      return Failure::other;
    case FaultEffect::raise:
      if (!quietly)
        throw InjectedFault();
      return Failure::other;
  }
  return Failure::other;
}

void Drive::note_unflushed(const std::string& key, const fs::path& host) {
  // Only the first unflushed write of a file is recorded, so the snapshot holds what the disk had
  // before the writes since the last flush; a file not yet on the disk snapshots as empty.
  if (m_unflushed.count(key) != 0)
    return;
  OnDisk on_disk{host, {}};
  std::error_code error;
  if (fs::is_regular_file(host, error))
    on_disk.content = text_of_file(host);
  m_unflushed.emplace(key, std::move(on_disk));
}

void Drive::note_flushed(const std::string& key) {
  m_unflushed.erase(key);
}

void Drive::lose_unflushed() {
  // Each snapshot is written over its file, truncating it, so a file made in the run is left empty
  // rather than removed.
  for (const auto& [key, on_disk] : m_unflushed) {
    std::ofstream(on_disk.host, std::ios::binary | std::ios::trunc) << on_disk.content;
  }
  m_unflushed.clear();
}

void Drive::forget_run() {
  // Faults and dropping writes are left as they are.
  m_crashed = false;
  m_unflushed.clear();
}

void Drive::end_if_crashed() {
  if (m_crashed)
    throw sys::ProcessEnd{sys::ProcessEnd::How::crashed, 0};
}

std::vector<sys::Found> Drive::find(std::string_view path, unsigned mask) const {
  // At most one entry is found, the one the path names; the root and missing entries give nothing.
  const Location at = locate(path);
  if (!at.exists || at.root)
    return {};
  const unsigned bits = attributes(at);
  const unsigned special = bits & special_attributes;
  if (special != 0 && (special & mask) == 0)
    return {};
  return {sys::Found{at.name, bits}};
}

Failure Drive::make_directory(std::string_view path) {
  const Location at = locate(path);
  // Directories have their own length limit, checked on the parsed names. A missing or non-folder
  // parent and a path that is too long both report not_found, and these checks come before the
  // exists check.
  if (!at.parent_found || !fits(components(path).names, windows_paths::max_directory_path))
    return Failure::not_found;
  if (at.exists)
    return Failure::exists;
  std::error_code error;
  if (!fs::create_directory(at.host, error))
    return Failure::other;
  note_created(at, true);
  return Failure::none;
}

Failure Drive::remove_directory(std::string_view path) {
  const Location at = locate(path);
  // Checks run in this order: missing; not a directory; denied for the root, a read-only folder or
  // one holding the working directory; and only then a folder that has entries or cannot be read.
  if (!at.exists)
    return Failure::not_found;
  if (!at.directory)
    return Failure::other;
  if (at.root || (attributes(at) & sys::attr_read_only) != 0 || holds_working_directory(at))
    return Failure::denied;
  std::error_code error;
  if (!fs::is_empty(at.host, error) || error)
    return Failure::other;
  if (!fs::remove(at.host, error))
    return Failure::other;
  forget(at.key);
  return Failure::none;
}

Failure Drive::rename(std::string_view from, std::string_view to, bool replace_existing) {
  // The order of checks decides which failure is reported: a missing or root source, then a source
  // holding the working directory, then a missing target folder, then the target's own conflicts.
  const Location source = locate(from);
  if (!source.exists || source.root)
    return Failure::not_found;
  if (holds_working_directory(source))
    return Failure::denied;
  const Location target = locate(to);
  if (!target.parent_found)
    return Failure::not_found;
  // A target with the same key is the source under another spelling, so it skips the conflict
  // checks and renaming an entry onto itself is not refused.
  const bool same_entry = target.key == source.key;
  if (target.exists && !same_entry) {
    if (!replace_existing)
      return Failure::exists;
    // Replacing is allowed only for a file over a file that is not read-only.
    if (target.directory || source.directory)
      return Failure::denied;
    if ((attributes(target) & sys::attr_read_only) != 0)
      return Failure::denied;
  }
  // Moving a folder into itself or below itself fails, as in moving A into A\B.
  if (below(target.key, source.key))
    return Failure::other;
  std::error_code error;
  fs::rename(source.host, target.host, error);
  if (error)
    return Failure::other;
  // The replaced target's records go first, since move_attributes merges without overwriting
  // existing keys.
  if (target.exists && !same_entry)
    forget(target.key);
  move_attributes(source.key, target.key);
  // What was not on the disk moves with its name.
  std::map<std::string, OnDisk> moved;
  for (auto it = m_unflushed.begin(); it != m_unflushed.end();) {
    if (it->first == source.key || below(it->first, source.key)) {
      OnDisk on_disk = std::move(it->second);
      // The source's own snapshot takes the target's host path, and one below it keeps its place
      // relative to the folder. Example: root/A/x.txt under A, renamed to B, becomes root/B/x.txt.
      on_disk.host = on_disk.host == source.host
                         ? target.host
                         : target.host / fs::relative(on_disk.host, source.host, error);
      moved[target.key + it->first.substr(source.key.size())] = std::move(on_disk);
      it = m_unflushed.erase(it);
    } else {
      ++it;
    }
  }
  m_unflushed.merge(moved);
  return Failure::none;
}

Failure Drive::remove(std::string_view path) {
  // Directories are never removed here and read-only files are denied; only an entry actually
  // removed has its records forgotten.
  const Location at = locate(path);
  if (!at.exists)
    return Failure::not_found;
  if (at.directory || (attributes(at) & sys::attr_read_only) != 0)
    return Failure::denied;
  std::error_code error;
  if (!fs::remove(at.host, error))
    return Failure::other;
  forget(at.key);
  return Failure::none;
}

void Drive::make_directories(std::string_view path) {
  make_directory_chain(accepted_components(path), path);
}

void Drive::make_directory_chain(const std::vector<std::string>& names, std::string_view path) {
  if (!fits(names, windows_paths::max_directory_path))
    throw std::runtime_error(too_long(names, windows_paths::max_directory_path) +
                             " for a directory: " + windows_paths::printable(path));
  // One walk down the path, making what is missing.
  Location at = locate_components({});
  // Each missing folder is created before the walk goes into it, so every step has its parent on
  // disk for match_entry. Folders that exist keep their spelling, and an empty list makes nothing.
  for (const std::string& name : names) {
    const std::optional<std::string> found = match_entry(at.host, name);
    const std::string on_disk = found ? *found : name;
    at.host /= on_disk;
    at.display = join_display(at.display, on_disk);
    at.key = join_key(at.key, on_disk);
    // An existing file where a folder is needed stops the walk, and the folders made before it
    // stay.
    if (found && !directory_at(at.host))
      throw std::runtime_error("a file is in the way: " + at.display);
    if (found)
      continue;
    std::error_code error;
    fs::create_directory(at.host, error);
    if (error)
      throw std::runtime_error("cannot create " + at.display);
    note_created(at, true);
  }
}

void Drive::write_file(std::string_view path, std::string_view bytes) {
  // An empty list is the root, which is not a file.
  const std::vector<std::string> names = accepted_components(path);
  if (names.empty())
    throw std::runtime_error("not a file path on drive C");
  // Dropping the last name leaves the parent folders, which are made first.
  make_directory_chain({names.begin(), names.end() - 1}, path);
  const Location at = locate_components(names);
  if (at.directory)
    throw std::runtime_error("a directory is in the way: " + at.display);
  // trunc replaces any earlier content, and the read-only attribute is not checked here.
  std::ofstream out(at.host, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out)
    throw std::runtime_error("cannot write " + at.display);
  // A file that already existed keeps its bits with archive added and gets today's date; a new one
  // starts as archive with today's date.
  if (at.exists) {
    set_attributes(at, attributes(at) | sys::attr_archive);
    m_written[at.key] = sys::today();
  } else {
    note_created(at, false);
  }
}

void Drive::delete_file(std::string_view path) {
  // Only an existing file is deleted, and a directory or missing file throws; the records are
  // forgotten only after the host file is gone.
  const Location at = locate_components(accepted_components(path));
  if (!at.exists || at.directory)
    throw std::runtime_error("no such file: " + at.display);
  std::error_code error;
  fs::remove(at.host, error);
  if (error)
    throw std::runtime_error("cannot delete " + at.display);
  forget(at.key);
}

void Drive::remove_tree(std::string_view path) {
  // The root and files are refused. Everything below the folder goes, both on the host and in the
  // records.
  const Location at = locate_components(accepted_components(path));
  if (!at.exists || !at.directory)
    throw std::runtime_error("no such directory: " + at.display);
  if (at.root)
    throw std::runtime_error("the root cannot be removed");
  std::error_code error;
  fs::remove_all(at.host, error);
  if (error)
    throw std::runtime_error("cannot remove " + at.display);
  forget(at.key);
}

std::optional<std::string> Drive::read_file(std::string_view path) const {
  // A missing file or a directory reads as nothing rather than throwing, though a refused path
  // still throws.
  const Location at = locate_components(accepted_components(path));
  if (!at.exists || at.directory)
    return std::nullopt;
  return text_of_file(at.host);
}

std::vector<Listed> Drive::list(std::string_view path) const {
  const Location at = locate_components(accepted_components(path));
  if (!at.exists || !at.directory)
    return {};                                          // nothing is below it
  std::vector<std::pair<std::string, Listed>> entries;  // sort key, entry
  std::error_code error;
  // The walk follows the host's own spelling, so displays show names as they are on disk; an
  // iterator error ends the walk, keeping what was gathered so far.
  for (fs::recursive_directory_iterator it(at.host, error), end; !error && it != end;
       it.increment(error)) {
    Location entry;
    entry.display = at.display;
    entry.key = at.key;
    // Display and key are built from the parts relative to the folder, the same way locate builds
    // them, so attributes finds what was set on each entry.
    for (const fs::path& part : fs::relative(it->path(), at.host)) {
      entry.display = join_display(entry.display, part.string());
      entry.key = join_key(entry.key, part.string());
    }
    entry.directory = it->is_directory();
    // attributes needs only the key and the directory flag of this Location; directories report
    // size 0.
    Listed listed{entry.display, entry.directory, 0, attributes(entry)};
    if (!entry.directory)
      listed.size = it->file_size();
    // The sort key is the folded display, so the listing's order ignores case.
    entries.emplace_back(sjis::fold_case(entry.display), listed);
  }
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Listed> result;
  for (auto& entry : entries)
    result.push_back(std::move(entry.second));
  return result;
}

}  // namespace sim
