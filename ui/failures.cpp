/*
 * Turns a Failure into its message: it looks up the string id, loads that string from the
 * resources and puts the argument into the first placeholder.
 */
#include "ui/failures.h"

#include "resources/resource_defs.h"
#include "ui/desktop.h"

namespace ui {
namespace {

struct FailureMessage {
  Failure failure;
  int string_id;
};

constexpr FailureMessage failure_messages[] = {
    {Failure::window_create, IDS_WINDOW_CREATE_FAILED},
    {Failure::out_of_memory, IDS_OUT_OF_MEMORY},
    {Failure::unhandled_exception, IDS_UNHANDLED_EXCEPTION},
    {Failure::menu_load, IDS_MENU_LOAD_FAILED},
    {Failure::gdi_object, IDS_GDI_CREATE_FAILED},
    {Failure::dialog_create, IDS_DIALOG_CREATE_FAILED},
    {Failure::resource_missing, IDS_RESOURCE_NOT_FOUND},
};

// Puts `argument` in place of the first "%s" or "%d" of `text`.
std::string Format(std::string text, std::string_view argument) {
  // A '%' not followed by 's' or 'd' is skipped, and a text without a placeholder comes back
  // unchanged. Example: "menu %d" with "12" gives "menu 12".
  for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
    if (at + 1 < text.size() && (text[at + 1] == 's' || text[at + 1] == 'd'))
      return text.replace(at, 2, argument);
  }
  return text;
}

}  // namespace

std::string FailureText(Failure failure, std::string_view argument) {
  int id = 0;
  for (const FailureMessage& entry : failure_messages) {
    if (entry.failure == failure)
      id = entry.string_id;
  }
  if (auto text = desktop::load_string(id))
    return Format(*text, argument);
  // Fallback: the resource-missing message with the id that failed to load, or only the bare
  // number if that message is missing too.
  const std::string number = std::to_string(id);
  if (auto missing = desktop::load_string(IDS_RESOURCE_NOT_FOUND))
    return Format(*missing, number);
  return number;
}

}  // namespace ui
