/*
 * Plays the scenario Target on the simulated desktop. Set-up and looking go to the Drive through
 * drive_step, so its complaints arrive as std::runtime_error. Fault lines become drive or desktop
 * faults. start runs the program in-process on a new Desktop. The program calls back into
 * wait_for_operator, which lets the session carry out script lines, so operator actions run
 * through a fresh Operator while the program waits. stop and script errors throw ProcessEnd
 * through the program; start catches it, tears the run down and checks that every fault was
 * reached.
 */
#include "sim_target/sim_target.h"

#include <exception>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "scenario/faults.h"
#include "sim_target/operator_actions.h"
#include "sim_target/views.h"
#include "sim_target/watchdog.h"
#include "sys/process.h"
#include "ui/styles.h"

namespace sim {
namespace {

using sys::ProcessEnd;

// Runs a step of the drive; whatever it complains of reaches the script as
// a runtime error.
template <class Step>
auto drive_step(Step&& step) {
  // A runtime_error passes on unchanged, and any other std::exception is rethrown as one with the
  // same message. Exceptions not derived from std::exception pass through untouched.
  try {
    return step();
  } catch (const std::runtime_error&) {
    throw;
  } catch (const std::exception& error) {
    throw std::runtime_error(error.what());
  }
}

// The simulator's operation for each of the script's, in the order of
// scenario::FaultOp.
constexpr DriveOp drive_ops[] = {DriveOp::open,    DriveOp::write,  DriveOp::flush, DriveOp::rename,
                                 DriveOp::replace, DriveOp::remove, DriveOp::mkdir, DriveOp::rmdir};
// In scenario::FaultOp the desktop operations follow the drive ones. add_fault therefore subtracts
// the size of drive_ops from the index to look up this table.
constexpr DesktopOp desktop_ops[] = {DesktopOp::create, DesktopOp::menu,   DesktopOp::font,
                                     DesktopOp::brush,  DesktopOp::dialog, DesktopOp::resource,
                                     DesktopOp::window};

// The reasons of a file operation's fault mean nothing to the desktop: any
// of them makes its operation fail.
DesktopFaultEffect desktop_effect(scenario::FaultReason reason) {
  switch (reason) {
    case scenario::FaultReason::raise:
      return DesktopFaultEffect::raise;
    case scenario::FaultReason::memory:
      return DesktopFaultEffect::out_of_memory;
    default:
      return DesktopFaultEffect::fail;
  }
}

struct FileReason {
  scenario::FaultReason reason;
  sys::Failure failure;
  FaultEffect effect;
};

// Pairs each script reason with the failure the drive reports and the way it fails. crash and
// raise both report Failure::other and differ only in effect.
constexpr FileReason file_reasons[] = {
    {scenario::FaultReason::missing, sys::Failure::not_found, FaultEffect::fail},
    {scenario::FaultReason::denied, sys::Failure::denied, FaultEffect::fail},
    {scenario::FaultReason::exists, sys::Failure::exists, FaultEffect::fail},
    {scenario::FaultReason::other, sys::Failure::other, FaultEffect::fail},
    {scenario::FaultReason::crash, sys::Failure::other, FaultEffect::crash},
    {scenario::FaultReason::raise, sys::Failure::other, FaultEffect::raise},
};

}  // namespace

SimTarget::SimTarget(Drive& drive, std::function<int()> program)
    : m_drive(drive), m_use_drive(drive), m_program(std::move(program)) {
  // Clears a date left in environment() and points its desktop faults at this target's list. The
  // destructor undoes both, so the pointer does not outlive the target.
  environment().today.reset();
  environment().desktop_faults = &m_desktop_faults;
}

SimTarget::~SimTarget() {
  environment().today.reset();
  environment().desktop_faults = nullptr;
}

// Set-up.

void SimTarget::set_today(const scenario::Date& date) {
  environment().today = sys::Date{date.year, date.month, date.day};
}

void SimTarget::set_working_directory(const std::string& path) {
  drive_step([&] { m_drive.set_working_directory(path); });
}

void SimTarget::make_directories(const std::string& path) {
  drive_step([&] { m_drive.make_directories(path); });
}

void SimTarget::write_file(const std::string& path, const std::string& bytes) {
  drive_step([&] { m_drive.write_file(path, bytes); });
}

void SimTarget::delete_file(const std::string& path) {
  drive_step([&] { m_drive.delete_file(path); });
}

void SimTarget::remove_tree(const std::string& path) {
  drive_step([&] { m_drive.remove_tree(path); });
}

void SimTarget::change_attributes(const std::string& path, unsigned set, unsigned clear) {
  // A refused path, a missing entry and the root are all errors. Otherwise set is ORed in before
  // clear is masked out, so a bit named in both ends up cleared. For example, old 32 with set 1
  // and clear 32 gives 1.
  const Location at = drive_step([&] { return m_drive.locate(path); });
  if (!at.refused.empty())
    throw std::runtime_error(at.refused + ": " + at.display);
  if (!at.exists || at.root)
    throw std::runtime_error("no such file or directory: " + at.display);
  m_drive.set_attributes(at, (m_drive.attributes(at) | set) & ~clear);
}

void SimTarget::add_fault(const std::string& operation, int countdown, const std::string& reason,
                          const std::string& origin) {
  const scenario::FaultKind kind = scenario::parse_fault(operation, reason);
  const auto index = static_cast<std::size_t>(kind.op);
  // Desktop operations index desktop_ops after the drive ones are subtracted. Their reason is
  // reduced by desktop_effect.
  if (scenario::is_desktop(kind.op)) {
    const DesktopOp op = desktop_ops[index - std::size(drive_ops)];
    m_desktop_faults.add(DesktopFault{op, countdown, desktop_effect(kind.reason), origin});
    return;
  }
  Fault fault;
  fault.op = drive_ops[index];
  fault.countdown = countdown;
  // A reason missing from file_reasons leaves failure and effect as Fault sets them by default.
  for (const FileReason& entry : file_reasons) {
    if (entry.reason == kind.reason) {
      fault.failure = entry.failure;
      fault.effect = entry.effect;
    }
  }
  fault.origin = origin;
  m_drive.add_fault(fault);
}

// Running.

void SimTarget::start() {
  // Each run gets a new Desktop and fresh ready and quiet flags. in_program tells the watchdog
  // that the time now belongs to the program.
  m_desktop = std::make_unique<Desktop>(*this, m_screen);
  m_ready_printed = false;
  m_quiet_end = false;
  try {
    UseDesktop use_desktop(*m_desktop);
    progress().in_program = true;
    const int status = m_program();
    // A normal return and an exit thrown as ProcessEnd both print crashed instead of the status
    // when the drive reports a crash.
    print(m_drive.crashed() ? "crashed" : "exit " + std::to_string(status));
  } catch (const ProcessEnd& end) {
    switch (end.how) {
      case ProcessEnd::How::exited:
        print(m_drive.crashed() ? "crashed" : "exit " + std::to_string(end.status));
        break;
      case ProcessEnd::How::crashed:
        print("crashed");
        break;
      case ProcessEnd::How::killed:
        // killed stays silent when wait_for_operator ended the program because the script ran out.
        if (!m_quiet_end)
          print("killed");
        break;
      case ProcessEnd::How::script_error:
        // The session has already printed the error line. The run is torn down first, and then
        // ScriptStopped goes on to the runner.
        finish_program();
        throw scenario::ScriptStopped{};
    }
  } catch (const std::exception& error) {
    // finish_program runs before script_error because script_error never returns.
    finish_program();
    session().script_error(std::string("the program failed: ") + error.what());
  }
  finish_program();
  // A quiet end skips this check; script_ended makes it once the script has finished.
  if (!m_quiet_end)
    check_faults_reached("the program ended");
}

void SimTarget::finish_program() {
  // After this, m_desktop and m_loop are null until the next start and wait_for_operator. The
  // write dropping that stop and unwind_script_error turn on is switched off again here.
  m_desktop.reset();
  m_loop = nullptr;
  m_drive.set_dropping_writes(false);
  m_drive.forget_run();
}

// A fault still pending when its run or the script ends is a script error,
// so a miscounted `fail` cannot pass unseen.
void SimTarget::check_faults_reached(const std::string& when) {
  const std::vector<Fault>& pending = m_drive.pending_faults();
  // script_error throws, so only the first pending fault is named. Drive faults are checked before
  // desktop ones.
  if (!pending.empty())
    session().script_error(when + " with a fault not reached: " + pending.front().origin);
  const std::vector<DesktopFault>& desktop_pending = m_desktop_faults.pending();
  if (!desktop_pending.empty()) {
    session().script_error(when + " with a fault not reached: " + desktop_pending.front().origin);
  }
}

void SimTarget::script_ended() {
  check_faults_reached("the script ended");
}

void SimTarget::line_started(std::size_t line, const std::string& command, bool operator_action) {
  // in_program is true only for an operator action while the program runs. This lets the watchdog
  // message tell a hung program from a hung script command.
  progress() = Progress{line, running() && operator_action, {}};
  progress().set_command(command);
}

void SimTarget::stop() {
  // Write dropping is switched on before the ProcessEnd unwinds through the program to start,
  // where finish_program switches it off.
  m_drive.set_dropping_writes(true);
  throw ProcessEnd{ProcessEnd::How::killed, 0};
}

void SimTarget::unwind_script_error() {
  m_drive.set_dropping_writes(true);
  throw ProcessEnd{ProcessEnd::How::script_error, 1};
}

void SimTarget::print(const std::string& line) {
  session().print(line);
}

void SimTarget::box_shown(const ShownBox& box) {
  print(scenario::box_line(box_view(box)));
}

void SimTarget::dialog_shown(int resource, const std::string& caption) {
  print(scenario::dialog_line(resource, caption));
}

int SimTarget::yes_no_answer() {
  try {
    // A ScriptStopped from the session becomes a script-error ProcessEnd. It unwinds the program
    // the way stop does, and start then rethrows ScriptStopped after tearing the run down.
    return session().yes_no_answer() == scenario::Answer::yes ? ui::id_yes : ui::id_no;
  } catch (const scenario::ScriptStopped&) {
    unwind_script_error();
  }
}

void SimTarget::wait_for_operator(desktop::Loop& loop) {
  m_drive.end_if_crashed();
  // ready is printed only at the first wait of each run, because start resets m_ready_printed.
  if (!m_ready_printed) {
    print("ready");
    m_ready_printed = true;
  }
  // The loop is kept for the Operator that each action builds while the session carries out lines.
  m_loop = &loop;
  bool acted = false;
  try {
    acted = session().perform_until_action();
  } catch (const scenario::ScriptStopped&) {
    unwind_script_error();
  }
  if (!acted) {
    // The script ends while the program runs: it is ended as by `stop`,
    // without a word.
    m_quiet_end = true;
    stop();
  }
}

// Operator actions.

desktop::Handle SimTarget::control_handle(int id) {
  const Window* control = m_desktop->control(id);
  // script_error throws, so the handle is read only for a control that exists.
  if (control == nullptr)
    session().script_error("no control " + std::to_string(id));
  return control->handle;
}

void SimTarget::click(int id) {
  // Each action builds a new Operator that holds only references to the current desktop and loop,
  // set by start and wait_for_operator.
  Operator(*m_desktop, *m_loop).click(control_handle(id));
}

void SimTarget::type(int id, const std::string& text) {
  Operator(*m_desktop, *m_loop).type(control_handle(id), text);
}

void SimTarget::paste(int id, const std::string& text) {
  Operator(*m_desktop, *m_loop).paste(control_handle(id), text);
}

void SimTarget::focus(int id) {
  Operator(*m_desktop, *m_loop).focus(control_handle(id));
}

void SimTarget::key(const scenario::Key& key) {
  Operator(*m_desktop, *m_loop).key(key);
}

void SimTarget::menu(int command) {
  Operator(*m_desktop, *m_loop).menu(command);
}

void SimTarget::close() {
  Operator(*m_desktop, *m_loop).close();
}

void SimTarget::drop(const std::vector<std::string>& names) {
  Operator(*m_desktop, *m_loop).drop(names);
}

void SimTarget::move(int x, int y) {
  Operator(*m_desktop, *m_loop).move({x, y});
}

// Looking.

scenario::ControlView SimTarget::control(int id) {
  // control_handle has already rejected a missing id, which is why the result of find is
  // dereferenced without a check.
  return control_view(*m_desktop, *m_desktop->find(control_handle(id)));
}

std::optional<scenario::WindowView> SimTarget::window() {
  return window_view(*m_desktop);
}

std::optional<scenario::FrameView> SimTarget::frame() {
  return frame_view(*m_desktop);
}

std::vector<scenario::DrawnText> SimTarget::paint() {
  return drawn_texts(*m_desktop);
}

scenario::FileContents SimTarget::read_file(const std::string& path) {
  const Location at = drive_step([&] { return m_drive.locate(path); });
  scenario::FileContents contents{at.display, at.directory, std::nullopt};
  // bytes stays empty for a directory; otherwise it holds what the drive's read_file returns.
  if (!at.directory)
    contents.bytes = drive_step([&] { return m_drive.read_file(path); });
  return contents;
}

void SimTarget::set_last_write(const std::string& path, const scenario::Date& date) {
  drive_step([&] { m_drive.set_last_write_date(path, {date.year, date.month, date.day}); });
}

scenario::LastWrite SimTarget::last_write(const std::string& path) {
  const Location at = drive_step([&] { return m_drive.locate(path); });
  if (!at.refused.empty())
    throw std::runtime_error(at.refused + ": " + at.display);
  scenario::LastWrite last{at.display, at.directory, std::nullopt};
  // Unlike change_attributes, a path that is not refused is not an error here; the date stays
  // empty when last_write_date gives none.
  if (const auto date = m_drive.last_write_date(path))
    last.date = scenario::Date{date->year, date->month, date->day};
  return last;
}

std::vector<scenario::Entry> SimTarget::list(const std::string& path) {
  std::vector<scenario::Entry> entries;
  for (const Listed& listed : drive_step([&] { return m_drive.list(path); }))
    entries.push_back({listed.display, listed.directory, listed.size, listed.attributes});
  return entries;
}

}  // namespace sim
