// The script commands, over a target. Besides those of the scenario contract
// there is one for tests of failures, on a target that can inject them:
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
//
// The simulator's desktop takes the same command for the creations of the
// windowing layer: OP `create` (a window or control), `menu` (the frame's
// menu), `font` (a font for a paint), `brush` (a background brush for an
// erasing paint), `dialog` (a dialog) or `resource` (the accelerator table
// or a dialog resource looked up). Any of missing, denied, exists and other
// makes it fail; `throw` raises an exception there and `memory` runs out of
// memory there (std::bad_alloc), except for a brush, which the desktop makes
// during its own paint. `crash` is for file operations only.
#include "scenario/commands.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <stdexcept>

#include "scenario/runner.h"
#include "scenario/transcript_text.h"

namespace scenario {
namespace {

using Arguments = std::vector<std::string>;

int number(Runner& runner, const std::string& word, int low = INT_MIN, int high = INT_MAX) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < low || value > high) {
    runner.script_error("not a fitting number: " + word);
  }
  return value;
}

// Runs a step of the target, turning its complaint into a script error.
template <class Step>
void target_step(Runner& runner, Step&& step) {
  try {
    step(runner.target());
  } catch (const std::runtime_error& error) {
    runner.script_error(error.what());
  }
}

// Set-up.

void screen(Runner& runner, const Arguments& args) {
  const int width = number(runner, args[0], 1);
  const int height = number(runner, args[1], 1);
  runner.target().set_screen(width, height);
}

Date date(Runner& runner, const std::string& word) {
  if (word.size() != 10 || word[4] != '-' || word[7] != '-') {
    runner.script_error("not a date YYYY-MM-DD: " + word);
  }
  return Date{number(runner, word.substr(0, 4), 1, 9999), number(runner, word.substr(5, 2), 1, 12),
              number(runner, word.substr(8, 2), 1, 31)};
}

std::string date_text(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

void today(Runner& runner, const Arguments& args) {
  runner.target().set_today(date(runner, args[0]));
}

bool in_calendar(const Date& date) {
  constexpr int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
  return date.day <= days[date.month - 1] && (date.month != 2 || date.day <= 28 || leap);
}

void touch(Runner& runner, const Arguments& args) {
  const Date when = date(runner, args[1]);
  if (!in_calendar(when))
    runner.script_error("no such date: " + args[1]);
  target_step(runner, [&](Target& target) { target.set_last_write(args[0], when); });
}

void cwd(Runner& runner, const Arguments& args) {
  target_step(runner, [&](Target& target) { target.set_working_directory(args[0]); });
}

void make_directories(Runner& runner, const Arguments& args) {
  target_step(runner, [&](Target& target) { target.make_directories(args[0]); });
}

void write(Runner& runner, const Arguments& args) {
  target_step(runner, [&](Target& target) { target.write_file(args[0], args[1]); });
}

void delete_file(Runner& runner, const Arguments& args) {
  target_step(runner, [&](Target& target) { target.delete_file(args[0]); });
}

void remove_tree(Runner& runner, const Arguments& args) {
  target_step(runner, [&](Target& target) { target.remove_tree(args[0]); });
}

struct AttributeLetter {
  char letter;
  unsigned bit;
};

constexpr AttributeLetter attribute_letters[] = {
    {'r', attr_read_only},
    {'h', attr_hidden},
    {'s', attr_system},
    {'a', attr_archive},
};

void attrib(Runner& runner, const Arguments& args) {
  unsigned set = 0;
  unsigned clear = 0;
  for (std::size_t i = 1; i < args.size(); ++i) {
    char sign = 0;
    for (char c : args[i]) {
      if (c == '+' || c == '-') {
        sign = c;
        continue;
      }
      const AttributeLetter* found = nullptr;
      for (const AttributeLetter& entry : attribute_letters) {
        if (entry.letter == c || entry.letter == c - 'A' + 'a')
          found = &entry;
      }
      if (found == nullptr || sign == 0)
        runner.script_error("not attribute flags: " + args[i]);
      // The last word for a bit wins.
      if (sign == '+') {
        set |= found->bit;
        clear &= ~found->bit;
      } else {
        clear |= found->bit;
        set &= ~found->bit;
      }
    }
  }
  target_step(runner, [&](Target& target) { target.change_attributes(args[0], set, clear); });
}

// Anywhere.

void fail(Runner& runner, const Arguments& args) {
  const int countdown = number(runner, args[1], 1);
  const std::string reason = args.size() > 2 ? args[2] : "denied";
  std::string origin = "fail";
  for (const std::string& word : args)
    origin += " " + word;
  origin += " (line " + std::to_string(runner.line_number()) + ")";
  target_step(runner,
              [&](Target& target) { target.add_fault(args[0], countdown, reason, origin); });
}

void answer(Runner& runner, const Arguments& args) {
  if (args[0] == "yes") {
    runner.queue_answer(Answer::yes);
  } else if (args[0] == "no") {
    runner.queue_answer(Answer::no);
  } else {
    runner.script_error("answer yes or answer no");
  }
}

void start(Runner& runner, const Arguments&) {
  runner.target().start();
}
void stop(Runner& runner, const Arguments&) {
  runner.target().stop();
}

// Operator actions.

void click(Runner& runner, const Arguments& args) {
  runner.target().click(number(runner, args[0]));
}

void type(Runner& runner, const Arguments& args) {
  runner.target().type(number(runner, args[0]), args[1]);
}

void paste(Runner& runner, const Arguments& args) {
  runner.target().paste(number(runner, args[0]), args[1]);
}

void focus(Runner& runner, const Arguments& args) {
  runner.target().focus(number(runner, args[0]));
}

void key(Runner& runner, const Arguments& args) {
  const auto parsed = parse_key(args[0]);
  if (!parsed)
    runner.script_error("no such key: " + args[0]);
  runner.target().key(*parsed);
}

void menu(Runner& runner, const Arguments& args) {
  runner.target().menu(number(runner, args[0]));
}
void close(Runner& runner, const Arguments&) {
  runner.target().close();
}
void drop(Runner& runner, const Arguments& args) {
  runner.target().drop(args);
}

void move(Runner& runner, const Arguments& args) {
  const int x = number(runner, args[0]);
  const int y = number(runner, args[1]);
  runner.target().move(x, y);
}

// Looking.

void show(Runner& runner, const Arguments& args) {
  Target& target = runner.target();
  if (args[0] == "window") {
    const auto window = target.window();
    runner.print(window_line(window ? &*window : nullptr));
  } else if (args[0] == "frame") {
    const auto frame = target.frame();
    runner.print(frame_line(frame ? &*frame : nullptr));
  } else if (args[0] == "paint") {
    for (const std::string& line : paint_lines(target.paint()))
      runner.print(line);
  } else {
    runner.print(control_line(target.control(number(runner, args[0]))));
  }
}

void cat(Runner& runner, const Arguments& args) {
  FileContents contents;
  target_step(runner, [&](Target& target) { contents = target.read_file(args[0]); });
  if (contents.directory)
    runner.script_error("a directory: " + contents.display);
  runner.print("file " + plain(contents.display) + " " +
               (contents.bytes ? quoted(*contents.bytes) : "missing"));
}

void written(Runner& runner, const Arguments& args) {
  LastWrite last;
  target_step(runner, [&](Target& target) { last = target.last_write(args[0]); });
  if (last.directory)
    runner.script_error("a directory: " + last.display);
  runner.print("written " + plain(last.display) + " " +
               (last.date ? date_text(*last.date) : "missing"));
}

void ls(Runner& runner, const Arguments& args) {
  std::vector<Entry> entries;
  target_step(runner, [&](Target& target) { entries = target.list(args[0]); });
  for (const Entry& entry : entries)
    runner.print(entry_line(entry));
}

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
    {"touch",   When::stopped, false, 2, 2,    "touch PATH YYYY-MM-DD",           touch},
    {"fail",    When::any,     false, 2, 3,    "fail OP N [missing|denied|exists|other|crash|throw|memory]", fail},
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
    {"written", When::any,     false, 1, 1,    "written PATH",                    written},
};
// clang-format on

}  // namespace

const Command* find_command(std::string_view name) {
  for (const Command& command : commands) {
    if (command.name == name)
      return &command;
  }
  return nullptr;
}

std::span<const Command> all_commands() {
  return commands;
}

}  // namespace scenario
