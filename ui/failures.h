#pragma once
// The windowing layer's own failures and their messages, which come from the
// string table of the program's resources.
#include <stdexcept>
#include <string>
#include <string_view>

namespace ui {

enum class Failure {
  window_create,        // "%s": the window's name
  out_of_memory,        //
  unhandled_exception,  //
  menu_load,            // "%d": the menu's resource id
  gdi_object,           //
  dialog_create,        // "%d": the dialog's resource id
  resource_missing,     // "%d": the resource id
};

// The message of a failure, with `argument` in place of its "%s" or "%d".
// A message missing from the string table is replaced by the one that says
// its resource is missing.
std::string FailureText(Failure failure, std::string_view argument = {});

// Thrown by TWindow::Create when the native window cannot be made.
class WindowCreateFailed : public std::runtime_error {
 public:
  explicit WindowCreateFailed(std::string name)
      : std::runtime_error("a window cannot be created"), name_(std::move(name)) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace ui
