/*
 * Formats target views into the transcript's one-line records. Each function writes a fixed
 * keyword, then its fields in a fixed order; texts go through quoted and paths through plain.
 * Small tables turn enum values into words. Absence is still reported: a null window or frame
 * gives a "none" line, and an empty paint list gives one line of its own, so every look prints
 * something.
 */
#include "scenario/views.h"

#include "scenario/transcript_text.h"

namespace scenario {
namespace {

struct KindName {
  ControlKind kind;
  const char* name;
};

constexpr KindName kind_names[] = {
    {ControlKind::button, "button"},      {ControlKind::check, "check"},
    {ControlKind::static_text, "static"}, {ControlKind::edit, "edit"},
    {ControlKind::other, "window"},
};

// A linear search of kind_names; a kind missing from the table comes out as "?".
// ControlKind::other is written as "window", not "other".
const char* kind_name(ControlKind kind) {
  for (const KindName& entry : kind_names) {
    if (entry.kind == kind)
      return entry.name;
  }
  return "?";
}

struct AnswerName {
  Answer answer;
  const char* name;
};

constexpr AnswerName answer_names[] = {
    {Answer::ok, "ok"}, {Answer::yes, "yes"}, {Answer::no, "no"}};

// An answer missing from answer_names is written as "?".
const char* answer_name(Answer answer) {
  for (const AnswerName& entry : answer_names) {
    if (entry.answer == answer)
      return entry.name;
  }
  return "?";
}

std::string colour_words(Colour colour) {
  return std::to_string(colour.r) + " " + std::to_string(colour.g) + " " + std::to_string(colour.b);
}

std::string place_words(Place place) {
  return "at " + std::to_string(place.x) + " " + std::to_string(place.y) + " size " +
         std::to_string(place.w) + " " + std::to_string(place.h);
}

// Writes only what departs from the usual. Read-only, hidden and system appear as +r, +h and +s
// when set. The archive bit is reported the other way round per kind: +a for a directory that has
// it, -a for a file that lacks it. For example, a file with attributes 33 (1 plus 32) gives " +r",
// and a directory with 0 gives nothing.
std::string attribute_words(const Entry& entry) {
  std::string words;
  const unsigned bits = entry.attributes;
  if ((bits & attr_read_only) != 0)
    words += " +r";
  if ((bits & attr_hidden) != 0)
    words += " +h";
  if ((bits & attr_system) != 0)
    words += " +s";
  if (entry.directory && (bits & attr_archive) != 0)
    words += " +a";
  if (!entry.directory && (bits & attr_archive) == 0)
    words += " -a";
  return words;
}

}  // namespace

std::string control_line(const ControlView& control) {
  std::string line = "control " + std::to_string(control.id) + " " + kind_name(control.kind) + " " +
                     quoted(control.text);
  // Only check boxes report a checked state; the field is left out for every other kind.
  if (control.kind == ControlKind::check)
    line += control.checked ? " checked" : " unchecked";
  line += control.visible ? " visible" : " hidden";
  line += control.enabled ? " enabled" : " disabled";
  if (control.focus)
    line += " focus";
  return line + " " + place_words(control.place);
}

std::string window_line(const WindowView* window) {
  if (window == nullptr)
    return "window none";
  // A focus of 0 is printed as "none", not as an id.
  const std::string focus = window->focus == 0 ? "none" : std::to_string(window->focus);
  return "window background " + colour_words(window->background) + " focus " + focus;
}

std::string frame_line(const FrameView* frame) {
  if (frame == nullptr)
    return "frame none";
  return "frame " + quoted(frame->title) + " " + place_words(frame->place);
}

std::vector<std::string> paint_lines(const std::vector<DrawnText>& drawn) {
  if (drawn.empty())
    return {"painted nothing"};
  std::vector<std::string> lines;
  for (const DrawnText& text : drawn) {
    // One line per drawn text, in the order the target gave them, such as: text "A" at 10 20
    // height 12 width 6 colour 0 0 0 opaque.
    lines.push_back("text " + quoted(text.text) + " at " + std::to_string(text.x) + " " +
                    std::to_string(text.y) + " height " + std::to_string(text.height) + " width " +
                    std::to_string(text.width) + " colour " + colour_words(text.colour) +
                    (text.transparent ? " transparent" : " opaque"));
  }
  return lines;
}

std::string box_line(const BoxView& box) {
  // Words come in a fixed order: owned or free, then yesno and excl when set, then the quoted text
  // and caption, then the answer after the arrow.
  std::string line = box.owned ? "box owned" : "box free";
  if (box.yes_no)
    line += " yesno";
  if (box.exclamation)
    line += " excl";
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) of a chain
  // of + that starts with a literal.
  for (const std::string& part : {quoted(box.text), quoted(box.caption)}) {
    line += ' ';
    line += part;
  }
  line += " -> ";
  line += answer_name(box.answer);
  return line;
}

std::string dialog_line(int resource, const std::string& caption) {
  // A dialog is always reported with the answer ok.
  return "dialog " + std::to_string(resource) + " " + quoted(caption) + " -> ok";
}

std::string entry_line(const Entry& entry) {
  // Paths go through plain, so the backslashes in C:\... stay single. A file adds its size before
  // the attributes; a directory has no size.
  if (entry.directory)
    return "dir " + plain(entry.display) + attribute_words(entry);
  return "file " + plain(entry.display) + " " + std::to_string(entry.size) + attribute_words(entry);
}

}  // namespace scenario
