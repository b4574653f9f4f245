#pragma once
// The simulated desktop as a target of the scenario language: the program
// runs in this process, on a fresh simulated desktop at each start, and the
// runner hands it the operator's actions each time its message loop waits.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ports/sim/desktop_faults.h"
#include "ports/sim/drive.h"
#include "ports/sim/environment.h"
#include "ports/sim/sim_desktop.h"
#include "scenario/target.h"

namespace sim {

class SimTarget : public scenario::Target, public Host {
 public:
  // `program` is the program's entry; it returns its exit status.
  SimTarget(Drive& drive, std::function<int()> program);
  ~SimTarget() override;
  SimTarget(const SimTarget&) = delete;
  SimTarget& operator=(const SimTarget&) = delete;

  // scenario::Target
  void attach(scenario::Session& session) override { m_session = &session; }
  std::optional<std::string> cannot(const std::vector<std::string>&) const override {
    return std::nullopt;
  }
  void set_screen(int width, int height) override { m_screen = {width, height}; }
  void set_today(const scenario::Date& date) override;
  void set_working_directory(const std::string& path) override;
  void make_directories(const std::string& path) override;
  void write_file(const std::string& path, const std::string& bytes) override;
  void delete_file(const std::string& path) override;
  void remove_tree(const std::string& path) override;
  void change_attributes(const std::string& path, unsigned set, unsigned clear) override;
  void add_fault(const std::string& operation, int countdown, const std::string& reason,
                 const std::string& origin) override;
  void start() override;
  [[noreturn]] void stop() override;
  void end() override {}
  bool running() const override { return m_desktop != nullptr; }
  void script_ended() override;
  void line_started(std::size_t line, const std::string& command, bool operator_action) override;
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
  std::vector<scenario::Entry> list(const std::string& path) override;

  // Host
  void print(const std::string& line) override;
  int yes_no_answer() override;
  void wait_for_operator(desktop::Loop& loop) override;

 private:
  scenario::Session& session() { return *m_session; }
  desktop::Handle control_handle(int id);
  // A script error inside the program unwinds through it as the end of the
  // process.
  [[noreturn]] void unwind_script_error();
  void finish_program();
  void check_faults_reached(const std::string& when);
  // A `fail` of the desktop's operations; false when `operation` is none.

  Drive& m_drive;
  UseDrive m_use_drive;
  std::function<int()> m_program;
  scenario::Session* m_session = nullptr;
  DesktopFaults m_desktop_faults;
  std::unique_ptr<Desktop> m_desktop;
  desktop::Loop* m_loop = nullptr;
  bool m_ready_printed = false;
  bool m_quiet_end = false;
  desktop::Size m_screen{1024, 768};
};

}  // namespace sim
