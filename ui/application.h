#pragma once
// The application object: the main window, the message loop with its
// pre-processing walk, the application's own commands and its box service.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sys/guard.h"
#include "ui/desktop.h"
#include "ui/frame_window.h"

namespace ui {

class TApplication : public desktop::Loop {
 public:
  explicit TApplication(std::string_view name);
  ~TApplication() override;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Initialises, makes the main window, creates and shows it and runs the
  // message loop until the main window is gone. Returns the exit status.
  int Run();

  const std::string& GetName() const { return name_; }
  TFrameWindow* GetMainWindow() const { return main_window_.get(); }
  void SetMainWindow(std::unique_ptr<TFrameWindow> frame);

  // The main window has been destroyed: the message loop ends.
  void MainWindowDestroyed();

  // The application's box service: a missing caption becomes the
  // application's name; a box without an owner is task-modal.
  int MessageBox(desktop::Handle owner, std::string_view text, std::string_view caption,
                 unsigned flags);

  // The application's commands and dropped files, after the windows.
  virtual bool Dispatch(int command);
  virtual void EvDropFiles(const std::vector<std::string>& names);

  // Runs a handler; an exception that escapes it is reported with the
  // layer's own message and goes no further.
  template <class Body>
  void Guard(Body&& body) {
    sys::guarded(body, [this] { ReportUnhandled(); });
  }

  bool preprocess(desktop::Client* target, const desktop::Message& message) override;

 protected:
  virtual void InitMainWindow() = 0;

 private:
  void ReportUnhandled();

  std::string name_;
  std::unique_ptr<TFrameWindow> main_window_;
  int show_command_;
};

}  // namespace ui
