// The scenario runner with a small program of its own in place of the real
// one, driven through ui/desktop.h and sys/.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "ports/sim/drive.h"
#include "scenario/runner.h"
#include "scenario/script.h"
#include "sim_target/sim_target.h"
#include "sys/clock.h"
#include "sys/files.h"
#include "sys/process.h"
#include "ui/desktop.h"
#include "ui/styles.h"

namespace {

namespace fs = std::filesystem;

// Buttons of the small program and what they do.
enum Button {
  // The values are the control ids that script lines such as "click 6" and "show 2" name.
  quit_button = 1,
  edit_field = 2,
  ask_button = 3,
  end_button = 4,
  log_button = 6,
  date_button = 8
};

// One object is both the client of every control it creates and the message loop that runs until
// the program ends.
class SmallProgram : public desktop::Client, public desktop::Loop {
 public:
  int run() {
    // The log opens before any window exists, so a failed open shows a box with no owner, which
    // the transcript prints as "box free".
    m_log = sys::File::open("C:\\log", "a+t");
    if (!m_log)
      desktop::message_box(0, "no log", "log", ui::mb_ok);
    // Each button sits at x = id × 10, so button 1 appears at 10 5 with size 10 20 in the
    // transcript.
    m_frame = make(desktop::Kind::frame, 0, 0, {0, 0, 640, 480});
    desktop::set_menu(m_frame, 100);
    m_window = make(desktop::Kind::window, m_frame, 0, {});
    for (int id : {quit_button, ask_button, end_button, log_button, date_button}) {
      make(desktop::Kind::button, m_window, id, {id * 10, 5, 10, 20});
    }
    make(desktop::Kind::edit, m_window, edit_field, {1, 2, 3, 4});
    // The loop's result becomes the program's return value.
    return desktop::run_message_loop(*this);
  }

  void command(int id) override {
    switch (id) {
      case quit_button:
        // Prints "exit 7" in the transcript.
        desktop::quit(7);
        break;
      case ask_button:
        desktop::message_box(m_window, "sure?", "ask", ui::mb_yesno);
        break;
      case end_button:
        // Ends the process with status 5; the transcript shows "exit 5", and the log's buffered
        // "x" reaches the file.
        sys::end_process(5);
      case log_button:
        // Stays buffered until a flush, a close or the end of the process.
        m_log->write("x");
        break;
      case date_button:
        // Shows the day of the month from the date set by a "today" line in the script.
        desktop::message_box(m_window, std::to_string(sys::today().day), "date", ui::mb_ok);
        break;
    }
  }
  void close_requested() override {}
  void moved() override {}
  void files_dropped(const std::vector<std::string>&) override {}
  void paint(desktop::Painter&, bool, desktop::Rect) override {}
  void focus_lost(desktop::Handle) override {}
  bool accepts_char(std::string_view) override { return true; }
  bool preprocess(desktop::Client*, const desktop::Message&) override { return false; }

 private:
  // Every control is visible and reports back to this object.
  desktop::Handle make(desktop::Kind kind, desktop::Handle parent, int id, desktop::Rect rect) {
    desktop::CreateParams params;
    params.kind = kind;
    params.parent = parent;
    params.id = id;
    params.rect = rect;
    params.style = ui::ws_visible;
    params.client = this;
    return desktop::create(params);
  }

  std::optional<sys::File> m_log;
  desktop::Handle m_frame = 0;
  desktop::Handle m_window = 0;
};

// Given to the target as the program's entry point; each start runs it anew with a new
// SmallProgram, so a restarted program shows an empty edit field.
int small_program() {
  SmallProgram program;
  return program.run();
}

// what names and prints the case; status is the value Runner::run must return.
struct RunCase {
  const char* what;
  std::string script;
  std::string transcript;
  int status;
};

// A case is printed, and its test named, by what it shows: "a yes/no box
// without an answer" runs as Cases/SimRunner.PrintsTheTranscript/
// a_yes_no_box_without_an_answer.
void PrintTo(const RunCase& c, std::ostream* out) {
  *out << c.what;
}

// Keeps letters and digits, turns each run of other characters into one '_' and drops any at the
// start or end, since test names allow only these characters; for example "set-up while running"
// becomes set_up_while_running.
std::string case_name(const ::testing::TestParamInfo<RunCase>& info) {
  std::string name;
  for (const char c : std::string(info.param.what)) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0)
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  while (!name.empty() && name.back() == '_')
    name.pop_back();
  return name;
}

class SimRunner : public ::testing::TestWithParam<RunCase> {};

// Every case gets its own drive in a fresh temporary directory.
TEST_P(SimRunner, PrintsTheTranscript) {
  const RunCase& c = GetParam();
  std::string pattern = (fs::temp_directory_path() / "sim-runner-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::ostringstream out;
  int status = 0;
  {
    sim::Drive drive(pattern);
    sim::SimTarget target(drive, small_program);
    scenario::Runner runner(scenario::split_lines(c.script), target, out);
    status = runner.run();
  }
  fs::remove_all(pattern);
  EXPECT_EQ(out.str(), c.transcript) << c.what;
  EXPECT_EQ(status, c.status) << c.what;
}

// In transcripts "ready" follows a start, "exit N" a program's own end, "killed" a stop and
// "crashed" a crash; a script error prints a line naming its script line, stops the script and
// makes the status 1.
const RunCase run_cases[] = {
    {"quit", "start\nclick 1\n", "ready\nexit 7\n", 0},
    {"end of the process flushes", "start\nclick 6\nclick 4\ncat C:\\log\n",
     "ready\nexit 5\nfile C:\\log \"x\"\n", 0},
    {"stop drops what is buffered", "start\nclick 6\nstop\ncat C:\\LOG\n",
     "ready\nkilled\nfile C:\\log \"\"\n", 0},
    {"the end of the script ends the program quietly", "# comment\n\nstart\nclick 6\n", "ready\n",
     0},
    {"each start is fresh", "start\nclick 1\nstart\nshow 2\nclick 1\n",
     "ready\nexit 7\nready\ncontrol 2 edit \"\" visible enabled at 1 2 size 3 4\nexit 7\n", 0},
    {"answers queue up", "answer yes\nanswer no\nstart\nclick 3\nclick 3\n",
     "ready\nbox owned yesno \"sure?\" \"ask\" -> yes\nbox owned yesno \"sure?\" \"ask\" -> no\n",
     0},
    {"a yes/no box without an answer", "start\nclick 3\nclick 1\n",
     "ready\nerror: line 2: a box with Yes and No buttons, and no answer queued\n", 1},
    {"typing", "start\ntype 2 \"a b\"\nshow 2\n",
     "ready\ncontrol 2 edit \"a b\" visible enabled focus at 1 2 size 3 4\n", 0},
    {"today", "today 2026-12-05\nstart\nclick 8\n", "ready\nbox owned \"5\" \"date\" -> ok\n", 0},
    {"faults", "fail open 1\nstart\nstop\n", "box free \"no log\" \"log\" -> ok\nready\nkilled\n",
     0},
    {"set-up while running", "start\nmkdir C:\\x\n",
     "ready\nerror: line 2: mkdir while the program runs\n", 1},
    {"action while stopped", "click 1\n", "error: line 1: click while the program is not running\n",
     1},
    {"unknown command", "start\nclick 1\nfrobnicate\n",
     "ready\nexit 7\nerror: line 3: unknown command frobnicate\n", 1},
    {"unknown control", "start\nshow 99\n", "ready\nerror: line 2: no control 99\n", 1},
    {"bad quoting", "write C:\\a \"open\n",
     "error: line 1: a quoted word without its closing quote\n", 1},
    {"wrong word count", "write C:\\a\n", "error: line 1: write: write PATH TEXT\n", 1},
    {"bad key", "start\nkey Hyper+Q\n", "ready\nerror: line 2: no such key: Hyper+Q\n", 1},
    {"files and attributes",
     "write C:\\K\\a.txt \"x\\ty\"\nmkdir c:\\k\\D\nattrib C:\\k\\A.TXT +rh -a\nattrib c:\\k\\d "
     "+a\n"
     "ls C:\\\ncat c:\\k\\A.TXT\ncat C:\\k\\none\ndelete C:\\K\\a.txt\nrmdir C:\\K\\D\nls c:\\k\n",
     "dir C:\\K\nfile C:\\K\\a.txt 3 +r +h -a\ndir C:\\K\\D +a\nfile C:\\K\\a.txt \"x\\ty\"\n"
     "file C:\\K\\none missing\n",
     0},
    {"a working directory", "cwd C:\\K\nwrite a.txt x\nls \\\n", "dir C:\\K\nfile C:\\K\\a.txt 1\n",
     0},
    // Faults that end the program, and faults that are never reached.
    {"a crash loses what was not flushed", "fail write 1 crash\nstart\nclick 6\ncat C:\\log\n",
     "ready\ncrashed\nfile C:\\log \"\"\n", 0},
    {"a crash comes before the operation", "fail open 1 crash\nstart\nls C:\\\n", "crashed\n", 0},
    {"an exception the program does not catch", "fail write 1 throw\nstart\nclick 6\n",
     "ready\nerror: line 3: the program failed: an exception injected into a file operation\n", 1},
    {"a fault not reached by an exit", "fail rename 1\nstart\nclick 1\nls C:\\\n",
     "ready\nexit 7\nerror: line 3: the program ended with a fault not reached: fail rename 1 "
     "(line 1)\n",
     1},
    {"a fault not reached by a stop", "start\nfail write 2\nclick 6\nstop\n",
     "ready\nkilled\nerror: line 4: the program ended with a fault not reached: fail write 2 "
     "(line 2)\n",
     1},
    {"a fault not reached by the end of the script", "start\nfail write 1 other\n",
     "ready\nerror: line 2: the script ended with a fault not reached: fail write 1 other (line "
     "2)\n",
     1},
    {"a fault for a start that never comes", "fail open 1\ncat C:\\log\n",
     "file C:\\log missing\nerror: line 2: the script ended with a fault not reached: fail open 1 "
     "(line 1)\n",
     1},
    // Faults of the desktop: counted and checked as those of the drive.
    {"a desktop fault not reached by an exit", "fail dialog 1\nstart\nclick 1\n",
     "ready\nexit 7\nerror: line 3: the program ended with a fault not reached: fail dialog 1 "
     "(line 1)\n",
     1},
    {"a desktop fault that fails", "fail create 4\nstart\nshow 1\nshow 3\n",
     "ready\ncontrol 1 button \"\" visible enabled at 10 5 size 10 20\nerror: line 4: no control "
     "3\n",
     1},
    {"a brush cannot raise", "fail brush 1 throw\n",
     "error: line 1: no such failure of brush: throw\n", 1},
    {"a crash is for file operations", "fail create 1 crash\n",
     "error: line 1: no such failure of create: crash\n", 1},
};

// In "a desktop fault that fails", the fourth create is button 3's, after the frame, the window
// and button 1, so only control 3 is missing.
INSTANTIATE_TEST_SUITE_P(Cases, SimRunner, ::testing::ValuesIn(run_cases), case_name);

// Set-up steps on paths that Windows refuses are script errors that say why.
const RunCase refused_path_cases[] = {
    {"mkdir", "mkdir \"C:\\\\a*b\"\n", "error: line 1: the character * in a name: C:\\a*b\n", 1},
    {"write", "write \"C:\\\\g\\x00h\" w\n", "error: line 1: a NUL byte in a name: C:\\g\\x00h\n",
     1},
    {"delete", "delete \"C:\\\\a?b\"\n", "error: line 1: the character ? in a name: C:\\a?b\n", 1},
    {"rmdir", "rmdir \"C:\\\\a\\tb\"\n",
     "error: line 1: a control character in a name: C:\\a\\x09b\n", 1},
    {"attrib", "attrib \"C:\\\\a<b\" +h\n", "error: line 1: the character < in a name: C:\\a<b\n",
     1},
    {"cat", "cat \"C:\\\\a>b\"\n", "error: line 1: the character > in a name: C:\\a>b\n", 1},
    {"ls", "ls \"C:\\\\a|b\"\n", "error: line 1: the character | in a name: C:\\a|b\n", 1},
    {"cwd", "cwd \"C:\\\\a\\\"b\"\n", "error: line 1: the character \" in a name: C:\\a\"b\n", 1},
    {"a name too long", "mkdir C:\\" + std::string(256, 'n') + "\n",
     "error: line 1: a name longer than 255 characters: C:\\" + std::string(256, 'n') + "\n", 1},
    {"a path too long", "write C:\\" + std::string(200, 'd') + "\\" + std::string(60, 'f') + " x\n",
     "error: line 1: a path of 264 characters; Windows takes at most 259: C:\\" +
         std::string(200, 'd') + "\\" + std::string(60, 'f') + "\n",
     1},
    {"a directory too long for an 8.3 name below it", "mkdir C:\\" + std::string(245, 'd') + "\n",
     "error: line 1: a path of 248 characters; Windows takes at most 247 for a directory: C:\\" +
         std::string(245, 'd') + "\n",
     1},
};

// The refused paths share the same test body and naming; each error message ends with the path,
// with a NUL or a tab shown as \x00 or \x09.
INSTANTIATE_TEST_SUITE_P(RefusedPaths, SimRunner, ::testing::ValuesIn(refused_path_cases),
                         case_name);

}  // namespace
