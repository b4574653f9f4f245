#include "driver/win_target.h"

#include <shlobj.h>

#include <cstring>
#include <stdexcept>

#include "driver/keyboard.h"
#include "scenario/faults.h"
#include "text/sjis.h"

namespace windrive {
namespace {

// A program that does not come back within this time is reported.
constexpr DWORD kPatience = 30000;
// What a text is drawn with when the paint selects no font: the system font.
constexpr int kSystemFontHeight = 16;
constexpr int kSystemFontWidth = 8;
constexpr int kBoxTextId = 0xFFFF;
// The units of a text that a record holds at most.
constexpr std::size_t kRecordedText = 256;

std::wstring desktop_for(int width, int height) {
  return L"velkorin-" + std::to_wstring(width) + L"x" + std::to_wstring(height);
}

// Under Wine a desktop of another name is a virtual desktop of the size the
// registry gives for it; the program and the driver's input go there.
void use_desktop(const std::wstring& name, int width, int height) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Explorer\\Desktops", 0, nullptr, 0,
                      KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
    const std::wstring size = std::to_wstring(width) + L"x" + std::to_wstring(height);
    RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(size.c_str()),
                   static_cast<DWORD>((size.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
  // The desktop stays open for as long as the driver runs.
  HDESK desktop = CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
  if (desktop == nullptr || !SetThreadDesktop(desktop))
    throw std::runtime_error("cannot use a desktop of the screen size");
}

scenario::Colour colour_of(std::uint32_t colour) {
  return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
          static_cast<int>((colour >> 16) & 0xFF)};
}

}  // namespace

WinTarget::WinTarget(std::wstring exe, const DriveOptions& options)
    : m_exe(std::move(exe)),
      m_clock(options.times),
      m_kill(options.kill),
      m_memory_at_seconds(options.memory_at_seconds) {}

void WinTarget::line_started(std::size_t line, const std::string& command, bool action) {
  stop_if_killed();
  m_clock.line_started(line, command);
  m_kill.line_started(line, command, action || command == "start");
}

void WinTarget::input_sent() {
  m_clock.input_sent();
  m_kill.program_busy();
}

void WinTarget::stop_if_killed() {
  if (!m_kill.fired())
    return;
  if (m_program)
    finish();
  session().print("killed");
  throw KilledByDriver{};
}

std::optional<std::string> WinTarget::cannot(const std::vector<std::string>& words) const {
  // An exception can only be raised inside the program; an import's thunk
  // can only fail the call or end the process.
  if (words.size() == 4 && words[0] == "fail" && (words[3] == "throw" || words[3] == "memory")) {
    return "fail " + words[3] +
           " raises an exception inside the program, which only the simulator can do";
  }
  // The Windows port makes a window's background brush once and keeps it
  // (the first before the window is ready, failing without a word); the
  // simulator counts every erasing paint. The counts do not meet.
  if (words.size() >= 2 && words[0] == "fail" && words[1] == "brush")
    return "fail brush counts the erasing paints of the simulator; the Windows port makes a "
           "window's brush once and keeps it";
  return std::nullopt;
}

// Set-up.

void WinTarget::set_screen(int width, int height) {
  m_width = width;
  m_height = height;
}

void WinTarget::set_working_directory(const std::string& path) {
  m_drive.set_working_directory(path);
}
void WinTarget::make_directories(const std::string& path) {
  m_drive.make_directories(path);
}
void WinTarget::write_file(const std::string& path, const std::string& bytes) {
  m_drive.write_file(path, bytes);
}
void WinTarget::delete_file(const std::string& path) {
  m_drive.delete_file(path);
}
void WinTarget::remove_tree(const std::string& path) {
  m_drive.remove_tree(path);
}
void WinTarget::change_attributes(const std::string& path, unsigned set, unsigned clear) {
  m_drive.change_attributes(path, set, clear);
}
void WinTarget::add_fault(const std::string& operation, int countdown, const std::string& reason,
                          const std::string& origin) {
  const scenario::FaultKind kind = scenario::parse_fault(operation, reason);
  const auto count = static_cast<std::uint32_t>(countdown);
  if (!m_program) {
    m_next_faults.push_back(Fault{kind, count, origin});
    return;
  }
  const Fault fault{kind, m_program->op_calls(kind.op) + count, origin};
  m_program->set_fault(m_faults.size(), fault_slot(fault.kind, fault.at));
  m_faults.push_back(fault);
}

void WinTarget::check_faults_reached(const std::string& when) {
  std::vector<std::string> pending = std::move(m_unreached);
  m_unreached.clear();
  for (const Fault& fault : m_next_faults)
    pending.push_back(fault.origin);
  if (!pending.empty())
    session().script_error(when + " with a fault not reached: " + pending.front());
}

void WinTarget::script_ended() {
  check_faults_reached("the script ended");
}

// Running.

void WinTarget::start() {
  const std::wstring desktop = desktop_for(m_width, m_height);
  Arming arming{m_today, {}, m_drive.attribute_table()};
  m_faults = std::move(m_next_faults);
  m_next_faults.clear();
  for (const Fault& fault : m_faults)
    arming.faults.push_back(fault_slot(fault.kind, fault.at));
  // Each run starts with an empty clipboard, as on the simulator; the
  // session's clipboard would otherwise hold what an earlier script pasted.
  if (!empty_clipboard())
    session().script_error("cannot empty the clipboard");
  try {
    use_desktop(desktop, m_width, m_height);
    input_sent();
    m_program = std::make_unique<Program>(m_exe, m_drive.working_directory(), desktop, arming);
  } catch (const std::runtime_error& error) {
    stop_if_killed();
    session().script_error(error.what());
  }
  m_clock.program_started(m_program->process(), m_program->block());
  m_kill.program_started(m_program->process(), m_program->thread_id());
  m_answered.clear();
  m_box_calls.clear();
  m_fonts.clear();
  m_painting = false;
  m_drawn.clear();
  settle();
  if (running())
    session().print("ready");
}

// The run has ended: the faults it did not reach are noted (file
// operations first, as the simulator reports them).
void WinTarget::finish() {
  m_clock.program_ended();
  m_kill.program_ended();
  m_unreached.clear();
  for (const bool desktop : {false, true}) {
    for (const Fault& fault : m_faults) {
      if (scenario::is_desktop(fault.kind.op) == desktop &&
          m_program->op_calls(fault.kind.op) < fault.at) {
        m_unreached.push_back(fault.origin);
      }
    }
  }
  m_faults.clear();
  m_program.reset();
}

void WinTarget::stop() {
  m_program->terminate();
  finish();
  session().print("killed");
  check_faults_reached("the program ended");
}

void WinTarget::end() {
  if (m_program && m_memory_at_seconds > 0)
    m_clock.memory(m_program->process(), m_memory_at_seconds);
  if (m_program) {
    m_program->terminate();
    finish();
  }
}

void WinTarget::settle() {
  const DWORD deadline = GetTickCount() + kPatience;
  int quiet = 0;
  while (true) {
    if (GetTickCount() > deadline)
      session().script_error("the program did not come back within the time");
    if (const auto status = m_program->exit_status()) {
      stop_if_killed();
      m_clock.settled("exit");
      take_records();
      const bool crashed = m_program->crashed();
      finish();
      session().print(crashed ? "crashed" : "exit " + std::to_string(static_cast<int>(*status)));
      check_faults_reached("the program ended");
      return;
    }
    take_records();
    const ProgramWindows found = windows();
    if (const std::vector<HWND> boxes = found.open_boxes(m_answered); !boxes.empty()) {
      m_clock.settled("box");
      // Answered once the program waits in a box's own loop; a box opened
      // while another waits is answered after it, as they were asked for.
      if (round_trip(boxes.front())) {
        take_records();
        const auto [box, call] = first_box(boxes);
        if (box != nullptr)
          answer_box(box, call);
      }
      quiet = 0;
      continue;
    }
    const std::vector<HWND> tops = found.top_windows();
    HWND any = found.frame();
    if (any == nullptr && !tops.empty())
      any = tops.front();
    if (any == nullptr) {
      Sleep(5);
      quiet = 0;
      continue;
    }
    // Idle: the program's loop asked for no message while it answered two
    // messages of ours, a moment apart.
    const auto before = m_program->message_calls();
    round_trip(any);
    Sleep(2);
    round_trip(any);
    if (before && m_program->message_calls() == before && found.open_box(m_answered) == nullptr) {
      if (++quiet >= 2) {
        m_clock.settled("idle");
        m_kill.program_waits();
        take_records();
        return;
      }
    } else {
      quiet = 0;
    }
  }
}

std::pair<HWND, Record> WinTarget::first_box(const std::vector<HWND>& boxes) {
  // A message box is known by its text, which its call recorded; another
  // box is a dialog.
  constexpr std::size_t none = static_cast<std::size_t>(-1);
  std::pair<HWND, std::size_t> first{nullptr, none};
  for (HWND box : boxes) {
    if (!IsWindow(box))
      continue;
    HWND text = GetDlgItem(box, kBoxTextId);
    const std::wstring shown = text != nullptr ? ProgramWindows::text(text) : std::wstring();
    std::size_t made = none;
    for (std::size_t i = 0; i < m_box_calls.size() && made == none; ++i) {
      const Record& call = m_box_calls[i];
      if (call.call == Call::message_box) {
        const std::wstring asked = m_program->text_of(call);
        if (shown.compare(0, asked.size(), asked) == 0 &&
            (shown.size() == asked.size() || asked.size() == kRecordedText)) {
          made = i;
        }
      }
    }
    for (std::size_t i = 0; i < m_box_calls.size() && made == none; ++i) {
      if (m_box_calls[i].call == Call::dialog_box)
        made = i;
    }
    if (first.first == nullptr || made < first.second)
      first = {box, made};
  }
  Record call;
  if (first.second != none) {
    call = m_box_calls[first.second];
    m_box_calls.erase(m_box_calls.begin() + static_cast<std::ptrdiff_t>(first.second));
  }
  return {first.first, call};
}

void WinTarget::answer_box(HWND box, const Record& call) {
  m_answered.push_back(box);
  const std::string caption = narrow(ProgramWindows::text(box));
  int button = IDOK;
  if (call.call == Call::dialog_box) {
    session().print(scenario::dialog_line(static_cast<int>(call.a[0] & 0xFFFF), caption));
  } else {
    scenario::BoxView view;
    const UINT flags = call.a[1];
    // The buttons as the box shows them; the owner and the icon as the
    // program asked for them.
    view.owned =
        call.call == Call::message_box ? call.a[0] != 0 : GetWindow(box, GW_OWNER) != nullptr;
    view.yes_no = GetDlgItem(box, IDYES) != nullptr && GetDlgItem(box, IDNO) != nullptr;
    view.exclamation = (flags & MB_ICONMASK) == MB_ICONEXCLAMATION;
    HWND text = GetDlgItem(box, kBoxTextId);
    view.text = text != nullptr ? narrow(ProgramWindows::text(text)) : std::string();
    view.caption = caption;
    if (view.yes_no) {
      view.answer = session().yes_no_answer();
      button = view.answer == scenario::Answer::yes ? IDYES : IDNO;
    }
    session().print(scenario::box_line(view));
  }
  input_sent();
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
}

void WinTarget::take_records() {
  if (!m_program)
    return;
  HWND registration = windows().registration();
  for (const Record& record : m_program->new_records()) {
    switch (record.call) {
      case Call::begin_paint:
        if (reinterpret_cast<HWND>(record.a[0]) == registration) {
          m_painting = true;
          m_drawing.clear();
          m_font = 0;
          m_colour = {};
          m_transparent = false;
        }
        break;
      case Call::end_paint:
        if (m_painting && reinterpret_cast<HWND>(record.a[0]) == registration) {
          m_painting = false;
          m_drawn = std::move(m_drawing);
          m_drawing.clear();
        }
        break;
      case Call::set_bk_mode:
        if (m_painting)
          m_transparent = record.a[1] == TRANSPARENT;
        break;
      case Call::set_text_color:
        if (m_painting)
          m_colour = colour_of(record.a[1]);
        break;
      case Call::select_object:
        if (m_painting)
          m_font = record.a[1];
        break;
      case Call::text_out:
        if (m_painting) {
          scenario::DrawnText drawn;
          drawn.x = static_cast<int>(record.a[1]);
          drawn.y = static_cast<int>(record.a[2]);
          drawn.text = narrow(m_program->text_of(record));
          drawn.height = kSystemFontHeight;
          drawn.width = kSystemFontWidth;
          if (const auto font = m_fonts.find(m_font); font != m_fonts.end()) {
            drawn.height = font->second.height;
            drawn.width = font->second.width;
          }
          drawn.colour = m_colour;
          drawn.transparent = m_transparent;
          m_drawing.push_back(std::move(drawn));
        }
        break;
      case Call::create_font:
        m_fonts[record.a[0]] = {static_cast<int>(record.a[1]), static_cast<int>(record.a[2])};
        break;
      case Call::message_box:
      case Call::dialog_box:
        m_box_calls.push_back(record);
        break;
      case Call::none:
        break;
    }
  }
}

// Operator actions.

HWND WinTarget::control_handle(int id) {
  HWND control = windows().control(id);
  if (control == nullptr)
    stop_if_killed();
  if (control == nullptr)
    session().script_error("no control " + std::to_string(id));
  return control;
}

bool WinTarget::mouse_click(HWND control, bool press) {
  const scenario::ControlKind kind = ProgramWindows::kind(control);
  if (kind == scenario::ControlKind::static_text || !ProgramWindows::takes_input(control))
    return false;
  RECT client{};
  GetClientRect(control, &client);
  // Into an edit at its right end, so the caret goes to the end of the text.
  const int x = kind == scenario::ControlKind::edit ? client.right - 2 : client.right / 2;
  // The menu's own loop would read a posted click's point as a point on the
  // screen, where the menu may be: the menu is ended first, as a click
  // outside it ends it, and the click goes on.
  if (in_menu()) {
    PostMessageW(windows().frame(), WM_CANCELMODE, 0, 0);
    settle();
  }
  const LPARAM inside = MAKELPARAM(x, client.bottom / 2);
  const LPARAM outside = MAKELPARAM(-1, -1);
  input_sent();
  PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, inside);
  settle();
  if (!running())
    return false;
  input_sent();
  PostMessageW(control, WM_LBUTTONUP, 0, press ? inside : outside);
  settle();
  return running() && windows().focus() == control;
}

bool WinTarget::in_menu() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(m_program->thread_id(), &info) && (info.flags & GUI_INMENUMODE) != 0;
}

void WinTarget::keys(const std::vector<INPUT>& inputs) {
  // Keys go to the active window, and the operator has the program's window
  // in front. (Under Wine a program started by one without windows is not
  // brought to the front.)
  HWND frame = windows().frame();
  if (frame != nullptr && GetForegroundWindow() != frame && windows().open_box({}) == nullptr) {
    SetForegroundWindow(frame);
    settle();
  }
  input_sent();
  if (!send(inputs))
    session().script_error("the keyboard input was refused");
  settle();
}

void WinTarget::click(int id) {
  mouse_click(control_handle(id), true);
}

void WinTarget::focus(int id) {
  mouse_click(control_handle(id), false);
}

void WinTarget::type(int id, const std::string& text) {
  if (!mouse_click(control_handle(id), false))
    return;
  for (const std::string& character : sjis::characters(text)) {
    if (!running())
      return;
    keys(typing(character));
  }
}

void WinTarget::paste(int id, const std::string& text) {
  if (!mouse_click(control_handle(id), false))
    return;
  if (!put_on_clipboard(widen(text)))
    session().script_error("cannot put the text on the clipboard");
  key(scenario::Key{VK_INSERT, true, false, false});
}

void WinTarget::key(const scenario::Key& key) {
  keys(strokes(key));
}

void WinTarget::menu(int command) {
  if (HWND frame = windows().frame()) {
    input_sent();
    PostMessageW(frame, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    settle();
  }
}

void WinTarget::close() {
  if (HWND frame = windows().frame()) {
    input_sent();
    PostMessageW(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
    settle();
  }
}

void WinTarget::drop(const std::vector<std::string>& names) {
  HWND frame = windows().frame();
  if (frame == nullptr || (GetWindowLongW(frame, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) == 0)
    return;
  // DROPFILES, then the names as wide strings, each ending in a NUL, and a
  // NUL after the last.
  DROPFILES header{};
  header.pFiles = sizeof header;
  header.fWide = TRUE;
  std::vector<std::uint8_t> bytes(sizeof header);
  std::memcpy(bytes.data(), &header, sizeof header);
  std::wstring list;
  for (const std::string& name : names) {
    list += widen(name);
    list += L'\0';
  }
  list += L'\0';
  const auto* raw = reinterpret_cast<const std::uint8_t*>(list.data());
  bytes.insert(bytes.end(), raw, raw + list.size() * sizeof(wchar_t));
  std::uintptr_t drop = 0;
  try {
    drop = m_program->global_copy(bytes);
  } catch (const std::runtime_error& error) {
    session().script_error(error.what());
  }
  input_sent();
  PostMessageW(frame, WM_DROPFILES, static_cast<WPARAM>(drop), 0);
  settle();
}

void WinTarget::move(int x, int y) {
  if (HWND frame = windows().frame()) {
    input_sent();
    SetWindowPos(frame, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    settle();
  }
}

// Looking.

scenario::ControlView WinTarget::control(int id) {
  return windows().control_view(control_handle(id));
}

std::optional<scenario::WindowView> WinTarget::window() {
  return windows().window_view();
}

std::optional<scenario::FrameView> WinTarget::frame() {
  return windows().frame_view();
}

std::vector<scenario::DrawnText> WinTarget::paint() {
  take_records();
  return m_drawn;
}

scenario::FileContents WinTarget::read_file(const std::string& path) {
  return m_drive.read_file(path);
}

std::vector<scenario::Entry> WinTarget::list(const std::string& path) {
  return m_drive.list(path);
}

}  // namespace windrive
