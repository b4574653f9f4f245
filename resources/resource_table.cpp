#include "resources/resource_table.h"

#include <stdexcept>

#include "resources/resource_defs.h"

namespace resources {

const std::vector<MenuItem>& menu(int id) {
  static const std::vector<MenuItem> main_menu = {
      {TEXT_MENU_FILE, TEXT_MENU_EXIT, CM_EXIT},
      {TEXT_MENU_HELP, TEXT_MENU_ABOUT, CM_ABOUT},
  };
  if (id != IDM_MAIN)
    throw std::out_of_range("menu");
  return main_menu;
}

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

}  // namespace resources
