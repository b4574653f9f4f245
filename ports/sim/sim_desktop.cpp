/*
 * Simulates the windowing layer that ui/desktop.h drives, with every window in one map keyed by
 * handles from a counter, so iteration follows creation order. Painting is deferred: invalidate
 * marks windows, and each message loop turn delivers posted focus-lost notices, paints invalid
 * visible windows through a RecordingPainter that keeps the drawn texts, then asks the Host for
 * one operator action. Boxes and dialogs are answered at once through the Host, with open_box and
 * close_box deactivating and reactivating the main frame around them.
 */
#include "ports/sim/sim_desktop.h"

#include <climits>
#include <set>

#include "ports/sim/desktop_faults.h"
#include "ports/sim/windows_text.h"
#include "resources/resource_table.h"
#include "ui/styles.h"

namespace sim {
namespace {

using desktop::Handle;
using desktop::Kind;

// What a text is drawn with when the paint selects no font: the system font.
constexpr int system_font_height = 16;
constexpr int system_font_width = 8;

}  // namespace

bool Window::is_visible_flag() const {
  return (style & ui::ws_visible) != 0;
}

// Keeps what one paint draws, with the state of its device context.
class RecordingPainter : public desktop::Painter {
 public:
  explicit RecordingPainter(const Desktop& desktop) : m_desktop(desktop) {}

  void set_transparent() override { m_transparent = true; }
  void set_text_colour(desktop::Colour colour) override { m_colour = colour; }
  desktop::FontHandle select_font(desktop::FontHandle font) override {
    const desktop::FontHandle previous = m_font;
    m_font = font;
    return previous;
  }
  void text_out(desktop::Point at, std::string_view text) override {
    DrawnText drawn{at,       through_unicode(text), system_font_height, system_font_width,
                    m_colour, m_transparent};
    // A font handle that was never created or has been deleted keeps the system font's size.
    if (auto spec = m_desktop.font(m_font)) {
      drawn.height = spec->height;
      drawn.width = spec->width;
    }
    m_drawn.push_back(std::move(drawn));
  }

  std::vector<DrawnText> take() { return std::move(m_drawn); }

 private:
  const Desktop& m_desktop;
  desktop::FontHandle m_font = 0;
  desktop::Colour m_colour{0, 0, 0};
  bool m_transparent = false;
  std::vector<DrawnText> m_drawn;
};

Desktop::Desktop(Host& host, desktop::Size screen) : m_host(host), m_screen(screen) {}

Window* Desktop::find(Handle handle) {
  auto it = m_windows.find(handle);
  return it == m_windows.end() ? nullptr : &it->second;
}

const Window* Desktop::find(Handle handle) const {
  auto it = m_windows.find(handle);
  return it == m_windows.end() ? nullptr : &it->second;
}

Handle Desktop::create(const desktop::CreateParams& params) {
  Window window;
  // Handles only grow, so a handle is never reused after destroy, and a child made under an
  // existing parent gets a larger handle than that parent.
  window.handle = m_next_handle++;
  window.kind = params.kind;
  window.parent = params.parent;
  window.client = params.client;
  window.id = params.id;
  window.rect = params.rect;
  // CW_USEDEFAULT: a place and size of the desktop's choosing.
  if (window.rect.x == INT_MIN)
    window.rect.x = window.rect.y = 0;
  if (window.rect.w == INT_MIN)
    window.rect.w = m_screen.w, window.rect.h = m_screen.h;
  window.style = params.style;
  window.ex_style = params.ex_style;
  window.background = params.background;
  if (params.kind == Kind::edit) {
    window.edit.set_text(through_unicode(params.text));
    window.edit.set_limit(params.text_limit);
  } else {
    window.text = through_unicode(params.text);
  }
  window.invalid = true;
  window.erase = true;
  const Handle handle = window.handle;
  m_windows.emplace(handle, std::move(window));
  return handle;
}

void Desktop::destroy(Handle handle) {
  // Example: destroying 2, where 3 is a child of 2 and 5 a child of 3. The pass meets 3 (its
  // parent 2 is doomed), then 5 (its parent 3 is now doomed), so all three go.
  std::set<Handle> doomed{handle};
  // Children were made after their parents, so one pass in handle order
  // finds every descendant.
  for (const auto& [h, window] : m_windows) {
    if (doomed.count(window.parent) != 0)
      doomed.insert(h);
  }
  for (Handle h : doomed) {
    // Focus on a destroyed window is cleared to none, not moved to a parent as hiding does.
    if (m_focus == h)
      m_focus = 0;
    m_windows.erase(h);
  }
}

void Desktop::set_text(Handle handle, std::string_view text) {
  Window* window = find(handle);
  if (window == nullptr)
    return;
  if (window->kind == Kind::edit) {
    window->edit.set_text(through_unicode(text));
  } else {
    window->text = through_unicode(text);
  }
}

std::string Desktop::text(Handle handle) const {
  const Window* window = find(handle);
  if (window == nullptr)
    return {};
  return window->kind == Kind::edit ? window->edit.text() : window->text;
}

void Desktop::show(Handle handle, int show_command) {
  Window* window = find(handle);
  if (window == nullptr)
    return;
  const bool visible = show_command != ui::sw_hide;
  // Showing a shown window, or hiding a hidden one, changes nothing and invalidates nothing.
  if (visible == window->is_visible_flag())
    return;
  window->style = visible ? window->style | ui::ws_visible : window->style & ~ui::ws_visible;
  // A hidden window keeps no focus: it goes to the parent, as when Windows
  // hides the window that has the focus or one of its ancestors.
  if (!visible && m_focus != 0) {
    // Walks up from the focused window. When the hidden window is on that chain, the focus moves
    // to the hidden window's parent.
    for (const Window* at = find(m_focus); at != nullptr; at = find(at->parent)) {
      if (at->handle == handle) {
        set_focus(window->parent);
        break;
      }
    }
  }
  // What was under the window, or is now, is painted again.
  if (visible)
    invalidate(handle, true);
  if (window->parent != 0)
    invalidate(window->parent, true);
}

bool Desktop::is_visible(Handle handle) const {
  for (const Window* window = find(handle); window != nullptr; window = find(window->parent)) {
    if (!window->is_visible_flag())
      return false;
  }
  // The loop ends at handle 0 or at an unknown parent, so a window is visible when its whole chain
  // is shown; handle 0 and unknown handles are not visible.
  return handle != 0 && find(handle) != nullptr;
}

bool Desktop::takes_input(Handle handle) const {
  for (const Window* window = find(handle); window != nullptr; window = find(window->parent)) {
    if (!window->is_visible_flag() || !window->enabled)
      return false;
  }
  return find(handle) != nullptr;
}

void Desktop::enable(Handle handle, bool enabled) {
  if (Window* window = find(handle))
    window->enabled = enabled;
}

void Desktop::set_focus(Handle handle) {
  // Refocusing the focused window posts nothing, and an unknown handle is ignored, while 0 clears
  // the focus.
  if (handle == m_focus)
    return;
  if (handle != 0 && find(handle) == nullptr)
    return;
  const Handle previous = m_focus;
  m_focus = handle;
  if (Window* window = find(handle); window != nullptr && window->kind == Kind::edit) {
    window->edit.caret_to_end();
  }
  // The window that lost the focus hears of it later, so that it may take
  // the focus back from there.
  if (previous != 0)
    m_posted.push_back({previous, handle});
}

void Desktop::deliver_posted() {
  // Runs until the queue is empty, so a focus_lost handler that moves the focus again has its own
  // notice delivered in this same call.
  while (!m_posted.empty()) {
    const FocusLost posted = m_posted.front();
    m_posted.pop_front();
    if (Window* old = find(posted.from); old != nullptr && old->client != nullptr)
      old->client->focus_lost(posted.to);
  }
}

int Desktop::control_id(Handle handle) const {
  const Window* window = find(handle);
  return window == nullptr ? 0 : window->id;
}

void Desktop::set_check(Handle handle, int state) {
  if (Window* window = find(handle))
    window->check = state;
}

int Desktop::check(Handle handle) const {
  const Window* window = find(handle);
  return window == nullptr ? 0 : window->check;
}

void Desktop::set_background(Handle handle, desktop::Colour colour) {
  if (Window* window = find(handle)) {
    window->background = colour;
    invalidate(handle, true);
  }
}

void Desktop::set_menu(Handle frame, int menu) {
  if (Window* window = find(frame))
    window->menu = menu;
}

void Desktop::invalidate(Handle handle, bool erase) {
  if (Window* window = find(handle)) {
    window->invalid = true;
    // Erase is sticky: a later non-erasing invalidate does not cancel an earlier erasing one
    // before the paint.
    window->erase = window->erase || erase;
  }
}

void Desktop::update(Handle handle) {
  Window* window = find(handle);
  // A hidden window stays invalid and is painted on a later update once it is visible.
  if (window != nullptr && window->invalid && is_visible(handle))
    paint(*window);
}

void Desktop::paint_invalid() {
  // Handles are gathered first because a paint can create or destroy windows, which would disturb
  // iteration over the map.
  std::vector<Handle> handles;
  for (const auto& [handle, window] : m_windows) {
    if (window.invalid)
      handles.push_back(handle);
  }
  for (Handle handle : handles)
    update(handle);
}

void Desktop::paint(Window& window) {
  const Handle handle = window.handle;
  const bool erase = window.erase;
  // The flags are cleared before the client paints, so an invalidate made during the paint
  // survives for the next round.
  window.invalid = window.erase = false;
  // Only plain windows with a client are painted; frames and controls just lose their invalid
  // flags.
  if (window.kind != Kind::window || window.client == nullptr)
    return;
  // An erasing paint makes the window's background brush; the paint goes on
  // with the system's colour when it cannot be made.
  if (erase && desktop_fault_due(DesktopOp::brush))
    window.client->gdi_object_failed();
  const desktop::Rect area = window_rect(handle);
  RecordingPainter painter(*this);
  // The client paints in its own coordinates: origin 0,0 and the size from window_rect.
  window.client->paint(painter, erase, desktop::Rect{0, 0, area.w, area.h});
  if (Window* painted = find(handle))
    painted->drawn = painter.take();
}

desktop::Rect Desktop::window_rect(Handle handle) const {
  const Window* window = find(handle);
  if (window == nullptr)
    return {};
  const Window* parent = find(window->parent);
  // A client window of a frame fills the frame less the menu bar: a 640 by 480 frame with a menu
  // gives a 640 by 460 client.
  if (window->kind == Kind::window && parent != nullptr && parent->kind == Kind::frame) {
    const int menu = parent->menu != 0 ? menu_bar_height : 0;
    return desktop::Rect{0, 0, parent->rect.w, parent->rect.h - menu};
  }
  return window->rect;
}

void Desktop::move_to(Handle handle, desktop::Point at) {
  Window* window = find(handle);
  if (window == nullptr || (window->rect.x == at.x && window->rect.y == at.y))
    return;
  window->rect.x = at.x;
  window->rect.y = at.y;
  if (window->kind == Kind::frame && window->client != nullptr)
    window->client->moved();
}

void Desktop::resize(Handle handle, desktop::Size size) {
  Window* window = find(handle);
  if (window == nullptr)
    return;
  window->rect.w = size.w;
  window->rect.h = size.h;
  invalidate(handle, true);
  // Plain child windows are invalidated too, since in window_rect a frame's client window takes
  // its size from the frame.
  for (auto& [h, child] : m_windows) {
    if (child.parent == handle && child.kind == Kind::window)
      invalidate(h, true);
  }
}

void Desktop::type_into(Window& edit, std::string_view typed) {
  // The keyboard gives the edit a UTF-16 character.
  const std::string unicode_character = through_unicode(typed);
  const std::string_view character = unicode_character;
  const auto first = static_cast<unsigned char>(character.front());
  // A single control byte or DEL is dropped; characters of more than one byte pass.
  if (character.size() == 1 && (first < 0x20 || first == 0x7F))
    return;
  // The limit is checked before the client is asked, so a character that does not fit never
  // reaches accepts_char.
  if (!edit.edit.fits(character))
    return;
  const Handle handle = edit.handle;
  if (edit.client != nullptr && !edit.client->accepts_char(character))
    return;
  // accepts_char may destroy the edit, so it is found again by handle before typing.
  if (Window* still = find(handle))
    still->edit.type(character);
}

namespace {

struct ControlKey {
  unsigned key;
  desktop::EditOp op;
};

// Keys are compared with the uppercase letter's code.
constexpr ControlKey edit_control_keys[] = {
    {'V', desktop::EditOp::paste},
    {'X', desktop::EditOp::cut},
    {'C', desktop::EditOp::copy},
    {'Z', desktop::EditOp::undo},
};

}  // namespace

bool Desktop::edit_control_key(Window& edit_window, unsigned key) {
  for (const ControlKey& entry : edit_control_keys) {
    if (entry.key == key) {
      edit(edit_window.handle, entry.op);
      return true;
    }
  }
  return false;
}

void Desktop::edit(Handle handle, desktop::EditOp op) {
  Window* window = find(handle);
  if (window == nullptr || window->kind != Kind::edit)
    return;
  EditText& edit = window->edit;
  switch (op) {
    case desktop::EditOp::undo:
      edit.undo();
      break;
    case desktop::EditOp::cut:
      // Cut and copy with no selection leave the clipboard as it was.
      if (edit.has_selection()) {
        m_clipboard = edit.selected();
        edit.delete_selection();
      }
      break;
    case desktop::EditOp::copy:
      if (edit.has_selection())
        m_clipboard = edit.selected();
      break;
    case desktop::EditOp::paste:
      edit.paste(through_unicode(m_clipboard));
      break;
    case desktop::EditOp::delete_selection:
      edit.delete_selection();
      break;
    case desktop::EditOp::clear:
      edit.select_all();
      edit.delete_selection();
      break;
    case desktop::EditOp::empty_undo:
      edit.empty_undo();
      break;
  }
}

void Desktop::set_text_limit(Handle handle, int bytes) {
  if (Window* window = find(handle))
    window->edit.set_limit(bytes);
}

int Desktop::message_box(Handle owner, std::string_view text, std::string_view caption,
                         unsigned flags) {
  // The low four bits of flags pick the buttons and the next four the icon. Any buttons other than
  // Yes and No are answered with OK.
  const bool yes_no = (flags & 0xF) == ui::mb_yesno;
  const bool exclamation = (flags & 0xF0) == ui::mb_iconexclamation;
  ++m_boxes_shown;
  open_box();
  // The Runner's yes_no_answer throws a script error when no answer is queued, after open_box has
  // already run.
  const int answer = yes_no ? m_host.yes_no_answer() : ui::id_ok;
  m_host.box_shown(
      {owner != 0, yes_no, exclamation, through_unicode(text), through_unicode(caption), answer});
  close_box();
  return answer;
}

void Desktop::run_dialog(Handle, int resource) {
  ++m_boxes_shown;
  open_box();
  // None of the dialog's controls run; only its resource and caption reach the Host.
  const resources::Dialog& dialog = resources::dialog(resource);
  m_host.dialog_shown(resource, dialog.caption);
  close_box();
}

void Desktop::open_box() {
  m_menu_bar.end();
  Window* main_frame = frame();
  // Only the first of nested boxes deactivates the frame, and only a visible frame with a client
  // hears of it.
  if (m_boxes_open++ == 0 && main_frame != nullptr && main_frame->client != nullptr &&
      main_frame->is_visible_flag()) {
    main_frame->client->deactivated();
  }
  // The box's own window, which is none of the program's.
  const Handle box = m_next_handle++;
  if (m_focus != 0)
    m_posted.push_back({m_focus, box});
  m_focus = box;
}

void Desktop::close_box() {
  // The focus is dropped whenever a box closes; only the last box's closing restores it.
  m_focus = 0;
  if (--m_boxes_open != 0)
    return;
  Window* main_frame = frame();
  if (main_frame == nullptr || main_frame->client == nullptr || !main_frame->is_visible_flag())
    return;
  const Handle frame_handle = main_frame->handle;
  // activated names the window to refocus. When it is 0 or cannot take input, the frame itself
  // takes the focus, set directly without posting a notice.
  const Handle to = main_frame->client->activated();
  // The control keeps its caret where it was.
  m_focus = to != 0 && takes_input(to) ? to : frame_handle;
}

desktop::FontHandle Desktop::create_font(const desktop::FontSpec& spec) {
  // Font handles have their own counter starting at 1, so 0 remains the painter's no-font handle.
  const desktop::FontHandle handle = m_next_font++;
  m_fonts.emplace(handle, spec);
  return handle;
}

void Desktop::delete_font(desktop::FontHandle font) {
  m_fonts.erase(font);
}

std::optional<desktop::FontSpec> Desktop::font(desktop::FontHandle handle) const {
  auto it = m_fonts.find(handle);
  if (it == m_fonts.end())
    return std::nullopt;
  return it->second;
}

int Desktop::run_message_loop(desktop::Loop& loop) {
  // Each turn delivers focus notices first, so a handler that calls quit stops the loop before
  // painting or another operator action.
  while (!m_quit_status) {
    deliver_posted();
    if (m_quit_status)
      break;
    paint_invalid();
    m_host.wait_for_operator(loop);
  }
  const int status = *m_quit_status;
  m_quit_status.reset();
  return status;
}

void Desktop::quit(int status) {
  m_quit_status = status;
}

Window* Desktop::frame() {
  // The first frame in handle order, which is the earliest created, counts as the main frame.
  for (auto& [handle, window] : m_windows) {
    if (window.kind == Kind::frame)
      return &window;
  }
  return nullptr;
}

Window* Desktop::registration() {
  const Window* main_frame = frame();
  if (main_frame == nullptr)
    return nullptr;
  for (auto& [handle, window] : m_windows) {
    if (window.parent == main_frame->handle && window.kind == Kind::window)
      return &window;
  }
  return nullptr;
}

Window* Desktop::control(int id) {
  const Window* window = registration();
  if (window == nullptr)
    return nullptr;
  for (auto& [handle, child] : m_windows) {
    // Controls are direct children of the registration window that are not plain windows; if ids
    // repeat, the first in handle order wins.
    if (child.parent == window->handle && child.id == id && child.kind != Kind::window) {
      return &child;
    }
  }
  return nullptr;
}

}  // namespace sim
