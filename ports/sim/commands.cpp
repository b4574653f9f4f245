// The script commands. Besides those of the scenario contract there is one
// for tests of failures:
//
//   fail OP N [missing|denied|exists|other|crash|throw]
//
// makes the Nth operation of kind OP from now (open, write, flush, rename,
// replace, remove, mkdir or rmdir) fail with the given reason, `denied` when
// none is given. It may stand anywhere and prints nothing. For example
// `fail open 3` fails the third file opened after it, and `fail mkdir 1
// missing` the next directory made, as if a folder of its path were missing.
// `crash` ends the program there, as a power cut would; `throw` raises an
// exception in the program. A fault not reached by the end of its run is a
// script error.
#include "ports/sim/commands.h"

#include <charconv>
#include <climits>
#include <stdexcept>

#include "ports/sim/environment.h"
#include "ports/sim/keys.h"
#include "ports/sim/operator_actions.h"
#include "ports/sim/runner.h"
#include "ports/sim/transcript_text.h"
#include "ports/sim/views.h"
#include "ui/styles.h"

namespace sim {
namespace {

using Arguments = std::vector<std::string>;

// Parses the whole word as a decimal int within [low, high]; anything else is a script error.
// from_chars takes a leading minus but no plus or spaces, so "-3" parses while "+3" and "3 " do
// not. "12x" stops before the x and fails the end check.
int number(Runner& runner, const std::string& word, int low = INT_MIN, int high = INT_MAX) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < low || value > high) {
    runner.script_error("not a fitting number: " + word);
  }
  return value;
}

// Runs a set-up step of the drive, turning its complaint into a script error.
template <class Step>
void drive_step(Runner& runner, Step&& step) {
  // Any std::exception the drive throws becomes a script error carrying its message.
  try {
    step(runner.drive());
  } catch (const std::exception& error) {
    runner.script_error(error.what());
  }
}

// A new Operator is built for each action from the runner's desktop and loop.
Operator operator_of(Runner& runner) {
  return Operator(runner.desktop(), runner.loop());
}

// Turns a script's control ID into the window handle. Any int is accepted as an ID, and one the
// desktop does not know is a script error.
desktop::Handle control_handle(Runner& runner, const std::string& word) {
  const Window* control = runner.desktop().control(number(runner, word));
  if (control == nullptr)
    runner.script_error("no control " + word);
  return control->handle;
}

// Set-up.

void screen(Runner& runner, const Arguments& args) {
  // Width and height must each be at least 1.
  runner.set_screen({number(runner, args[0], 1), number(runner, args[1], 1)});
}

void today(Runner& runner, const Arguments& args) {
  const std::string& word = args[0];
  // Only the shape is checked here: ten characters, with dashes at positions 4 and 7. A one-digit
  // month or day therefore fails before any number is read.
  if (word.size() != 10 || word[4] != '-' || word[7] != '-') {
    runner.script_error("not a date YYYY-MM-DD: " + word);
  }
  // The parts are then ranged on their own: year 1 to 9999, month 1 to 12, day 1 to 31. The result
  // is stored in the shared environment's today field.
  environment().today =
      sys::Date{number(runner, word.substr(0, 4), 1, 9999),
                number(runner, word.substr(5, 2), 1, 12), number(runner, word.substr(8, 2), 1, 31)};
}

// These set-up steps pass the path straight to the drive; its refusals arrive as exceptions, which
// drive_step turns into script errors.
void cwd(Runner& runner, const Arguments& args) {
  drive_step(runner, [&](Drive& drive) { drive.set_working_directory(args[0]); });
}

void make_directories(Runner& runner, const Arguments& args) {
  drive_step(runner, [&](Drive& drive) { drive.make_directories(args[0]); });
}

void write(Runner& runner, const Arguments& args) {
  drive_step(runner, [&](Drive& drive) { drive.write_file(args[0], args[1]); });
}

void delete_file(Runner& runner, const Arguments& args) {
  drive_step(runner, [&](Drive& drive) { drive.delete_file(args[0]); });
}

void remove_tree(Runner& runner, const Arguments& args) {
  drive_step(runner, [&](Drive& drive) { drive.remove_tree(args[0]); });
}

struct AttributeLetter {
  char letter;
  unsigned bit;
};

// The letters attrib understands and the attribute bit each one stands for.
constexpr AttributeLetter attribute_letters[] = {
    {'r', sys::attr_read_only},
    {'h', sys::attr_hidden},
    {'s', sys::attr_system},
    {'a', sys::attr_archive},
};

// Each word after the path is a run of signs and letters, and a sign applies to the letters after
// it within the same word. "+rh" sets read-only and hidden, "+r-a" sets read-only and clears
// archive, and "r" alone is an error because no sign came before it. The bits start from the
// current attributes and are written once at the end.
void attrib(Runner& runner, const Arguments& args) {
  const Location at = runner.drive().locate(args[0]);
  // A refused path is reported before a missing one, and the drive root cannot take attributes.
  if (!at.refused.empty())
    runner.script_error(at.refused + ": " + at.display);
  if (!at.exists || at.root)
    runner.script_error("no such file or directory: " + at.display);
  unsigned bits = runner.drive().attributes(at);
  for (std::size_t i = 1; i < args.size(); ++i) {
    // The sign starts unset for each word, so a sign never carries over to the next word; a word
    // of signs only changes nothing.
    char sign = 0;
    for (char c : args[i]) {
      if (c == '+' || c == '-') {
        sign = c;
        continue;
      }
      const AttributeLetter* found = nullptr;
      for (const AttributeLetter& entry : attribute_letters) {
        // Matches the lower-case letter or its upper-case form: 'R' - 'A' + 'a' is 'r'.
        if (entry.letter == c || entry.letter == c - 'A' + 'a')
          found = &entry;
      }
      // An unknown letter, or a letter before any sign in its word, is a script error naming the
      // whole word.
      if (found == nullptr || sign == 0)
        runner.script_error("not attribute flags: " + args[i]);
      // Starting from read-only and archive, the words "-a" then "+h" leave read-only and hidden.
      bits = sign == '+' ? bits | found->bit : bits & ~found->bit;
    }
  }
  runner.drive().set_attributes(at, bits);
}

// Anywhere.

struct OperationName {
  std::string_view name;
  DriveOp op;
};

// The OP words of fail, matched exactly and in lower case, and the drive operation each one
// counts.
constexpr OperationName operation_names[] = {
    {"open", DriveOp::open},     {"write", DriveOp::write},     {"flush", DriveOp::flush},
    {"rename", DriveOp::rename}, {"replace", DriveOp::replace}, {"remove", DriveOp::remove},
    {"mkdir", DriveOp::mkdir},   {"rmdir", DriveOp::rmdir},
};

struct FailureName {
  std::string_view name;
  sys::Failure failure;
  FaultEffect effect;
};

// The reason words of fail: the first four report that failure from the operation, while crash and
// throw both carry sys::Failure::other with a different effect.
constexpr FailureName failure_names[] = {
    {"missing", sys::Failure::not_found, FaultEffect::fail},
    {"denied", sys::Failure::denied, FaultEffect::fail},
    {"exists", sys::Failure::exists, FaultEffect::fail},
    {"other", sys::Failure::other, FaultEffect::fail},
    {"crash", sys::Failure::other, FaultEffect::crash},
    {"throw", sys::Failure::other, FaultEffect::raise},
};

void fail(Runner& runner, const Arguments& args) {
  Fault fault;
  const OperationName* operation = nullptr;
  for (const OperationName& entry : operation_names) {
    if (entry.name == args[0])
      operation = &entry;
  }
  if (operation == nullptr)
    runner.script_error("no such operation: " + args[0]);
  fault.op = operation->op;
  // An N below 1 is a script error.
  fault.countdown = number(runner, args[1], 1);
  // With no third word, the failure and effect stay at Fault's defaults.
  if (args.size() > 2) {
    const FailureName* failure = nullptr;
    for (const FailureName& entry : failure_names) {
      if (entry.name == args[2])
        failure = &entry;
    }
    if (failure == nullptr)
      runner.script_error("no such failure: " + args[2]);
    fault.failure = failure->failure;
    fault.effect = failure->effect;
  }
  fault.origin = "fail";
  for (const std::string& word : args)
    fault.origin += " " + word;
  fault.origin += " (line " + std::to_string(runner.line_number()) + ")";
  runner.drive().add_fault(fault);
}

// Queues the answer for a box the program opens later; any word other than yes or no is a script
// error.
void answer(Runner& runner, const Arguments& args) {
  if (args[0] == "yes") {
    runner.queue_answer(ui::id_yes);
  } else if (args[0] == "no") {
    runner.queue_answer(ui::id_no);
  } else {
    runner.script_error("answer yes or answer no");
  }
}

// The table lets start run only while the program is stopped and stop only while it is running.
void start(Runner& runner, const Arguments&) {
  runner.start();
}
void stop(Runner& runner, const Arguments&) {
  runner.stop();
}

// Operator actions.

void click(Runner& runner, const Arguments& args) {
  // An unknown ID is reported by control_handle before click is called.
  operator_of(runner).click(control_handle(runner, args[0]));
}

void type(Runner& runner, const Arguments& args) {
  operator_of(runner).type(control_handle(runner, args[0]), args[1]);
}

void paste(Runner& runner, const Arguments& args) {
  operator_of(runner).paste(control_handle(runner, args[0]), args[1]);
}

void focus(Runner& runner, const Arguments& args) {
  operator_of(runner).focus(control_handle(runner, args[0]));
}

void key(Runner& runner, const Arguments& args) {
  const auto parsed = parse_key(args[0]);
  if (!parsed)
    runner.script_error("no such key: " + args[0]);
  operator_of(runner).key(*parsed);
}

void menu(Runner& runner, const Arguments& args) {
  operator_of(runner).menu(number(runner, args[0]));
}
void close(Runner& runner, const Arguments&) {
  operator_of(runner).close();
}
void drop(Runner& runner, const Arguments& args) {
  // Every argument is a name to drop; the table requires at least one.
  operator_of(runner).drop(args);
}

void move(Runner& runner, const Arguments& args) {
  // The coordinates may be any ints, negative ones included.
  operator_of(runner).move({number(runner, args[0]), number(runner, args[1])});
}

// Looking.

void show(Runner& runner, const Arguments& args) {
  Desktop& desktop = runner.desktop();
  // The words window, frame and paint are tested before a control ID, so they always mean those
  // views; paint prints each line paint_lines gives.
  if (args[0] == "window") {
    runner.print(window_line(desktop));
  } else if (args[0] == "frame") {
    runner.print(frame_line(desktop));
  } else if (args[0] == "paint") {
    for (const std::string& line : paint_lines(desktop))
      runner.print(line);
  } else {
    runner.print(control_line(desktop, *desktop.find(control_handle(runner, args[0]))));
  }
}

void cat(Runner& runner, const Arguments& args) {
  const Location at = runner.drive().locate(args[0]);
  // A directory is refused up front. A file that yields no bytes is not an error: its line says
  // "missing".
  if (at.directory)
    runner.script_error("a directory: " + at.display);
  std::optional<std::string> bytes;
  drive_step(runner, [&](Drive& drive) { bytes = drive.read_file(args[0]); });
  // The path is printed in the drive's display form, and the bytes are quoted.
  runner.print("file " + plain(at.display) + " " + (bytes ? sim::quoted(*bytes) : "missing"));
}

// Lists only attributes that differ from the usual state: read-only, hidden and system when set,
// archive on a directory when set, and archive on a file when cleared. A file with archive and
// read-only gives " +r", and a directory with none gives an empty string.
std::string attribute_words(const Listed& entry) {
  std::string words;
  const unsigned bits = entry.attributes;
  if ((bits & sys::attr_read_only) != 0)
    words += " +r";
  if ((bits & sys::attr_hidden) != 0)
    words += " +h";
  if ((bits & sys::attr_system) != 0)
    words += " +s";
  if (entry.directory && (bits & sys::attr_archive) != 0)
    words += " +a";
  if (!entry.directory && (bits & sys::attr_archive) == 0)
    words += " -a";
  return words;
}

void ls(Runner& runner, const Arguments& args) {
  std::vector<Listed> entries;
  // Entries print in the order the drive lists them, and directories show no size.
  drive_step(runner, [&](Drive& drive) { entries = drive.list(args[0]); });
  for (const Listed& entry : entries) {
    if (entry.directory) {
      runner.print("dir " + plain(entry.display) + attribute_words(entry));
    } else {
      runner.print("file " + plain(entry.display) + " " + std::to_string(entry.size) +
                   attribute_words(entry));
    }
  }
}

// Stands for no upper limit on a command's argument count in the table below.
constexpr std::size_t many = 1000000;

// clang-format off
const Command commands[] = {
    // name      when           action min max   usage                              handler
    {"screen",  When::stopped, false, 2, 2,    "screen W H",                      screen},
    {"today",   When::stopped, false, 1, 1,    "today YYYY-MM-DD",                today},
    {"cwd",     When::stopped, false, 1, 1,    "cwd PATH",                        cwd},
    {"mkdir",   When::stopped, false, 1, 1,    "mkdir PATH",                      make_directories},
    {"write",   When::stopped, false, 2, 2,    "write PATH TEXT",                 write},
    {"delete",  When::stopped, false, 1, 1,    "delete PATH",                     delete_file},
    {"rmdir",   When::stopped, false, 1, 1,    "rmdir PATH",                      remove_tree},
    {"attrib",  When::stopped, false, 2, many, "attrib PATH FLAGS",               attrib},
    {"fail",    When::any,     false, 2, 3,    "fail OP N [missing|denied|exists|other|crash|throw]", fail},
    {"answer",  When::any,     false, 1, 1,    "answer yes|no",                   answer},
    {"start",   When::stopped, false, 0, 0,    "start",                           start},
    {"stop",    When::running, false, 0, 0,    "stop",                            stop},
    {"click",   When::running, true,  1, 1,    "click ID",                        click},
    {"type",    When::running, true,  2, 2,    "type ID TEXT",                    type},
    {"paste",   When::running, true,  2, 2,    "paste ID TEXT",                   paste},
    {"focus",   When::running, true,  1, 1,    "focus ID",                        focus},
    {"key",     When::running, true,  1, 1,    "key KEY",                         key},
    {"menu",    When::running, true,  1, 1,    "menu ID",                         menu},
    {"close",   When::running, true,  0, 0,    "close",                           close},
    {"drop",    When::running, true,  1, many, "drop NAME...",                    drop},
    {"move",    When::running, true,  2, 2,    "move X Y",                        move},
    {"show",    When::running, false, 1, 1,    "show ID|window|frame|paint",      show},
    {"cat",     When::any,     false, 1, 1,    "cat PATH",                        cat},
    {"ls",      When::any,     false, 1, 1,    "ls PATH",                         ls},
};
// clang-format on

}  // namespace

// Looks the name up by exact, case-sensitive match and returns nullptr for an unknown command.
const Command* find_command(std::string_view name) {
  for (const Command& command : commands) {
    if (command.name == name)
      return &command;
  }
  return nullptr;
}

}  // namespace sim
