#pragma once
// The seam between the windowing layer and a desktop. A port (one folder under
// ports/) implements every function declared here; the windowing layer calls
// them and receives input through the Client and Loop interfaces.
//
// All texts are Shift-JIS bytes. Style, show and box flags use the Windows
// numbers (see ui/styles.h), so the layer can pass them on unchanged.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

using Handle = std::uintptr_t;  // a native window; 0 is none
using FontHandle = std::uintptr_t;

struct Point {
  int x = 0;
  int y = 0;
};
struct Size {
  int w = 0;
  int h = 0;
};
struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};
struct Colour {
  int r = 0;
  int g = 0;
  int b = 0;
};

enum class Kind { frame, window, button, check_box, static_text, edit };

// A message from the queue, as the pre-processing walk sees it. Only key
// messages carry meaning for the program; everything else is `other`. A
// system key (F10, or a key pressed with Alt and without Ctrl) is a message
// of its own, as Windows makes it: it belongs to the menu and the frame.
struct Message {
  enum class Type { key_down, key_up, sys_key_down, sys_key_up, other };
  Type type = Type::other;
  unsigned key = 0;  // virtual-key code
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The fields of a LOGFONT.
struct FontSpec {
  int height = 0;
  int width = 0;
  int escapement = 0;
  int orientation = 0;
  int weight = 0;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  int char_set = 0;
  int out_precision = 0;
  int clip_precision = 0;
  int quality = 0;
  int pitch_and_family = 0;
  std::string face;
};

// Drawing during one paint of one window.
class Painter {
 public:
  virtual ~Painter() = default;
  virtual void set_transparent() = 0;
  virtual void set_text_colour(Colour colour) = 0;
  // Selects a font made by create_font and returns the one selected before.
  virtual FontHandle select_font(FontHandle font) = 0;
  virtual void text_out(Point at, std::string_view text) = 0;
};

// What a native window reports to the window object that owns it.
class Client {
 public:
  virtual ~Client() = default;
  // A command: a button or check box of this window was clicked (id of the
  // control), or a menu item or accelerator of this frame was chosen.
  virtual void command(int id) = 0;
  // The window is asked to close (a frame only). The window object decides
  // and destroys itself when it may close.
  virtual void close_requested() = 0;
  // The window has been moved (a frame only).
  virtual void moved() = 0;
  // Files were dropped on the window (a frame with accept_files only). The
  // port finishes the drop after this returns.
  virtual void files_dropped(const std::vector<std::string>& names) = 0;
  // Paint the window; the background has been erased already.
  virtual void paint(Painter& painter, bool erase, Rect area) = 0;
  // The keyboard focus went from this window to `to` (0: to no window of the
  // application). Called when it is safe to show a box.
  virtual void focus_lost(Handle to) = 0;
  // A frame stops being the active window (a box or dialog came up, or
  // another program's window), or becomes it again. On activation the client
  // names the window that is to have the focus; the desktop gives it the
  // focus when it can, and otherwise gives it to the frame itself (0 asks
  // for that).
  virtual void deactivated() {}
  virtual Handle activated() { return 0; }
  // An edit asks whether a typed character (one or two bytes) may go in.
  virtual bool accepts_char(std::string_view character) = 0;
  // A GDI object for painting this window (its background brush) could not
  // be made; the port paints with the system's default instead. May come
  // during a paint.
  virtual void gdi_object_failed() {}
};

// The message loop's view of the application.
class Loop {
 public:
  virtual ~Loop() = default;
  // Offered every key message before it is dispatched; `target` is the
  // client of the window the message is bound for (nullptr when none).
  // Returns true when the message is consumed and must not be dispatched.
  virtual bool preprocess(Client* target, const Message& message) = 0;
};

struct CreateParams {
  Kind kind = Kind::window;
  Handle parent = 0;
  int id = 0;
  std::string text;
  Rect rect;
  unsigned style = 0;     // Windows WS_* and control style bits
  unsigned ex_style = 0;  // Windows WS_EX_* bits
  int text_limit = 0;     // edits: bytes that may be typed or pasted; 0 = none
  int large_icon = 0;     // frames: icon resource ids
  int small_icon = 0;
  Colour background{255, 255, 255};
  Client* client = nullptr;
};

// Windows and controls. create() returns 0 when the window cannot be made.
Handle create(const CreateParams& params);
void destroy(Handle window);  // children go with it
void set_text(Handle window, std::string_view text);
std::string text(Handle window);  // whole text, Shift-JIS
void show(Handle window, int show_command);
bool is_visible(Handle window);
void enable(Handle window, bool enabled);
void set_focus(Handle window);
Handle focus();
int control_id(Handle window);
void set_check(Handle window, int state);
int check(Handle window);
void set_background(Handle window, Colour colour);
// Gives a frame the menu of this resource id (0: none); false when the menu
// cannot be loaded, and the frame keeps the menu it had.
bool set_menu(Handle frame, int menu);
void set_icons(Handle frame, int large_icon, int small_icon);
void invalidate(Handle window, bool erase);
void update(Handle window);             // paints at once what is invalid
Rect window_rect(Handle window);        // frames: on the screen; children: in the parent's client
void move_to(Handle window, Point at);  // keeps the size
void resize(Handle window, Size size);

// Single-line edits.
enum class EditOp { undo, cut, copy, paste, delete_selection, clear, empty_undo };
void edit(Handle window, EditOp op);
void set_text_limit(Handle window, int bytes);

// Boxes and dialogs. A box with owner 0 has no owner window. Returns the
// button pressed: 1 OK, 6 Yes, 7 No.
int message_box(Handle owner, std::string_view text, std::string_view caption, unsigned flags);
// Runs a dialog modally until it is closed; false when it cannot be made.
bool run_dialog(Handle owner, int resource);

// Resources of the program.
enum class Resource { accelerators, dialog };
bool has_resource(Resource type, int id);
// A text of the string table, or nothing when there is none with this id.
std::optional<std::string> load_string(int id);

// Screen and fonts.
Size screen_size();
FontHandle create_font(const FontSpec& spec);  // 0 when it cannot be made
void delete_font(FontHandle font);

// The message loop: runs until quit() and returns its status.
int run_message_loop(Loop& loop);
void quit(int status);

}  // namespace desktop
