/*
 * The constructors of TButton, TCheckBox and TStatic only fill in the window's attributes through
 * Place: kind, id, rectangle and style bits, with a tab stop for the button and check box. The
 * check-box calls go to the native window and need its handle.
 */
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/static_text.h"
#include "ui/styles.h"

namespace ui {

namespace {

void Place(TWindow::Attributes& attr, desktop::Kind kind, int id, int x, int y, int w, int h) {
  attr.kind = kind;
  attr.id = id;
  attr.rect = {x, y, w, h};
}

}  // namespace

TButton::TButton(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h,
                 bool is_default)
    : TWindow(parent, text) {
  Place(Attr(), desktop::Kind::button, id, x, y, w, h);
  Attr().style |= ws_tabstop | (is_default ? bs_defpushbutton : bs_pushbutton);
}

TCheckBox::TCheckBox(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h)
    : TWindow(parent, text) {
  Place(Attr(), desktop::Kind::check_box, id, x, y, w, h);
  Attr().style |= ws_tabstop | bs_autocheckbox;
}

int TCheckBox::GetCheck() const {
  // Before the handle exists the box reads as unticked, and SetCheck does nothing.
  return GetHandle() ? desktop::check(GetHandle()) : 0;
}

void TCheckBox::SetCheck(int state) {
  if (GetHandle())
    desktop::set_check(GetHandle(), state);
}

TStatic::TStatic(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h,
                 int text_limit)
    : TWindow(parent, text), text_limit_(text_limit) {
  Place(Attr(), desktop::Kind::static_text, id, x, y, w, h);
  Attr().style |= ss_left;
}

}  // namespace ui
