/*
 * Runs the program around one main window: Run builds and shows it under a guard, then lends this
 * object to the message loop, whose preprocess offers each key message to the target window and
 * then its parents. Failures appear as boxes with the application's name.
 */
#include "ui/application.h"

#include <new>

#include "ui/styles.h"

namespace ui {

TApplication::TApplication(std::string_view name) : name_(name), show_command_(sw_shownormal) {}

TApplication::~TApplication() = default;

int TApplication::Run() {
  bool made = false;
  // The second body runs while the exception is handled, as ReportException's rethrow needs;
  // `made` stays false if InitMainWindow or Create throws.
  sys::guarded(
      [&] {
        InitMainWindow();
        main_window_->Create();
        made = true;
      },
      [&] {
        // No half-built window stays behind the message.
        if (main_window_)
          main_window_->Destroy();
        ReportException();
      });
  if (!made)
    return exit_status_failed;
  main_window_->Show(show_command_);
  // quit(0) from MainWindowDestroyed makes this return 0.
  return desktop::run_message_loop(*this);
}

void TApplication::SetMainWindow(std::unique_ptr<TFrameWindow> frame) {
  main_window_ = std::move(frame);
  main_window_->SetApplication(this);
}

void TApplication::MainWindowDestroyed() {
  desktop::quit(0);
}

int TApplication::MessageBox(desktop::Handle owner, std::string_view text, std::string_view caption,
                             unsigned flags) {
  if (caption.empty())
    caption = name_;
  // Task-modal: an ownerless box still blocks the application's windows.
  if (owner == 0)
    flags |= mb_taskmodal;
  return desktop::message_box(owner, text, caption, flags);
}

bool TApplication::Dispatch(int) {
  return false;
}

void TApplication::EvDropFiles(const std::vector<std::string>&) {}

bool TApplication::preprocess(desktop::Client* target, const desktop::Message& message) {
  for (auto* window = dynamic_cast<TWindow*>(target); window; window = window->GetParent()) {
    bool consumed = false;
    // A handler that throws is reported and counts as not consumed, so the walk goes on to the
    // parent.
    Guard([&] { consumed = window->PreProcessMsg(message); });
    if (consumed)
      return true;
  }
  return false;
}

void TApplication::ReportFailure(Failure failure, std::string_view argument) {
  desktop::Handle owner = main_window_ ? main_window_->GetHandle() : 0;
  MessageBox(owner, FailureText(failure, argument), name_, mb_ok | mb_iconexclamation);
}

void TApplication::ReportGdiFailure() {
  if (gdi_failure_reported_)
    return;
  // Set before the box, whose own loop may paint again.
  gdi_failure_reported_ = true;
  ReportFailure(Failure::gdi_object);
}

bool TApplication::ReportException() {
  try {
    // Rethrows to sort the exception by type; only WindowCreateFailed yields true, and Guard then
    // ends the process.
    throw;
  } catch (const WindowCreateFailed& failed) {
    // The program ends after this message; no half-built window stays.
    if (main_window_)
      main_window_->Destroy();
    ReportFailure(Failure::window_create, failed.name());
    return true;
  } catch (const std::bad_alloc&) {
    ReportFailure(Failure::out_of_memory);
  } catch (...) {
    ReportFailure(Failure::unhandled_exception);
  }
  return false;
}

}  // namespace ui
