/*
 * Serves the program's menu, accelerator table, about dialog and string table from static data
 * built on first use. Each of the first three lookups knows one id and throws std::out_of_range
 * for any other; string returns nullptr instead. The returned references stay valid for the whole
 * run.
 */
#include "resources/resource_table.h"

#include <stdexcept>

#include "resources/resource_defs.h"

namespace resources {

const std::vector<MenuItem>& menu(int id) {
  // Each item pairs a pop-up with its one command: the File pop-up holds Exit, the Help pop-up
  // holds About.
  static const std::vector<MenuItem> main_menu = {
      {TEXT_MENU_FILE, TEXT_MENU_EXIT, CM_EXIT},
      {TEXT_MENU_HELP, TEXT_MENU_ABOUT, CM_ABOUT},
  };
  if (id != IDM_MAIN)
    throw std::out_of_range("menu");
  return main_menu;
}

// Shift+Delete cuts, Ctrl+Insert copies, Shift+Insert pastes, Ctrl+Delete clears, Alt+Backspace
// undoes, and F3 alone sends CM_F3.
const std::vector<Accelerator>& accelerators(int id) {
  //                                                 key      shift  ctrl   alt    command
  static const std::vector<Accelerator> main_table = {
      {KEY_DELETE, true, false, false, CM_EDIT_CUT},
      {KEY_INSERT, false, true, false, CM_EDIT_COPY},
      {KEY_INSERT, true, false, false, CM_EDIT_PASTE},
      {KEY_DELETE, false, true, false, CM_EDIT_CLEAR},
      {KEY_BACK, false, false, true, CM_EDIT_UNDO},
      {KEY_F3, false, false, false, CM_F3},
  };
  if (id != IDA_MAIN)
    throw std::out_of_range("accelerators");
  return main_table;
}

const Dialog& dialog(int id) {
  // Controls 22001 to 22003 are the about text and two empty ones; id 1 is the OK button.
  static const Dialog about = {IDD_ABOUT,
                               ABOUT_CAPTION,
                               36,
                               17,
                               145,
                               65,
                               {
                                   {22001, ABOUT_TEXT, 12, 4, 120, 36},
                                   {22002, "", 2, 27, 200, 17},
                                   {22003, "", 136, 55, 66, 8},
                                   {1, ABOUT_OK, 52, 44, 40, 14},
                               }};
  if (id != IDD_ABOUT)
    throw std::out_of_range("dialog");
  return about;
}

const char* string(int id) {
  struct Entry {
    int id;
    const char* text;
  };
  // Searched in order; the texts holding %s or %d are format strings for the caller to fill.
  static constexpr Entry table[] = {
      {IDS_ABOUT_HINT, TEXT_ABOUT_HINT},
      {IDS_WINDOW_CREATE_FAILED, TEXT_WINDOW_CREATE_FAILED},
      {IDS_OUT_OF_MEMORY, TEXT_OUT_OF_MEMORY},
      {IDS_UNHANDLED_EXCEPTION, TEXT_UNHANDLED_EXCEPTION},
      {IDS_MENU_LOAD_FAILED, TEXT_MENU_LOAD_FAILED},
      {IDS_GDI_CREATE_FAILED, TEXT_GDI_CREATE_FAILED},
      {IDS_DIALOG_CREATE_FAILED, TEXT_DIALOG_CREATE_FAILED},
      {IDS_RESOURCE_NOT_FOUND, TEXT_RESOURCE_NOT_FOUND},
  };
  for (const Entry& entry : table) {
    if (entry.id == id)
      return entry.text;
  }
  return nullptr;
}

}  // namespace resources
