// Transcript lines of the scenario language, made from plain views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario/views.h"

namespace {

using scenario::Answer;
using scenario::ControlKind;

// Box lines list the set flags in order (owned or free, then yesno, then excl), followed by the
// two texts quoted. Inside the quotes, a quote becomes \" and a backslash becomes \\, so a"b
// prints as "a\"b".
TEST(ScenarioViews, Boxes) {
  EXPECT_EQ(scenario::box_line({false, false, false, "KOV0", "FIND", Answer::ok}),
            "box free \"KOV0\" \"FIND\" -> ok");
  EXPECT_EQ(scenario::box_line({true, true, true, "a\"b", "c\\d", Answer::no}),
            "box owned yesno excl \"a\\\"b\" \"c\\\\d\" -> no");
  // A dialog line gives the resource number, then the quoted caption, and ends in "-> ok".
  EXPECT_EQ(scenario::dialog_line(22000, "About"), "dialog 22000 \"About\" -> ok");
}

// Only true states print for checked and focus. Visible and enabled print their opposites,
// "hidden" and "disabled", when false, so the edit case shows no "unchecked" or focus word.
TEST(ScenarioViews, Controls) {
  // The fields are positional: id, kind, text, checked, visible, enabled, focus, then x y w h.
  scenario::ControlView check{106, ControlKind::check, "5 ", true, true, true, true, {1, 2, 3, 4}};
  EXPECT_EQ(scenario::control_line(check),
            "control 106 check \"5 \" checked visible enabled focus at 1 2 size 3 4");
  scenario::ControlView edit{501, ControlKind::edit, "", false, false, false, false, {}};
  EXPECT_EQ(scenario::control_line(edit), "control 501 edit \"\" hidden disabled at 0 0 size 0 0");
}

// Both lines take a pointer, and a null pointer prints "none". A focus of 0 inside a window prints
// "focus none".
TEST(ScenarioViews, WindowAndFrame) {
  const scenario::WindowView window{{190, 201, 232}, 0};
  EXPECT_EQ(scenario::window_line(&window), "window background 190 201 232 focus none");
  EXPECT_EQ(scenario::window_line(nullptr), "window none");
  const scenario::FrameView frame{"Velkorin.neexe", {0, 0, 1024, 768}};
  EXPECT_EQ(scenario::frame_line(&frame), "frame \"Velkorin.neexe\" at 0 0 size 1024 768");
  EXPECT_EQ(scenario::frame_line(nullptr), "frame none");
}

// Files and dirs differ on the archive bit. A file prints nothing for archive and "-a" when it is
// clear. A dir prints nothing by default and "+a" when archive is set. Dirs carry no size.
TEST(ScenarioViews, Entries) {
  using scenario::attr_archive;
  using scenario::attr_hidden;
  using scenario::attr_read_only;
  EXPECT_EQ(scenario::entry_line({"C:\\KOV", true, 0, 0}), "dir C:\\KOV");
  EXPECT_EQ(scenario::entry_line({"C:\\KOV", true, 0, attr_read_only | attr_archive}),
            "dir C:\\KOV +r +a");
  EXPECT_EQ(scenario::entry_line({"C:\\a.txt", false, 3, attr_archive}), "file C:\\a.txt 3");
  EXPECT_EQ(scenario::entry_line({"C:\\a.txt", false, 3, attr_hidden}), "file C:\\a.txt 3 +h -a");
}

TEST(ScenarioViews, Paint) {
  // An empty paint list still yields the single line "painted nothing", not an empty vector.
  EXPECT_EQ(scenario::paint_lines({}), std::vector<std::string>{"painted nothing"});
  EXPECT_EQ(scenario::paint_lines({{3, 4, "big", 40, 20, {255, 0, 0}, true}}),
            std::vector<std::string>{
                "text \"big\" at 3 4 height 40 width 20 colour 255 0 0 transparent"});
}

}  // namespace
