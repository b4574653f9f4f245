#include "driver/win_target.h"

#include <shlobj.h>

#include <cstring>
#include <stdexcept>

#include "driver/keyboard.h"
#include "scenario/sjis.h"

namespace windrive {
namespace {

// A program that does not come back within this time is reported.
constexpr DWORD kPatience = 30000;
// What a text is drawn with when the paint selects no font: the system font.
constexpr int kSystemFontHeight = 16;
constexpr int kSystemFontWidth = 8;
constexpr int kBoxTextId = 0xFFFF;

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

std::optional<std::string> WinTarget::cannot(const std::string& command) const {
  if (command == "fail")
    return "fault injection (fail) is the simulator's; the real program cannot be made to fail";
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
void WinTarget::add_fault(const std::string&, int, const std::string&, const std::string&) {
  throw std::runtime_error(*cannot("fail"));
}

// Running.

void WinTarget::start() {
  const std::wstring desktop = desktop_for(m_width, m_height);
  try {
    use_desktop(desktop, m_width, m_height);
    input_sent();
    m_program = std::make_unique<Program>(m_exe, m_drive.working_directory(), desktop, m_today);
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

void WinTarget::finish() {
  m_clock.program_ended();
  m_kill.program_ended();
  m_program.reset();
}

void WinTarget::stop() {
  m_program->terminate();
  finish();
  session().print("killed");
}

void WinTarget::end() {
  if (m_program && m_memory_at_seconds > 0)
    m_clock.memory(m_program->process(), m_memory_at_seconds);
  if (m_program)
    m_program->terminate();
  finish();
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
      finish();
      session().print("exit " + std::to_string(static_cast<int>(*status)));
      return;
    }
    take_records();
    const ProgramWindows found = windows();
    if (HWND box = found.open_box(m_answered)) {
      m_clock.settled("box");
      // Answered once the program waits in the box's own loop.
      if (round_trip(box) && IsWindow(box)) {
        take_records();
        answer_box(box);
      }
      quiet = 0;
      continue;
    }
    const std::vector<HWND> tops = found.top_windows();
    HWND any = found.frame();
    if (any == nullptr && !tops.empty())
      any = tops.front();
    if (any == nullptr) {
      m_clock.pause(5);
      quiet = 0;
      continue;
    }
    // Idle: the program's loop asked for no message while it answered two
    // messages of ours, a moment apart.
    const auto before = m_program->message_calls();
    round_trip(any);
    m_clock.pause(2);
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

void WinTarget::answer_box(HWND box) {
  m_answered.push_back(box);
  Record call;
  if (!m_box_calls.empty()) {
    call = m_box_calls.front();
    m_box_calls.pop_front();
  }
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
