#pragma once
// The application object: the main window, the message loop with its
// pre-processing walk, the application's own commands and its box service.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sys/guard.h"
#include "sys/process.h"
#include "ui/desktop.h"
#include "ui/failures.h"
#include "ui/frame_window.h"

namespace ui {

// The exit status of a program that ends because its windows could not be
// made, or its main window failed while it was being made.
constexpr int exit_status_failed = 1;

class TApplication : public desktop::Loop {
 public:
  explicit TApplication(std::string_view name);
  ~TApplication() override;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Initialises, makes the main window, creates and shows it and runs the
  // message loop until the main window is gone. Returns the exit status.
  // When anything fails while the main window is made, what was made of it
  // is destroyed, the failure is reported and the status is
  // exit_status_failed.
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
  // layer's own message and goes no further. A window that could not be
  // created ends the program after its message.
  template <class Body>
  void Guard(Body&& body) {
    sys::guarded(body, [this] {
      if (ReportException())
        sys::end_process(exit_status_failed);
    });
  }

  // Shows the layer's message for a failure in a box with the application's
  // name as caption, owned by the main window while it exists.
  void ReportFailure(Failure failure, std::string_view argument = {});
  // A font or brush for a paint could not be made: said once in a run.
  void ReportGdiFailure();

  bool preprocess(desktop::Client* target, const desktop::Message& message) override;

 protected:
  virtual void InitMainWindow() = 0;

 private:
  // Called while an exception is being handled: reports it. True when it
  // was a window that could not be created.
  bool ReportException();

  std::string name_;
  std::unique_ptr<TFrameWindow> main_window_;
  int show_command_;
  bool gdi_failure_reported_ = false;
};

}  // namespace ui
