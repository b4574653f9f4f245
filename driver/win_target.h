#pragma once
// The real VELKORIN.exe as a target of the scenario language: drive C is
// the machine's, the program runs as a process of its own on a desktop of
// the scenario's screen size, and the operator's actions are real input.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "driver/action_clock.h"
#include "driver/drive_options.h"
#include "driver/kill_timer.h"
#include "driver/program.h"
#include "driver/program_windows.h"
#include "driver/real_drive.h"
#include "scenario/target.h"

namespace windrive {

class WinTarget : public scenario::Target {
 public:
  WinTarget(std::wstring exe, const DriveOptions& options);

  void attach(scenario::Session& session) override { m_session = &session; }
  std::optional<std::string> cannot(const std::vector<std::string>& words) const override;
  void set_screen(int width, int height) override;
  void set_today(const scenario::Date& date) override { m_today = date; }
  void set_working_directory(const std::string& path) override;
  void make_directories(const std::string& path) override;
  void write_file(const std::string& path, const std::string& bytes) override;
  void delete_file(const std::string& path) override;
  void remove_tree(const std::string& path) override;
  void change_attributes(const std::string& path, unsigned set, unsigned clear) override;
  void set_last_write(const std::string& path, const scenario::Date& date) override {
    m_drive.set_last_write(path, date);
  }
  void add_fault(const std::string&, int, const std::string&, const std::string&) override;
  void start() override;
  void stop() override;
  void end() override;
  bool running() const override { return m_program != nullptr; }
  // Where the driver's own kill found the program.
  std::string kill_report() const { return m_kill.report(); }
  void script_ended() override;
  void line_started(std::size_t line, const std::string& command, bool action) override;
  void click(int id) override;
  void type(int id, const std::string& text) override;
  void paste(int id, const std::string& text) override;
  void focus(int id) override;
  void key(const scenario::Key& key) override;
  void menu(int command) override;
  void close() override;
  void drop(const std::vector<std::string>& names) override;
  void move(int x, int y) override;
  scenario::ControlView control(int id) override;
  std::optional<scenario::WindowView> window() override;
  std::optional<scenario::FrameView> frame() override;
  std::vector<scenario::DrawnText> paint() override;
  scenario::FileContents read_file(const std::string& path) override;
  scenario::LastWrite last_write(const std::string& path) override {
    return m_drive.last_write(path);
  }
  std::vector<scenario::Entry> list(const std::string& path) override;

 private:
  struct FontSize {
    int height = 0;
    int width = 0;
  };

  scenario::Session& session() { return *m_session; }
  // Lets the program work until it waits for the operator with no box
  // open, answering boxes as they open, or until it ends (`exit N`).
  void settle();
  // The open box whose call came first, and that call.
  std::pair<HWND, Record> first_box(const std::vector<HWND>& boxes);
  void answer_box(HWND box, const Record& call);
  // The faults of the run that it did not reach, then those set for the
  // next run: a script error when there are any.
  void check_faults_reached(const std::string& when);
  void take_records();
  void finish();
  // Once the driver's own kill has ended the program: says so and ends the
  // script.
  void stop_if_killed();
  // Before each input the driver gives the program.
  void input_sent();
  HWND control_handle(int id);
  // Gives the control the focus as a mouse click into it would; `press`
  // releases the button over the control, so a button is clicked. False when
  // the control does not take input or the focus.
  bool mouse_click(HWND control, bool press);
  void keys(const std::vector<INPUT>& inputs);
  // The program's menu has the keyboard and the mouse.
  bool in_menu() const;
  ProgramWindows windows() const { return ProgramWindows(m_program->thread_id()); }

  std::wstring m_exe;
  ActionClock m_clock;
  KillTimer m_kill;
  int m_memory_at_seconds = 0;
  scenario::Session* m_session = nullptr;
  RealDrive m_drive;
  int m_width = 1024;
  int m_height = 768;
  std::optional<scenario::Date> m_today;
  std::unique_ptr<Program> m_program;
  struct Fault {
    scenario::FaultKind kind;
    std::uint32_t at = 0;  // the call of its operation in the run; the countdown until it runs
    std::string origin;
  };
  std::vector<Fault> m_faults;           // of the running program, in their slots' order
  std::vector<Fault> m_next_faults;      // for the next start
  std::vector<std::string> m_unreached;  // by the run that ended last
  std::vector<HWND> m_answered;
  std::deque<Record> m_box_calls;
  std::map<std::uint32_t, FontSize> m_fonts;
  // The paint of the registration window in progress, and the last one.
  bool m_painting = false;
  std::uint32_t m_font = 0;
  scenario::Colour m_colour;
  bool m_transparent = false;
  std::vector<scenario::DrawnText> m_drawing;
  std::vector<scenario::DrawnText> m_drawn;
};

}  // namespace windrive
