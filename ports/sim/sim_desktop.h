#pragma once
// The simulated desktop: every native window in one table, with ids from a
// counter, a fixed screen, and the behaviour of the Windows controls that the
// program relies on. Operator input comes in through the Host while the
// message loop waits; see operator_actions.h. Texts of windows, boxes and
// paints are kept as the Windows API gives them back after UTF-16
// (through_unicode in windows_text.h), so both desktops show the same bytes.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ports/sim/edit_text.h"
#include "ports/sim/menu_bar.h"
#include "ui/desktop.h"

namespace sim {

// A message box as it was shown, with the button that answered it (ui::id_ok,
// id_yes or id_no).
struct ShownBox {
  bool owned = false;
  bool yes_no = false;
  bool exclamation = false;
  std::string text;
  std::string caption;
  int answer = 0;
};

// Whoever drives the desktop: the scenario runner, or a test.
class Host {
 public:
  virtual ~Host() = default;
  // A box or dialog came and went; a dialog is closed with OK at once.
  virtual void box_shown(const ShownBox& box) = 0;
  virtual void dialog_shown(int resource, const std::string& caption) = 0;
  // The answer to a box with Yes and No buttons: 6 (yes) or 7 (no). Ends the
  // run when there is none.
  virtual int yes_no_answer() = 0;
  // Called each time the message loop waits: performs one operator action.
  virtual void wait_for_operator(desktop::Loop& loop) = 0;
};

// One text that a paint drew.
struct DrawnText {
  desktop::Point at;
  std::string text;
  int height = 0;
  int width = 0;
  desktop::Colour colour;
  bool transparent = false;
};

struct Window {
  desktop::Handle handle = 0;
  desktop::Kind kind = desktop::Kind::window;
  desktop::Handle parent = 0;
  desktop::Client* client = nullptr;
  int id = 0;
  std::string text;
  desktop::Rect rect;
  unsigned style = 0;
  unsigned ex_style = 0;
  bool enabled = true;
  int check = 0;
  int menu = 0;
  desktop::Colour background;
  EditText edit;
  bool invalid = false;
  bool erase = false;
  std::vector<DrawnText> drawn;  // at the last paint
  bool is_visible_flag() const;
};

class Desktop {
 public:
  static constexpr int menu_bar_height = 20;

  Desktop(Host& host, desktop::Size screen);

  // The functions of ui/desktop.h.
  desktop::Handle create(const desktop::CreateParams& params);
  void destroy(desktop::Handle handle);
  void set_text(desktop::Handle handle, std::string_view text);
  std::string text(desktop::Handle handle) const;
  void show(desktop::Handle handle, int show_command);
  bool is_visible(desktop::Handle handle) const;
  void enable(desktop::Handle handle, bool enabled);
  void set_focus(desktop::Handle handle);
  desktop::Handle focus() const { return m_focus; }
  int control_id(desktop::Handle handle) const;
  void set_check(desktop::Handle handle, int state);
  int check(desktop::Handle handle) const;
  void set_background(desktop::Handle handle, desktop::Colour colour);
  void set_menu(desktop::Handle frame, int menu);
  void invalidate(desktop::Handle handle, bool erase);
  void update(desktop::Handle handle);
  desktop::Rect window_rect(desktop::Handle handle) const;
  void move_to(desktop::Handle handle, desktop::Point at);
  void resize(desktop::Handle handle, desktop::Size size);
  void edit(desktop::Handle handle, desktop::EditOp op);
  void set_text_limit(desktop::Handle handle, int bytes);
  int message_box(desktop::Handle owner, std::string_view text, std::string_view caption,
                  unsigned flags);
  void run_dialog(desktop::Handle owner, int resource);
  desktop::Size screen_size() const { return m_screen; }
  desktop::FontHandle create_font(const desktop::FontSpec& spec);
  void delete_font(desktop::FontHandle font);
  int run_message_loop(desktop::Loop& loop);
  void quit(int status);

  // For operator actions and looking.
  Window* find(desktop::Handle handle);
  const Window* find(desktop::Handle handle) const;
  // The program's main frame, and its client window (the registration window).
  Window* frame();
  Window* registration();
  // The control with this id among the children of the registration window.
  Window* control(int id);
  // Visible and enabled, and so are its parents.
  bool takes_input(desktop::Handle handle) const;
  // A character typed into the focused edit: filtered, limited, inserted.
  void type_into(Window& edit, std::string_view character);
  // Ctrl with a letter in an edit, as its WM_CHAR control character:
  // Ctrl+V pastes, Ctrl+X cuts, Ctrl+C copies, Ctrl+Z undoes. False for any
  // other letter.
  bool edit_control_key(Window& edit, unsigned key);
  // A window that loses the focus hears of it through a posted message, as
  // the Windows port's edits do: after the message that moved the focus,
  // before the next input. Delivers what is posted.
  void deliver_posted();
  // How many boxes and dialogs have been shown; a key released while one
  // is up goes to the box's own loop, not to the program.
  int boxes_shown() const { return m_boxes_shown; }
  // The frame's menu bar, while the keyboard works it.
  MenuBar& menu_bar() { return m_menu_bar; }
  void paint_invalid();
  std::string& clipboard() { return m_clipboard; }
  Host& host() { return m_host; }

 private:
  void paint(Window& window);
  // A box or dialog comes up: the frame is no longer active, and the box
  // takes the focus and ends the menu bar's keyboard mode. When the last one
  // has gone the frame is active again and puts the focus back, or has it
  // itself, as Windows gives it to an active window.
  void open_box();
  void close_box();
  std::optional<desktop::FontSpec> font(desktop::FontHandle handle) const;
  friend class RecordingPainter;

  Host& m_host;
  desktop::Size m_screen;
  std::map<desktop::Handle, Window> m_windows;
  desktop::Handle m_next_handle = 1;
  desktop::Handle m_focus = 0;
  std::map<desktop::FontHandle, desktop::FontSpec> m_fonts;
  desktop::FontHandle m_next_font = 1;
  std::string m_clipboard;
  std::optional<int> m_quit_status;
  struct FocusLost {
    desktop::Handle from;
    desktop::Handle to;
  };
  std::deque<FocusLost> m_posted;
  int m_boxes_shown = 0;
  int m_boxes_open = 0;
  MenuBar m_menu_bar;
};

}  // namespace sim
