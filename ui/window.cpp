/*
 * Wraps a native window. Until Create() the Attributes describe it and afterwards the handle does;
 * most setters write to whichever exists. Each window owns its children. Create makes the native
 * window, and SetupWindow then creates the children in the order they were added. The
 * desktop::Client callbacks run the matching hooks inside the application's Guard.
 */
#include "ui/window.h"

#include "sys/guard.h"
#include "ui/application.h"
#include "ui/failures.h"
#include "ui/styles.h"

namespace ui {
namespace {

struct KindName {
  desktop::Kind kind;
  const char* name;
};

constexpr KindName kind_names[] = {
    {desktop::Kind::frame, "frame"},        {desktop::Kind::window, "window"},
    {desktop::Kind::button, "button"},      {desktop::Kind::check_box, "check"},
    {desktop::Kind::static_text, "static"}, {desktop::Kind::edit, "edit"},
};

}  // namespace

TWindow::TWindow(TWindow* parent, std::string_view title, TApplication* module)
    : parent_(parent), module_(module) {
  attr_.title = std::string(title);
  // A child starts visible; a top-level window starts with no style.
  attr_.style = parent ? ws_child | ws_visible : 0;
}

TWindow::~TWindow() {
  if (handle_)
    desktop::destroy(handle_);
  // Children are destroyed after this body. With their handles cleared, they skip their own
  // desktop::destroy call.
  ForgetHandles();
}

TWindow* TWindow::AdoptChild(std::unique_ptr<TWindow> child) {
  child->parent_ = this;
  child->attr_.style |= ws_child;
  children_.push_back(std::move(child));
  return children_.back().get();
}

TApplication* TWindow::GetApplication() const {
  if (module_)
    return module_;
  // The nearest module up the parent chain; a chain without one gives nullptr.
  return parent_ ? parent_->GetApplication() : nullptr;
}

TWindow* TWindow::FindWindow(desktop::Handle handle) {
  // Handle 0 is rejected here, so a window without a handle never matches.
  if (handle == 0)
    return nullptr;
  if (handle_ == handle)
    return this;
  for (auto& child : children_) {
    if (TWindow* found = child->FindWindow(handle))
      return found;
  }
  return nullptr;
}

void TWindow::Create() {
  desktop::CreateParams params;
  params.kind = attr_.kind;
  params.parent = parent_ ? parent_->handle_ : 0;
  params.id = attr_.id;
  params.text = attr_.title;
  params.rect = attr_.rect;
  params.style = attr_.style;
  params.ex_style = attr_.ex_style;
  params.text_limit = attr_.text_limit;
  params.large_icon = attr_.large_icon;
  params.small_icon = attr_.small_icon;
  params.background = background_;
  // Lets the native window report its events back to this object.
  params.client = this;
  handle_ = desktop::create(params);
  if (!handle_)
    throw WindowCreateFailed(GetName());
  // Runs only once the handle exists, so children get it as their parent. A child that fails
  // throws out of this Create, with this window already made.
  SetupWindow();
}

std::string TWindow::GetName() const {
  if (!attr_.title.empty())
    return attr_.title;
  std::string name;
  for (const KindName& entry : kind_names) {
    if (entry.kind == attr_.kind)
      name = entry.name;
  }
  // Example: an untitled edit with id 101 is named "edit 101"; with id 0, just "edit".
  return attr_.id != 0 ? name + " " + std::to_string(attr_.id) : name;
}

void TWindow::SetupWindow() {
  for (auto& child : children_)
    child->Create();
}

void TWindow::Destroy() {
  if (!handle_)
    return;
  desktop::Handle handle = handle_;
  // The whole subtree's handles are cleared before the native call, which uses the saved handle.
  ForgetHandles();
  desktop::destroy(handle);
}

void TWindow::ForgetHandles() {
  handle_ = 0;
  for (auto& child : children_)
    child->ForgetHandles();
}

void TWindow::Show(int show_command) {
  if (handle_) {
    desktop::show(handle_, show_command);
  } else if (show_command == sw_hide) {
    attr_.style &= ~ws_visible;
  } else {
    attr_.style |= ws_visible;
  }
}

bool TWindow::IsWindowVisible() const {
  return handle_ ? desktop::is_visible(handle_) : (attr_.style & ws_visible) != 0;
}

void TWindow::EnableWindow(bool enable) {
  if (handle_)
    desktop::enable(handle_, enable);
}

void TWindow::SetFocus() {
  if (!handle_)
    return;
  desktop::set_focus(handle_);
  // The hook runs only if the native focus really moved here.
  if (desktop::focus() == handle_)
    FocusGiven(handle_);
}

void TWindow::FocusGiven(desktop::Handle window) {
  // Passed up the parent chain; TFrameWindow stops it and remembers the window.
  if (parent_)
    parent_->FocusGiven(window);
}

void TWindow::SetWindowText(std::string_view text) {
  attr_.title = std::string(text);
  if (handle_)
    desktop::set_text(handle_, text);
}

std::string TWindow::GetWindowText() const {
  return handle_ ? desktop::text(handle_) : attr_.title;
}

void TWindow::Invalidate(bool erase) {
  if (handle_)
    desktop::invalidate(handle_, erase);
}

void TWindow::UpdateWindow() {
  if (handle_)
    desktop::update(handle_);
}

void TWindow::SetBkgndColor(desktop::Colour colour) {
  background_ = colour;
  if (handle_)
    desktop::set_background(handle_, colour);
}

desktop::Rect TWindow::GetWindowRect() const {
  return handle_ ? desktop::window_rect(handle_) : attr_.rect;
}

int TWindow::MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  return GetApplication()->MessageBox(handle_, text, caption, flags);
}

void TWindow::Paint(TDC&, bool, const desktop::Rect&) {}

bool TWindow::PreProcessMsg(const desktop::Message&) {
  return false;
}

bool TWindow::CanClose() {
  // The first child that refuses stops the walk; a window without children may close.
  for (auto& child : children_) {
    if (!child->CanClose())
      return false;
  }
  return true;
}

bool TWindow::Dispatch(int) {
  return false;
}

void TWindow::command(int id) {
  // The result is dropped, because a plain window has no further handler to try.
  GetApplication()->Guard([&] { Dispatch(id); });
}

void TWindow::close_requested() {}

void TWindow::moved() {
  GetApplication()->Guard([&] { EvMove(); });
}

void TWindow::files_dropped(const std::vector<std::string>& names) {
  TApplication* app = GetApplication();
  app->Guard([&] { app->EvDropFiles(names); });
}

void TWindow::paint(desktop::Painter& painter, bool erase, desktop::Rect area) {
  TApplication* app = GetApplication();
  // The callback reports a failed drawing object to the application.
  TDC dc(painter, [app] { app->ReportGdiFailure(); });
  app->Guard([&] { Paint(dc, erase, area); });
}

void TWindow::gdi_object_failed() {
  GetApplication()->ReportGdiFailure();
}

void TWindow::focus_lost(desktop::Handle to) {
  GetApplication()->Guard([&] { EvKillFocus(to); });
}

bool TWindow::accepts_char(std::string_view character) {
  return IsCharAccepted(character);
}

}  // namespace ui
