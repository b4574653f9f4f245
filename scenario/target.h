#pragma once
// What the scenario language drives: a target that runs the program (the
// simulated desktop in-process, or the real program on Windows) and its drive
// C. The runner carries out the script and formats the transcript; a target
// only acts and reports plain views.
//
// Paths and texts are the program's Shift-JIS bytes. Set-up and looking
// throw std::runtime_error with a message for a path that does not fit; the
// runner turns it into a script error.
#include <optional>
#include <string>
#include <vector>

#include "scenario/keys.h"
#include "scenario/views.h"

namespace scenario {

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
};

// What a target may ask of the runner while the program runs.
class Session {
 public:
  virtual ~Session() = default;
  virtual void print(const std::string& line) = 0;
  // The queued answer to a box with Yes and No buttons; a script error when
  // none is queued.
  virtual Answer yes_no_answer() = 0;
  // For a target whose program calls back while it waits for the operator:
  // carries out script lines up to and including the next operator action.
  // False when the script has ended instead.
  virtual bool perform_until_action() = 0;
  // Prints the error line and throws ScriptStopped.
  [[noreturn]] virtual void script_error(const std::string& what) = 0;
};

// Thrown when the script stops at an error, after its line is printed.
struct ScriptStopped {};

// What `cat` finds.
struct FileContents {
  std::string display;  // "C:\..." as on disk, or as given
  bool directory = false;
  std::optional<std::string> bytes;  // empty: missing
};

class Target {
 public:
  virtual ~Target() = default;

  // Called once by the runner before anything else.
  virtual void attach(Session& session) = 0;

  // Why this target cannot carry out a line (its command and arguments), or
  // nothing when it can. A script with such a line is skipped as a whole.
  virtual std::optional<std::string> cannot(const std::vector<std::string>& words) const = 0;

  // Setting up.
  virtual void set_screen(int width, int height) = 0;
  virtual void set_today(const Date& date) = 0;
  virtual void set_working_directory(const std::string& path) = 0;
  virtual void make_directories(const std::string& path) = 0;
  virtual void write_file(const std::string& path, const std::string& bytes) = 0;
  virtual void delete_file(const std::string& path) = 0;
  virtual void remove_tree(const std::string& path) = 0;
  // Sets the bits of `set`, then clears those of `clear`.
  virtual void change_attributes(const std::string& path, unsigned set, unsigned clear) = 0;
  // `fail OP N REASON`, on a target that can inject faults. `origin` names
  // the fault (its line of the script) in messages.
  virtual void add_fault(const std::string& operation, int countdown, const std::string& reason,
                         const std::string& origin) = 0;

  // Running. start() prints `ready` when the program waits for the operator,
  // or `exit N` when it ended; stop() prints `killed`; end() ends a program
  // that still runs when the script ends, without a word.
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual void end() = 0;
  virtual bool running() const = 0;
  // Called once after the last line of a script that ran to its end (and
  // after end(), when the program still ran). A target may find something
  // wrong with the script here and report it as a script error.
  virtual void script_ended() = 0;
  // Called as each line of the script starts, with its number, its command
  // and whether it is an operator action (the program has control while it
  // runs).
  virtual void line_started(std::size_t, const std::string&, bool) {}

  // Operator actions; each returns when the program waits again or has
  // ended (then `exit N` is printed). A control id that the registration
  // window lacks is a script error.
  virtual void click(int id) = 0;
  virtual void type(int id, const std::string& text) = 0;
  virtual void paste(int id, const std::string& text) = 0;
  virtual void focus(int id) = 0;
  virtual void key(const Key& key) = 0;
  virtual void menu(int command) = 0;
  virtual void close() = 0;
  virtual void drop(const std::vector<std::string>& names) = 0;
  virtual void move(int x, int y) = 0;

  // Looking.
  virtual ControlView control(int id) = 0;
  virtual std::optional<WindowView> window() = 0;
  virtual std::optional<FrameView> frame() = 0;
  virtual std::vector<DrawnText> paint() = 0;
  virtual FileContents read_file(const std::string& path) = 0;
  // Everything below `path` at any depth, sorted by path without regard to
  // case; nothing when `path` is not a directory.
  virtual std::vector<Entry> list(const std::string& path) = 0;
};

}  // namespace scenario
