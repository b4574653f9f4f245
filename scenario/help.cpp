/*
 * Builds the help text for the two players of scenario scripts. text_for picks one of two fixed
 * sets of texts, and print_help writes them around the sections that both players share. The
 * command section comes from the command table, filtered by when each command may stand and
 * wrapped to a fixed width. The control section comes from a fixed table of control ids, which
 * control_ids also hands to callers.
 */
#include "scenario/help.h"

#include <string>

#include "scenario/commands.h"

namespace scenario {
namespace {

// The parts of the help that differ between the players; print_help places the shared sections
// between them.
struct PlayerText {
  std::string_view usage;
  std::string_view about;
  std::string_view options;
  std::string_view exit_statuses;
};

// Both texts are function-local statics, built on the first call and returned by reference, so the
// string views stay valid for the whole run; any player other than simulator gets the driver's
// text.
const PlayerText& text_for(Player player) {
  static const PlayerText simulator{
      "usage: velkorin-sim [--drive DIR] [--expect FILE] SCRIPT\n",
      "Plays a scenario script against VELKORIN on a simulated desktop, with a directory\n"
      "standing for drive C, and prints what the operator would see: one line an event\n"
      "(ready, exit N, box ..., control ..., file ...).\n",
      "  --drive DIR    the directory that stands for drive C; by default a new empty\n"
      "                 one, removed at the end\n"
      "  --expect FILE  compare the transcript with FILE and print a diff if they differ\n"
      "  --help         print this summary\n",
      "  0  the script ran to its end, whatever the program did\n"
      "  1  a script error (the transcript ends with \"error: line N: ...\"), a transcript\n"
      "     that differs from --expect, or a step that hung for 60 seconds\n"
      "  2  wrong arguments, or a file that cannot be read\n"};
  static const PlayerText driver{
      "usage: scripts/drive [--expect FILE] SCRIPT\n",
      "Plays a scenario script against the real VELKORIN.exe under Wine, through\n"
      "build/win/velkorin-drive.exe (which takes SCRIPT, or - for standard input), and\n"
      "prints what the operator would see: one line an event (ready, exit N, box ...,\n"
      "control ..., file ...). Drive C is that of the Wine prefix $VELKORIN_WINEPREFIX\n"
      "(build/drive-prefix by default), emptied of all but Wine's own entries first.\n",
      "  --expect FILE  compare the transcript with FILE and print a diff if they differ\n"
      "  --help         print this summary\n",
      "  0  the script ran to its end, whatever the program did\n"
      "  1  a script error (the transcript ends with \"error: line N: ...\"), or a\n"
      "     transcript that differs from --expect\n"
      "  2  wrong arguments, or a file that cannot be read\n"
      "  77 the script uses fail, which the real program cannot carry out; it prints\n"
      "     \"skipped: line N: REASON\" and nothing else\n"};
  return player == Player::simulator ? simulator : driver;
}

// Each row is one id or an inclusive run from first to last, with the control's own label (empty
// where it has none) and a description; print_control_ids prints the rows in this order.
constexpr ControlIds control_id_table[] = {
    {102, 102, u8"登録", "the register button"},
    {103, 103, u8"閉じる", "the close button"},
    {104, 104, u8"午前", "the morning check box"},
    {105, 105, u8"午後", "the afternoon check box"},
    {106, 108, u8"", "the three day check boxes, in the order of the schedule"},
    {109, 120, u8"", "the twelve name check boxes, one a name of TOP.txt"},
    {211, 220, u8"", "the keypad's keys 1, 2, ... 9, then 0"},
    {230, 230, u8"クリア", "the clear button, which empties the number field"},
    {501, 501, u8"", "the number field"},
    {502, 502, u8"", "the exit-code field"},
    {503, 503, u8"", "the text field"},
    {606, 617, u8"", "the twelve name labels, the names of TOP.txt"},
};

// The commands that may stand at a time, their usages joined and wrapped.
void print_commands(std::ostream& out, const char* heading, When when) {
  // Lines are packed to at most 78 columns, counting the four-space indent; a single usage longer
  // than that still goes on a line of its own and is not split.
  constexpr std::size_t width = 78;
  constexpr std::string_view indent = "    ";
  out << "  " << heading << '\n';
  std::string line(indent);
  for (const Command& command : all_commands()) {
    if (command.when != when)
      continue;
    const std::string_view usage_text = command.usage;
    // Wraps only when the line already holds a usage: a 70-character line plus ", " plus a
    // 10-character usage would come to 82, which is over 78, so the line is printed and the usage
    // starts a new one.
    if (line.size() > indent.size() && line.size() + 2 + usage_text.size() > width) {
      out << line << '\n';
      line = indent;
    }
    // The separator goes only between usages, never straight after the indent.
    if (line.size() > indent.size())
      line += ", ";
    line += usage_text;
  }
  // The last, partly filled line is always printed; when no command matches `when`, that line is
  // just the bare indent.
  out << line << '\n';
}

void print_control_ids(std::ostream& out) {
  // Ids are padded to a fixed column: "  106-108" is 9 characters and resize makes it 11, so every
  // label or description starts in the same column.
  constexpr std::size_t id_column = 9;
  for (const ControlIds& ids : control_ids()) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) of a
    // literal + a string.
    std::string line = "  ";
    line += std::to_string(ids.first);
    if (ids.last != ids.first) {
      line += '-';
      line += std::to_string(ids.last);
    }
    line.resize(2 + id_column, ' ');
    if (!ids.label.empty()) {
      // The label holds UTF-8 as char8_t; its bytes are copied unchanged into the char string.
      line.append(reinterpret_cast<const char*>(ids.label.data()), ids.label.size());
      line += ": ";
    }
    line += ids.what;
    out << line << '\n';
  }
}

}  // namespace

std::string_view usage(Player player) {
  return text_for(player).usage;
}

std::span<const ControlIds> control_ids() {
  return control_id_table;
}

// The sections come in this order: usage, description, options, the three command groups by when
// they may stand, the fail operations, the control ids, then the exit statuses.
void print_help(std::ostream& out, Player player) {
  const PlayerText& text = text_for(player);
  out << text.usage << '\n'
      << text.about << '\n'
      << text.options
      << "\n"
         "Commands, one a line; blank lines and lines starting with # are skipped; a word\n"
         "with blanks is quoted (\"...\", escapes \\\\ \\\" \\n \\r \\t \\xNN):\n";
  print_commands(out, "while the program is not running:", When::stopped);
  print_commands(out, "while it runs:", When::running);
  print_commands(out, "at any time:", When::any);
  out << "  fail makes the Nth file operation of kind OP (open, write, flush, rename, replace,\n"
         "  remove, mkdir, rmdir) fail; crash ends the program there as a power cut would.\n"
         "  It fails the simulated desktop too: OP create (a window), menu, font, brush, dialog\n"
         "  or resource; throw raises an exception there, memory runs out of memory. OP window\n"
         "  (the program shows, hides or focuses a window, or reads or sets its text) takes\n"
         "  only throw and memory.\n"
         "\n"
         "Control ids (ID of click, type, paste, focus and show), with the control's text:\n";
  print_control_ids(out);
  out << "\n"
         "Exit status:\n"
      << text.exit_statuses
      << "\n"
         "The scenario format is described in docs/scenarios.md.\n";
}

}  // namespace scenario
