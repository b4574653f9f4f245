#pragma once
// Drive C of the simulated machine: a host directory, with the file system's
// rules of Windows on top. Names are matched without regard to case, new
// entries keep the spelling they were given, and the read-only, hidden, system
// and archive attributes of every entry are kept here, in memory.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sys/files.h"

namespace sim {

enum class DriveOp { open, write, flush, rename, replace, remove, mkdir, rmdir };

// What a fault does when its operation is reached: the operation fails with
// `failure`; or the program ends at once, as in a power cut, losing what it
// had not flushed; or the operation raises an exception in the program.
enum class FaultEffect { fail, crash, raise };

// One operation that is made to fail: the `countdown`th operation of kind
// `op` from the moment the fault is set. `origin` names it in messages.
struct Fault {
  DriveOp op = DriveOp::open;
  int countdown = 1;
  sys::Failure failure = sys::Failure::denied;
  FaultEffect effect = FaultEffect::fail;
  std::string origin;
};

// The exception a `raise` fault throws into the program.
class InjectedFault : public std::runtime_error {
 public:
  InjectedFault() : std::runtime_error("an exception injected into a file operation") {}
};

// Where a Windows path leads.
struct Location {
  std::string refused;        // why Windows would not take the path; empty when it would
  bool parent_found = false;  // every folder before the last name exists
  bool exists = false;
  bool directory = false;
  bool root = false;
  std::filesystem::path host;
  std::string key;      // the path below the root, case folded, '\' between names
  std::string display;  // "C:\..." as on disk, with the given spelling where nothing is
  std::string name;     // the last name as on disk, or as given
};

struct Listed {
  std::string display;
  bool directory = false;
  std::uintmax_t size = 0;
  unsigned attributes = 0;
};

class Drive {
 public:
  explicit Drive(std::filesystem::path root);

  const std::filesystem::path& root() const { return m_root; }

  // A Windows path: "C:\A\b.txt", "\A\b" (the root of drive C) or relative to
  // the working directory. Throws std::invalid_argument for a path that
  // Windows refuses or on another drive.
  void set_working_directory(std::string_view path);
  // Whether this entry is the working directory or a folder above it, which
  // Windows holds open: it cannot be renamed or removed while a program runs.
  bool holds_working_directory(const Location& at) const;
  Location locate(std::string_view path) const;

  unsigned attributes(const Location& at) const;
  void set_attributes(const Location& at, unsigned attributes);
  void mark_written(std::string_view path);  // sets the archive attribute
  void note_created(const Location& at, bool directory);

  // The local date on which a file was last written: the date the program
  // reads as today when the program or the script wrote it, or the one
  // set_last_write_date gave it. Nothing for a missing file or a directory.
  std::optional<sys::Date> last_write_date(std::string_view path) const;
  // For the runner: throws std::runtime_error when there is no such file.
  void set_last_write_date(std::string_view path, const sys::Date& date);

  void add_fault(const Fault& fault);
  // Counts one operation of this kind; returns the failure that is due, or
  // Failure::none. A crash that is due ends the program (sys::ProcessEnd,
  // crashed) and one that is due raises InjectedFault, unless `quietly`:
  // then (a file closing in a destructor, where nothing may be thrown) a
  // crash is remembered and ends the program at its next step, and a raise
  // acts as a failure.
  sys::Failure take_fault(DriveOp op, bool quietly = false);
  // Faults not reached yet.
  const std::vector<Fault>& pending_faults() const { return m_faults; }
  void clear_faults() { m_faults.clear(); }
  // Ends the program as crashed if a crash happened where it could not end it.
  void end_if_crashed();
  bool crashed() const { return m_crashed; }

  // Files the program wrote since they last went to the disk (File::flush;
  // closing a file only hands its data to the system): a crash puts back
  // what the disk held, as a power cut would. The names themselves stay (the
  // file system keeps a journal of them), so a file made in the run is left
  // empty.
  void note_unflushed(const std::string& key, const std::filesystem::path& host);
  void note_flushed(const std::string& key);
  // The run has ended: its crash is over, and what it wrote goes to the disk
  // in the system's own time.
  void forget_run();

  // While set, files that the program leaves open lose what they buffered,
  // as when its process is killed.
  void set_dropping_writes(bool drop) { m_dropping_writes = drop; }
  bool dropping_writes() const { return m_dropping_writes; }

  // The program's operations, with the rules of Windows and without faults.
  std::vector<sys::Found> find(std::string_view path, unsigned mask) const;
  sys::Failure make_directory(std::string_view path);
  sys::Failure remove_directory(std::string_view path);
  sys::Failure rename(std::string_view from, std::string_view to, bool replace_existing);
  sys::Failure remove(std::string_view path);

  // Setting up and looking, for the runner: no rules, no faults. These throw
  // std::runtime_error with a message when the path does not fit, or when
  // Windows would refuse it.
  void make_directories(std::string_view path);
  void write_file(std::string_view path, std::string_view bytes);
  void delete_file(std::string_view path);
  void remove_tree(std::string_view path);
  std::optional<std::string> read_file(std::string_view path) const;
  // Everything below `path` at any depth, sorted by path without regard to
  // case; nothing when `path` is not a directory.
  std::vector<Listed> list(std::string_view path) const;

 private:
  struct Parsed {
    std::vector<std::string> names;
    std::string refused;  // why Windows would not take the path
  };
  Parsed components(std::string_view path) const;
  // Throws std::runtime_error when Windows would refuse the path.
  std::vector<std::string> accepted_components(std::string_view path) const;
  Location locate_components(const std::vector<std::string>& names) const;
  // Makes every missing directory of `names` in one walk down; `path` is
  // what the script gave, for messages.
  void make_directory_chain(const std::vector<std::string>& names, std::string_view path);
  void forget(const std::string& key);
  void lose_unflushed();
  void move_attributes(const std::string& from, const std::string& to);

  std::filesystem::path m_root;
  std::vector<std::string> m_working_directory;
  std::map<std::string, unsigned> m_attributes;  // by key
  std::map<std::string, sys::Date> m_written;    // by key
  std::vector<Fault> m_faults;
  bool m_dropping_writes = false;
  bool m_crashed = false;
  struct OnDisk {
    std::filesystem::path host;
    std::string content;  // empty when the file was not on the disk
  };
  std::map<std::string, OnDisk> m_unflushed;  // by key
};

}  // namespace sim
