/*
 * Runs a modal dialog from its resource id. A missing resource or a failed run is reported through
 * the parent's application and gives -1; with no parent, nothing is reported.
 */
#include "ui/dialog.h"

#include <string>

#include "ui/application.h"

namespace ui {

int TDialog::Execute() {
  TApplication* app = parent_ ? parent_->GetApplication() : nullptr;
  const std::string id = std::to_string(resource_);
  if (!desktop::has_resource(desktop::Resource::dialog, resource_)) {
    if (app)
      app->ReportFailure(Failure::resource_missing, id);
    return -1;
  }
  if (!desktop::run_dialog(parent_ ? parent_->GetHandle() : 0, resource_)) {
    if (app)
      app->ReportFailure(Failure::dialog_create, id);
    return -1;
  }
  return 1;
}

}  // namespace ui
