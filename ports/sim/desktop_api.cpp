// ui/desktop.h in the simulator: each function goes to the desktop of the
// running program, after the faults set for it (desktop_faults.h). A window
// fault only ever throws, so showing, focusing and the texts just count.
#include <stdexcept>

#include "ports/sim/desktop_faults.h"
#include "ports/sim/environment.h"
#include "ports/sim/sim_desktop.h"
#include "resources/resource_table.h"
#include "ui/desktop.h"

namespace desktop {
namespace {

using sim::desktop_fault_due;
using sim::DesktopOp;

// Every function below acts on the desktop sim::current_desktop gives at the moment of the call.
sim::Desktop& current() {
  return sim::current_desktop();
}

// Whether the resource table has this entry.
template <class Lookup>
bool found(Lookup&& lookup) {
  // The resource lookups signal a missing entry with std::out_of_range. Their results are dropped,
  // so only whether they throw counts. Other exceptions pass through.
  try {
    lookup();
    return true;
  } catch (const std::out_of_range&) {
    return false;
  }
}

}  // namespace

Handle create(const CreateParams& params) {
  // A due create fault gives a zero handle, and the desktop is not asked.
  if (desktop_fault_due(DesktopOp::create))
    return 0;
  return current().create(params);
}
void destroy(Handle window) {
  current().destroy(window);
}
void set_text(Handle window, std::string_view text) {
  // The result is ignored, as the opening comment explains. Only set_text, text, show and
  // set_focus count window operations; visibility, enabling, checks and geometry never consult the
  // faults.
  desktop_fault_due(DesktopOp::window);
  current().set_text(window, text);
}
std::string text(Handle window) {
  desktop_fault_due(DesktopOp::window);
  return current().text(window);
}
void show(Handle window, int show_command) {
  desktop_fault_due(DesktopOp::window);
  current().show(window, show_command);
}
bool is_visible(Handle window) {
  return current().is_visible(window);
}
void enable(Handle window, bool enabled) {
  current().enable(window, enabled);
}
void set_focus(Handle window) {
  desktop_fault_due(DesktopOp::window);
  current().set_focus(window);
}
Handle focus() {
  return current().focus();
}
int control_id(Handle window) {
  return current().control_id(window);
}
void set_check(Handle window, int state) {
  current().set_check(window, state);
}
int check(Handle window) {
  return current().check(window);
}
void set_background(Handle window, Colour colour) {
  current().set_background(window, colour);
}
bool set_menu(Handle frame, int menu) {
  // Menu 0 takes the menu away and skips both the fault and the resource check. For any other ID,
  // a due menu fault gives false before the menu is looked up. A menu the resource table lacks
  // also gives false, and in both cases the frame's menu is left as it was.
  if (menu != 0 && (desktop_fault_due(DesktopOp::menu) || !found([&] { resources::menu(menu); })))
    return false;
  current().set_menu(frame, menu);
  return true;
}
// Icons do nothing in the simulator.
void set_icons(Handle, int, int) {}
void invalidate(Handle window, bool erase) {
  current().invalidate(window, erase);
}
void update(Handle window) {
  current().update(window);
}
Rect window_rect(Handle window) {
  return current().window_rect(window);
}
void move_to(Handle window, Point at) {
  current().move_to(window, at);
}
void resize(Handle window, Size size) {
  current().resize(window, size);
}
void edit(Handle window, EditOp op) {
  current().edit(window, op);
}
void set_text_limit(Handle window, int bytes) {
  current().set_text_limit(window, bytes);
}

// Boxes never consult the faults.
int message_box(Handle owner, std::string_view text, std::string_view caption, unsigned flags) {
  return current().message_box(owner, text, caption, flags);
}

bool run_dialog(Handle owner, int resource) {
  // A due dialog fault reports the dialog as not run. Otherwise the result is true once run_dialog
  // has returned, whatever happened inside it.
  if (desktop_fault_due(DesktopOp::dialog))
    return false;
  current().run_dialog(owner, resource);
  return true;
}

bool has_resource(Resource type, int id) {
  // A due resource fault makes every resource kind look missing. Otherwise accelerators and
  // dialogs are looked up in the table, and any other kind is reported missing.
  if (desktop_fault_due(DesktopOp::resource))
    return false;
  switch (type) {
    case Resource::accelerators:
      return found([&] { resources::accelerators(id); });
    case Resource::dialog:
      return found([&] { resources::dialog(id); });
  }
  return false;
}

// Strings are never faulted; a null from the table means there is no such string.
std::optional<std::string> load_string(int id) {
  if (const char* text = resources::string(id))
    return std::string(text);
  return std::nullopt;
}
Size screen_size() {
  return current().screen_size();
}
FontHandle create_font(const FontSpec& spec) {
  // A due font fault gives the zero font handle, and the desktop makes no font.
  if (desktop_fault_due(DesktopOp::font))
    return 0;
  return current().create_font(spec);
}
void delete_font(FontHandle font) {
  current().delete_font(font);
}
int run_message_loop(Loop& loop) {
  return current().run_message_loop(loop);
}
void quit(int status) {
  current().quit(status);
}

}  // namespace desktop
