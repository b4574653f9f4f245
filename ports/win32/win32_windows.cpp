// Native windows and controls: creation, the records kept for them, and the
// operations the windowing layer asks of them.
#include <unordered_map>
#include <utility>
#include <vector>

#include "ports/win32/win32_port.h"

namespace win32port {
namespace {

// Owns every record made by create, keyed by its window. class_registered is set only when
// RegisterClassExW succeeds, so a failed registration is tried again by the next create of a frame
// or window.
struct Registry {
  std::unordered_map<HWND, std::unique_ptr<WindowRecord>> records;
  bool class_registered = false;
};

// A function-local static, so the registry is built on first use.
Registry& registry() {
  static Registry instance;
  return instance;
}

// The record of the window being created, until its first message files it.
thread_local std::unique_ptr<WindowRecord> pending;

HINSTANCE module() {
  return GetModuleHandleW(nullptr);
}

void register_window_class() {
  Registry& reg = registry();
  if (reg.class_registered)
    return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = window_proc;
  wc.hInstance = module();
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hbrBackground = nullptr;  // WM_ERASEBKGND paints the window's own colour
  wc.lpszClassName = kWindowClass;
  if (RegisterClassExW(&wc) != 0)
    reg.class_registered = true;
}

// Frames and windows use the port's own class with window_proc. Every other kind gets a system
// control class, and buttons and check boxes are both made from BUTTON.
const wchar_t* control_class(desktop::Kind kind) {
  switch (kind) {
    case desktop::Kind::button:
    case desktop::Kind::check_box:
      return L"BUTTON";
    case desktop::Kind::static_text:
      return L"STATIC";
    case desktop::Kind::edit:
      return L"EDIT";
    case desktop::Kind::frame:
    case desktop::Kind::window:
      break;
  }
  return kWindowClass;
}

COLORREF colour_ref(desktop::Colour colour) {
  // Each channel is cast to BYTE, which keeps its low eight bits, before RGB packs the three.
  return RGB(static_cast<BYTE>(colour.r), static_cast<BYTE>(colour.g), static_cast<BYTE>(colour.b));
}

HWND hwnd(desktop::Handle window) {
  // A Handle is the window's HWND held as an integer. A Handle of 0 becomes a null HWND.
  return reinterpret_cast<HWND>(window);
}

// Windows gives every overlapped window a caption bar, whatever its style
// says. A frame asked for without one gets it taken off again.
void keep_asked_caption(HWND window, unsigned asked_style) {
  const auto style = static_cast<unsigned>(GetWindowLongPtrW(window, GWL_STYLE));
  // WS_CAPTION is two bits, the border and the dialog frame. Only the bits the window has and the
  // caller did not ask for are taken off. If the asked style is WS_POPUP and the window carries
  // WS_CAPTION, unwanted is WS_CAPTION. If the asked style is WS_BORDER, unwanted is only
  // WS_DLGFRAME, so the border stays.
  const unsigned unwanted = WS_CAPTION & ~asked_style & style;
  if (unwanted == 0)
    return;
  SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(style & ~unwanted));
  // SWP_FRAMECHANGED makes the window recompute its frame for the changed style. The other flags
  // keep its position, size, order and activation.
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// Returns null for any window that was never filed, such as one made outside create or one already
// forgotten.
WindowRecord* find_record(HWND window) {
  auto& records = registry().records;
  const auto it = records.find(window);
  return it == records.end() ? nullptr : it->second.get();
}

// A window that is already filed keeps its record, so calling this again for it is harmless.
// Moving pending into the map leaves pending empty, so only one window can adopt a given record.
// With nothing pending, the window stays without a record.
WindowRecord* adopt_record(HWND window) {
  if (WindowRecord* known = find_record(window))
    return known;
  if (!pending)
    return nullptr;
  WindowRecord* record = pending.get();
  registry().records.emplace(window, std::move(pending));
  return record;
}

// Erasing destroys the record. A window that is not in the map is ignored.
void forget_record(HWND window) {
  registry().records.erase(window);
}

// Walks from the window up through its parents and returns the first client found in a record. The
// walk ends at the first window without WS_CHILD, so it never climbs past a top-level window to
// its owner. For an edit in a child window in a frame, the edit, the child window and the frame
// are tried in that order.
desktop::Client* client_near(HWND window) {
  for (HWND at = window; at != nullptr; at = GetParent(at)) {
    const WindowRecord* record = find_record(at);
    if (record != nullptr && record->client != nullptr)
      return record->client;
    if ((GetWindowLongPtrW(at, GWL_STYLE) & WS_CHILD) == 0)
      break;
  }
  return nullptr;
}

HBRUSH background_brush(WindowRecord& record) {
  // The brush is made on first use and cached in the record. set_background drops it, so the next
  // call makes one in the new colour.
  if (!record.brush)
    record.brush.reset(CreateSolidBrush(record.background));
  if (record.brush)
    return record.brush.get();
  // The window object hears of it (it says so once) and the system's own
  // colour stands in; the next paint tries again.
  if (record.ready && record.client != nullptr)
    record.client->gdi_object_failed();
  return GetSysColorBrush(COLOR_WINDOW);
}

// Moves every Kind::window filed with this frame as its parent to 0,0 and sizes it to the frame's
// whole client area, as create does for a new one. With a client area of 800 by 600, each such
// window is made 800 by 600.
void fit_client_windows(HWND frame) {
  RECT area{};
  GetClientRect(frame, &area);
  // The handles are gathered first, so the map is not being iterated while SetWindowPos sends its
  // messages.
  std::vector<HWND> clients;
  for (const auto& [window, record] : registry().records) {
    if (record->parent == frame && record->kind == desktop::Kind::window)
      clients.push_back(window);
  }
  for (HWND client : clients) {
    SetWindowPos(client, nullptr, 0, 0, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace win32port

namespace desktop {

using namespace win32port;

// The record is filled from params before the window exists. Creation and setup follow, and the
// record is marked ready only after them. A failed creation returns 0.
Handle create(const CreateParams& params) {
  auto record = std::make_unique<WindowRecord>();
  record->client = params.client;
  record->kind = params.kind;
  record->parent = hwnd(params.parent);
  record->background = colour_ref(params.background);
  record->text_limit = params.text_limit;
  record->asked_style = params.style;

  HWND parent = hwnd(params.parent);
  DWORD style = params.style;
  // Any window with a parent is made a child, whatever params.style says.
  if (parent != nullptr)
    style |= WS_CHILD;

  Rect rect = params.rect;
  const WindowRecord* parent_record = find_record(parent);
  // A Kind::window placed under a frame ignores params.rect and fills the frame's client area. A
  // client rectangle of 0,0 to 800,600 gives Rect{0,0,800,600}.
  if (params.kind == Kind::window && parent_record != nullptr &&
      parent_record->kind == Kind::frame) {
    RECT area{};
    GetClientRect(parent, &area);
    rect = Rect{0, 0, area.right - area.left, area.bottom - area.top};
  }

  // A child's "menu" is its id; a frame gets its menu from set_menu.
  HMENU menu = nullptr;
  // The id travels in the menu argument, and control_id reads it back with GetDlgCtrlID.
  if (parent != nullptr)
    menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(params.id));

  const bool own_class = params.kind == Kind::frame || params.kind == Kind::window;
  if (own_class)
    register_window_class();
  const std::wstring text = widen(params.text);

  // The unique_ptr is moved away below, but the object stays where it is, so this pointer still
  // reaches it.
  WindowRecord* filed = record.get();
  HWND window = nullptr;
  if (own_class) {
    // The record is parked in the thread-local pending so that adopt_record can file it for
    // messages sent during CreateWindowExW.
    pending = std::move(record);
    window = CreateWindowExW(params.ex_style, kWindowClass, text.c_str(), style, rect.x, rect.y,
                             rect.w, rect.h, parent, menu, module(), nullptr);
    // If no message filed the record during creation, it is filed here. The reset then drops any
    // record that no window took, as after a failed creation, so a later create on this thread
    // does not inherit it.
    if (window != nullptr && pending)
      adopt_record(window);
    pending.reset();
  } else {
    window = CreateWindowExW(params.ex_style, control_class(params.kind), text.c_str(), style,
                             rect.x, rect.y, rect.w, rect.h, parent, menu, module(), nullptr);
    if (window != nullptr)
      registry().records.emplace(window, std::move(record));
  }
  if (window == nullptr)
    return 0;

  if (own_class) {
    // Only a top-level own-class window has its caption bits checked against the asked style.
    if (parent == nullptr)
      keep_asked_caption(window, params.style);
    if (params.kind == Kind::frame)
      set_icons(reinterpret_cast<Handle>(window), params.large_icon, params.small_icon);
  } else {
    // SetWindowLongPtrW returns the procedure it replaces. That procedure is kept in the record
    // while control_proc takes over the control's messages.
    filed->base_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(control_proc)));
    // FALSE sets the font without redrawing the control now.
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(control_font()), FALSE);
    // The edit's own limit counts characters; the byte limit is kept by the
    // subclass, so the control itself is left nearly unlimited.
    if (params.kind == Kind::edit)
      SendMessageW(window, EM_LIMITTEXT, 0, 0);
  }
  // Looked up again, so a window whose record is already gone is simply left unmarked.
  if (WindowRecord* record_now = find_record(window))
    record_now->ready = true;
  return reinterpret_cast<Handle>(window);
}

void destroy(Handle window) {
  // A zero handle is ignored.
  if (window != 0)
    DestroyWindow(hwnd(window));
}

void set_text(Handle window, std::string_view text) {
  SetWindowTextW(hwnd(window), widen(text).c_str());
}

std::string text(Handle window) {
  return narrow(window_text(hwnd(window)));
}

void show(Handle window, int show_command) {
  ShowWindow(hwnd(window), show_command);
}

bool is_visible(Handle window) {
  return IsWindowVisible(hwnd(window)) != FALSE;
}

void enable(Handle window, bool enabled) {
  EnableWindow(hwnd(window), enabled ? TRUE : FALSE);
}

void set_focus(Handle window) {
  SetFocus(hwnd(window));
}

Handle focus() {
  return reinterpret_cast<Handle>(GetFocus());
}

int control_id(Handle window) {
  return GetDlgCtrlID(hwnd(window));
}

void set_check(Handle window, int state) {
  SendMessageW(hwnd(window), BM_SETCHECK, static_cast<WPARAM>(state), 0);
}

int check(Handle window) {
  return static_cast<int>(SendMessageW(hwnd(window), BM_GETCHECK, 0, 0));
}

void set_background(Handle window, Colour colour) {
  // Does nothing for a window without a record. Dropping the brush makes background_brush create
  // one in the new colour. The redraw erases the window and all its children, so the change shows
  // at once.
  WindowRecord* record = find_record(hwnd(window));
  if (record == nullptr)
    return;
  record->background = colour_ref(colour);
  record->brush.reset();
  RedrawWindow(hwnd(window), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool set_menu(Handle frame, int menu) {
  // The new menu is loaded before anything changes. The old menu is destroyed only after SetMenu
  // has put the new one in place, so on any failure the frame keeps its old menu. A menu of 0 just
  // removes the current one.
  HMENU old = GetMenu(hwnd(frame));
  HMENU loaded = nullptr;
  if (menu != 0) {
    loaded = LoadMenuW(module(), MAKEINTRESOURCEW(menu));
    if (loaded == nullptr)
      return false;
  }
  if (!SetMenu(hwnd(frame), loaded)) {
    if (loaded != nullptr)
      DestroyMenu(loaded);
    return false;
  }
  if (old != nullptr)
    DestroyMenu(old);
  return true;
}

void set_icons(Handle frame, int large_icon, int small_icon) {
  // An id of 0 sends a null icon for that size.
  auto load = [](int id, int metric_x, int metric_y) -> HANDLE {
    if (id == 0)
      return nullptr;
    // Shared icons belong to the system: they are never destroyed by us.
    return LoadImageW(module(), MAKEINTRESOURCEW(id), IMAGE_ICON, GetSystemMetrics(metric_x),
                      GetSystemMetrics(metric_y), LR_SHARED);
  };
  SendMessageW(hwnd(frame), WM_SETICON, ICON_BIG,
               reinterpret_cast<LPARAM>(load(large_icon, SM_CXICON, SM_CYICON)));
  SendMessageW(hwnd(frame), WM_SETICON, ICON_SMALL,
               reinterpret_cast<LPARAM>(load(small_icon, SM_CXSMICON, SM_CYSMICON)));
}

void invalidate(Handle window, bool erase) {
  InvalidateRect(hwnd(window), nullptr, erase ? TRUE : FALSE);
}

void update(Handle window) {
  UpdateWindow(hwnd(window));
}

Rect window_rect(Handle window) {
  RECT r{};
  GetWindowRect(hwnd(window), &r);
  // A child's screen rectangle is converted into its parent's client coordinates, both corners at
  // once. A child at screen 110,220 to 310,320, in a parent whose client area starts at screen
  // 100,200, gives Rect{10,20,200,100}.
  if ((GetWindowLongPtrW(hwnd(window), GWL_STYLE) & WS_CHILD) != 0) {
    MapWindowPoints(nullptr, GetParent(hwnd(window)), reinterpret_cast<POINT*>(&r), 2);
  }
  return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void move_to(Handle window, Point at) {
  // Only the position changes, and SWP_SHOWWINDOW also shows the window.
  SetWindowPos(hwnd(window), nullptr, at.x, at.y, 0, 0,
               SWP_NOSIZE | SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_NOCOPYBITS);
}

void resize(Handle window, Size size) {
  // SWP_NOMOVE keeps the current position, so the zero coordinates are ignored.
  SetWindowPos(hwnd(window), nullptr, 0, 0, size.w, size.h,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace desktop
