// The simulated desktop driven through ui/desktop.h, with a small client in
// place of the windowing layer.
#include "ports/sim/sim_desktop.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ports/sim/edit_text.h"
#include "ports/sim/environment.h"
#include "sim_target/operator_actions.h"
#include "sim_target/views.h"
#include "ui/desktop.h"
#include "ui/styles.h"

namespace {

using desktop::Handle;
using desktop::Kind;

// Records each box and dialog as a transcript line, hands out yes/no answers in queue order, and
// on each wait runs the next queued action. A test must queue one action per wait it expects.
class TestHost : public sim::Host {
 public:
  void box_shown(const sim::ShownBox& box) override {
    lines.push_back(scenario::box_line(sim::box_view(box)));
  }
  void dialog_shown(int resource, const std::string& caption) override {
    lines.push_back(scenario::dialog_line(resource, caption));
  }
  int yes_no_answer() override {
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void wait_for_operator(desktop::Loop& loop) override {
    ++waits;
    actions.front()(loop);
    actions.pop_front();
  }

  std::vector<std::string> lines;
  std::deque<int> answers;
  std::deque<std::function<void(desktop::Loop&)>> actions;
  int waits = 0;
};

// Logs every callback the desktop makes as a string, so tests can compare whole sequences of
// events.
class TestClient : public desktop::Client {
 public:
  void command(int id) override { log.push_back("command " + std::to_string(id)); }
  void close_requested() override { log.push_back("close"); }
  void moved() override { log.push_back("moved"); }
  void files_dropped(const std::vector<std::string>& names) override {
    log.push_back("dropped " + std::to_string(names.size()));
  }
  void paint(desktop::Painter& painter, bool, desktop::Rect) override {
    if (on_paint)
      on_paint(painter);
  }
  void focus_lost(Handle to) override {
    log.push_back("focus lost");
    if (on_focus_lost)
      on_focus_lost(to);
  }
  bool accepts_char(std::string_view character) override {
    // With digits_only set, only a single byte from 0 to 9 passes. Any multi-byte character and
    // every letter are refused.
    return !digits_only || (character.size() == 1 && character[0] >= '0' && character[0] <= '9');
  }
  // A frame that keeps its focused control while a box is up, as the
  // windowing layer's frames do.
  void deactivated() override {
    if (keeps_focus)
      kept = desktop::focus();
  }
  // Returns the control kept on deactivation, or 0 when none was kept.
  Handle activated() override { return kept; }

  std::vector<std::string> log;
  bool keeps_focus = false;
  Handle kept = 0;
  std::function<void(desktop::Painter&)> on_paint;
  std::function<void(Handle)> on_focus_lost;
  bool digits_only = false;
};

// Records every message in order and never consumes one, so each still reaches its target.
class NoPreprocessing : public desktop::Loop {
 public:
  bool preprocess(desktop::Client*, const desktop::Message& message) override {
    messages.push_back(message);
    return false;
  }
  std::vector<desktop::Message> messages;
};

// Member order matters here. host comes before sim_desktop, which takes it; sim_desktop comes
// before use and operator_, which take it; and loop comes before operator_.
class SimDesktop : public ::testing::Test {
 protected:
  SimDesktop() : sim_desktop(host, {1024, 768}), use(sim_desktop) {
    // The frame then hands back its focused control when a box closes, as the box and validator
    // tests rely on.
    frame_client.keeps_focus = true;
    frame = make(Kind::frame, 0, 0, {0, 0, 1024, 768}, &frame_client);
    // Giving the frame a menu puts a menu bar on it, which shrinks the client window by
    // menu_bar_height.
    desktop::set_menu(frame, 100);
    window = make(Kind::window, frame, 0, {5, 5, 10, 10}, &window_client);
  }

  // By default a control is visible and has a text limit of 0, which the typing cases show means
  // no limit.
  Handle make(Kind kind, Handle parent, int id, desktop::Rect rect, desktop::Client* client,
              unsigned style = ui::ws_visible, int limit = 0) {
    desktop::CreateParams params;
    params.kind = kind;
    params.parent = parent;
    params.id = id;
    params.rect = rect;
    params.style = style;
    params.client = client;
    params.text_limit = limit;
    return desktop::create(params);
  }

  Handle make_edit(int id, int limit, TestClient* client) {
    return make(Kind::edit, window, id, {0, 0, 100, 20}, client, ui::ws_visible, limit);
  }

  TestHost host;
  sim::Desktop sim_desktop;
  sim::UseDesktop use;
  TestClient frame_client;
  TestClient window_client;
  NoPreprocessing loop;
  sim::Operator operator_{sim_desktop, loop};
  Handle frame = 0;
  Handle window = 0;
};

// The window was made at {5, 5, 10, 10}, yet it fills the frame below the menu bar. Its rect is
// relative to the frame, so it starts at 0 0.
TEST_F(SimDesktop, TheClientWindowFillsTheFrameBelowItsMenu) {
  const desktop::Rect rect = desktop::window_rect(window);
  EXPECT_EQ(rect.x, 0);
  EXPECT_EQ(rect.y, 0);
  EXPECT_EQ(rect.w, 1024);
  EXPECT_EQ(rect.h, 768 - sim::Desktop::menu_bar_height);
  EXPECT_EQ(desktop::screen_size().w, 1024);
}

TEST_F(SimDesktop, TheFrameHearsOfMovesThatMoveIt) {
  // Moving to the position the frame already has logs nothing; only a real change calls moved(),
  // and the size is kept.
  desktop::move_to(frame, {0, 0});
  EXPECT_TRUE(frame_client.log.empty());
  desktop::move_to(frame, {10, 20});
  EXPECT_EQ(frame_client.log, std::vector<std::string>{"moved"});
  EXPECT_EQ(desktop::window_rect(frame).x, 10);
  EXPECT_EQ(desktop::window_rect(frame).w, 1024);
}

struct TypingCase {
  int limit;
  std::string before;
  std::string typed;
  std::string after;
};

// Worked rows: limit 3 with "12" plus a two-byte character would make 4 bytes, so the character is
// dropped whole. With "12", "3", a two-byte character and "4" under limit 4, the two-byte one is
// refused but the later "4" still fits, giving "1234".
TEST_F(SimDesktop, TypingKeepsToTheLimitInWholeCharacters) {
  const TypingCase cases[] = {
      {3, "", "1234", "123"},
      {0, "", "12345", "12345"},
      {3, "12", "\x82\xa0", "12"},  // a double-byte character that does not fit
      {4, "12",
       "\x82\xa0"
       "3",
       "12\x82\xa0"},
      {4, "12",
       "3\x82\xa0"
       "4",
       "1234"},
      {2, "12345", "6", "12345"},  // a longer set text stays, nothing more goes in
  };
  // Each case gets a fresh edit with its own id, so no text or undo state carries over.
  int id = 100;
  for (const TypingCase& c : cases) {
    const Handle edit = make_edit(++id, c.limit, nullptr);
    desktop::set_text(edit, c.before);
    operator_.type(edit, c.typed);
    EXPECT_EQ(desktop::text(edit), c.after) << c.limit << " " << c.before << " + " << c.typed;
  }
}

// Six characters are typed, each as a down and an up message, for 12 in all. Index 2 is the down
// of "a", reported as key 'A'. Index 6 is "B" with shift. Index 8 is the two-byte character, which
// carries key 0.
TEST_F(SimDesktop, TheFilterRefusesCharacters) {
  TestClient client;
  client.digits_only = true;
  const Handle edit = make_edit(101, 10, &client);
  operator_.type(edit,
                 "1a2B\x82\xa0"
                 "3");
  EXPECT_EQ(desktop::text(edit), "123");
  // Every character went through the pre-processing, down and up.
  EXPECT_EQ(loop.messages.size(), 12u);
  EXPECT_EQ(loop.messages[2].key, static_cast<unsigned>('A'));
  EXPECT_EQ(loop.messages[6].key, static_cast<unsigned>('B'));
  EXPECT_TRUE(loop.messages[6].shift);
  EXPECT_EQ(loop.messages[8].key, 0u);
}

struct PasteCase {
  int limit;
  std::string before;
  std::string clipboard;
  std::string after;
};

// Only the text before the first \r\n or \n is pasted, and only as much as fits. With limit 4,
// "12" plus "3" and a two-byte character gives "123". When the first line is empty, nothing goes
// in.
TEST_F(SimDesktop, PastingTakesTheFirstLineAsFarAsItFits) {
  const PasteCase cases[] = {
      {0, "1", "23\r\n45", "123"},
      {0, "", "ab\ncd", "ab"},
      {4, "1", "2345", "1234"},
      {4, "12", "3\x82\xa0", "123"},
      {5, "12",
       "3\x82\xa0"
       "4",
       "123\x82\xa0"},
      {3, "123", "4", "123"},
      {0, "", "\r\nx", ""},
  };
  int id = 200;
  for (const PasteCase& c : cases) {
    const Handle edit = make_edit(++id, c.limit, nullptr);
    desktop::set_text(edit, c.before);
    desktop::set_focus(edit);
    sim_desktop.clipboard() = c.clipboard;
    desktop::edit(edit, desktop::EditOp::paste);
    EXPECT_EQ(desktop::text(edit), c.after) << c.limit << " " << c.before << " + " << c.clipboard;
  }
}

// Backspace removes the whole two-byte character, and undo restores both characters removed by the
// run of backspaces. A second undo takes them out again. After empty_undo, undo changes nothing.
// Shift decides the letter's case: "A" with shift, "b" without.
TEST_F(SimDesktop, EditingKeysAndOperations) {
  const Handle edit = make_edit(101, 0, nullptr);
  desktop::set_text(edit,
                    "1\x82\xa0"
                    "2");
  operator_.focus(edit);
  operator_.key({ui::vk_back, false, false, false});
  EXPECT_EQ(desktop::text(edit), "1\x82\xa0");
  operator_.key({ui::vk_back, false, false, false});
  EXPECT_EQ(desktop::text(edit), "1");
  // Backspaces one after another are one unit of undo; undo again redoes.
  desktop::edit(edit, desktop::EditOp::undo);
  EXPECT_EQ(desktop::text(edit),
            "1\x82\xa0"
            "2");
  desktop::edit(edit, desktop::EditOp::undo);
  EXPECT_EQ(desktop::text(edit), "1");
  desktop::edit(edit, desktop::EditOp::empty_undo);
  desktop::edit(edit, desktop::EditOp::undo);
  EXPECT_EQ(desktop::text(edit), "1");
  operator_.key({'A', true, false, false});
  operator_.key({'B', false, false, false});
  operator_.key({'7', false, false, false});
  EXPECT_EQ(desktop::text(edit), "1Ab7");
  desktop::edit(edit, desktop::EditOp::clear);
  EXPECT_EQ(desktop::text(edit), "");
  desktop::edit(edit, desktop::EditOp::undo);
  EXPECT_EQ(desktop::text(edit), "1Ab7");
  // What the undo put back is selected, so Delete takes it all.
  operator_.key({ui::vk_delete, false, false, false});
  EXPECT_EQ(desktop::text(edit), "");
}

// What one undo takes back after a run of edits, as the Windows edit
// control's single undo level does; the keys are those of the script.
TEST(SimEditUndo, UndoesTheLastUnit) {
  // Drives sim::EditText directly, without the desktop. Row "typing where an undo took text out":
  // "abc", undo gives "", "d" gives "d", undo gives "abc", and the second undo gives "d" again.
  enum Op { type_abc, type_d, paste_xy, backspace, cut_all, clear, undo };
  struct Case {
    const char* what;
    std::vector<Op> ops;
    const char* after;
    const char* after_second_undo;
  };
  const Case cases[] = {
      {"a typed run", {type_abc, undo}, "", "abc"},
      {"two typed runs at the caret join", {type_abc, type_d, undo}, "", "abcd"},
      {"a paste right after typing joins it", {type_abc, paste_xy, undo}, "", "abcxy"},
      {"typing right after a paste joins it", {paste_xy, type_d, undo}, "", "xyd"},
      {"backspaces", {type_abc, backspace, backspace, undo}, "abc", "a"},
      {"typing in place of backspaced characters",
       {type_abc, backspace, type_d, undo},
       "abc",
       "abd"},
      {"a cut", {type_abc, cut_all, undo}, "abc", ""},
      {"a clear", {type_abc, clear, undo}, "abc", ""},
      {"typing where an undo took text out joins the undo",
       {type_abc, undo, type_d, undo},
       "abc",
       "d"},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty EditText.
    sim::EditText edit;
    for (Op op : c.ops) {
      switch (op) {
        case type_abc:
          for (const char* character : {"a", "b", "c"})
            edit.type(character);
          break;
        case type_d:
          edit.type("d");
          break;
        case paste_xy:
          edit.paste("xy");
          break;
        case backspace:
          edit.backspace();
          break;
        case cut_all:
          edit.select_all();
          edit.delete_selection();
          break;
        case clear:
          edit.select_all();
          edit.backspace();
          break;
        case undo:
          edit.undo();
          break;
      }
    }
    EXPECT_EQ(edit.text(), c.after) << c.what;
    // A second undo redoes what the first took back, so it shows what the undone unit was.
    edit.undo();
    EXPECT_EQ(edit.text(), c.after_second_undo) << c.what;
  }
}

// A byte that is no whole character becomes the default two-byte character whether it is typed,
// pasted or set with set_text.
TEST_F(SimDesktop, TypedAndPastedBytesThatAreNoCharacterComeAsTheDefaultCharacter) {
  const Handle edit = make_edit(101, 0, nullptr);
  operator_.type(edit, "a\x83");
  EXPECT_EQ(desktop::text(edit), "a\x81\x45");
  sim_desktop.clipboard() = "\x85\x40";
  desktop::edit(edit, desktop::EditOp::paste);
  EXPECT_EQ(desktop::text(edit), "a\x81\x45\x81\x45");
  desktop::set_text(edit, "b\x83");
  EXPECT_EQ(desktop::text(edit), "b\x81\x45");
}

// Ctrl+Z toggles between undo and redo. Ctrl+V takes the first line "12345", puts it in place of
// the selected "ab", and cuts it to the limit of 4.
TEST_F(SimDesktop, ControlKeysPasteCutCopyAndUndoInEdits) {
  const Handle edit = make_edit(101, 4, nullptr);
  operator_.type(edit, "ab");
  operator_.key({'Z', false, true, false});
  EXPECT_EQ(desktop::text(edit), "");
  operator_.key({'Z', false, true, false});
  EXPECT_EQ(desktop::text(edit), "ab");
  // Ctrl+V pastes as Shift+Insert does: the first line, to the limit, in
  // place of the selection (the text the undo put back).
  sim_desktop.clipboard() = "12345\r\n6";
  operator_.key({'V', false, true, false});
  EXPECT_EQ(desktop::text(edit), "1234");
  desktop::edit(edit, desktop::EditOp::clear);
  operator_.key({'Z', false, true, false});
  EXPECT_EQ(desktop::text(edit), "1234");
  // Selecting through the simulated control's EditText gives Ctrl+C and Ctrl+X a selection to work
  // on.
  sim_desktop.find(edit)->edit.select_all();
  operator_.key({'C', false, true, false});
  EXPECT_EQ(sim_desktop.clipboard(), "1234");
  operator_.key({'X', false, true, false});
  EXPECT_EQ(desktop::text(edit), "");
  // Other letters with Ctrl type nothing, and Alt with a letter is no edit key.
  for (unsigned letter : {'A', 'B', 'Q'})
    operator_.key({letter, false, true, false});
  // Alt+V has Alt and not Ctrl, so it pastes nothing.
  operator_.key({'V', false, false, true});
  EXPECT_EQ(desktop::text(edit), "");
}

// Hiding an unfocused control leaves the focus alone, while hiding the focused one moves the focus
// to its parent. The focus_lost call is posted, and reaches the client only when deliver_posted
// runs.
TEST_F(SimDesktop, HidingTheFocusedControlMovesTheFocusToItsParent) {
  TestClient field_client;
  const Handle field = make_edit(501, 0, &field_client);
  const Handle other = make_edit(502, 0, nullptr);
  std::vector<Handle> told;
  field_client.on_focus_lost = [&](Handle to) { told.push_back(to); };
  operator_.focus(field);
  desktop::show(other, ui::sw_hide);
  EXPECT_EQ(desktop::focus(), field);
  desktop::show(field, ui::sw_hide);
  EXPECT_EQ(desktop::focus(), window);
  sim_desktop.deliver_posted();
  EXPECT_EQ(told, std::vector<Handle>{window});
  // Hiding a window hides what is in it: the focus leaves it too.
  desktop::show(field, ui::sw_shownormal);
  operator_.focus(field);
  desktop::show(window, ui::sw_hide);
  EXPECT_EQ(desktop::focus(), frame);
}

// A loop whose pre-processing shows a box on the key it is told of.
class BoxOnKeyDown : public desktop::Loop {
 public:
  // Shows an owned box from inside preprocessing when F5 goes down, so the box is up while that
  // key is still held.
  explicit BoxOnKeyDown(Handle owner) : m_owner(owner) {}
  bool preprocess(desktop::Client*, const desktop::Message& message) override {
    seen.push_back(message.type);
    if (message.type == desktop::Message::Type::key_down && message.key == 0x74)
      desktop::message_box(m_owner, "F5", "box", ui::mb_ok);
    return false;
  }
  std::vector<desktop::Message::Type> seen;

 private:
  Handle m_owner;
};

TEST_F(SimDesktop, AKeyReleasedWhileABoxIsUpGoesToTheBox) {
  using Type = desktop::Message::Type;
  BoxOnKeyDown boxing(window);
  sim::Operator keyboard(sim_desktop, boxing);
  keyboard.key({0x74, false, false, false});  // F5: a box comes up
  keyboard.key({0x75, false, false, false});  // F6: no box
  // The F5 key_up never reaches preprocessing because it went to the box, so only F6 shows both a
  // down and an up.
  EXPECT_EQ(boxing.seen, (std::vector<Type>{Type::key_down, Type::key_down, Type::key_up}));
  EXPECT_EQ(host.lines, std::vector<std::string>{"box owned \"F5\" \"box\" -> ok"});
}

// The validator takes the focus back and shows a box. The box's window is unknown to find(), so
// the focus moving to that box returns early instead of raising another box. The button briefly
// held the focus (its log shows "focus lost"), but the click's command was lost.
TEST_F(SimDesktop, AValidatorTakesTheFocusBackFromFocusLost) {
  TestClient field_client;
  const Handle field = make_edit(501, 0, &field_client);
  TestClient button_client;
  const Handle button = make(Kind::button, window, 230, {0, 0, 10, 10}, &button_client);
  const Handle other = make_edit(503, 0, nullptr);
  bool holding = true;
  // As the edits' validator: a box taking the focus is not leaving the
  // field for another control.
  field_client.on_focus_lost = [&](Handle to) {
    if (!holding || to == field || sim_desktop.find(to) == nullptr)
      return;
    desktop::set_focus(field);
    desktop::message_box(window, "bad", "caption", ui::mb_iconexclamation);
  };
  operator_.focus(field);
  operator_.click(button);
  EXPECT_EQ(desktop::focus(), field);
  EXPECT_TRUE(window_client.log.empty());  // the click was lost
  EXPECT_EQ(button_client.log, std::vector<std::string>{"focus lost"});
  operator_.focus(other);
  EXPECT_EQ(desktop::focus(), field);
  EXPECT_EQ(host.lines, (std::vector<std::string>{"box owned excl \"bad\" \"caption\" -> ok",
                                                  "box owned excl \"bad\" \"caption\" -> ok"}));
  // With the validator off, the click moves the focus and sends command 230 to the button's
  // parent, the window.
  holding = false;
  operator_.click(button);
  EXPECT_EQ(desktop::focus(), button);
  EXPECT_EQ(window_client.log, std::vector<std::string>{"command 230"});
}

// The hidden one (style 0), the disabled one and the static label send nothing. The auto check box
// sends command 4 on each click and toggles, so two clicks leave it at 0 with the focus on it.
TEST_F(SimDesktop, ClicksReachOnlyWhatTakesInput) {
  const Handle button = make(Kind::button, window, 1, {0, 0, 10, 10}, nullptr);
  const Handle hidden = make(Kind::button, window, 2, {0, 0, 10, 10}, nullptr, 0);
  const Handle disabled = make(Kind::button, window, 3, {0, 0, 10, 10}, nullptr);
  desktop::enable(disabled, false);
  const Handle box = make(Kind::check_box, window, 4, {0, 0, 10, 10}, nullptr,
                          ui::ws_visible | ui::bs_autocheckbox);
  const Handle label = make(Kind::static_text, window, 5, {0, 0, 10, 10}, nullptr);
  for (Handle h : {button, hidden, disabled, box, label, box})
    operator_.click(h);
  EXPECT_EQ(window_client.log, (std::vector<std::string>{"command 1", "command 4", "command 4"}));
  EXPECT_EQ(desktop::check(box), 0);
  EXPECT_EQ(desktop::focus(), box);
  // Space presses the focused box; a hidden parent takes nothing.
  operator_.key({0x20, false, false, false});
  EXPECT_EQ(desktop::check(box), 1);
  desktop::show(window, ui::sw_hide);
  operator_.click(button);
  EXPECT_EQ(window_client.log.size(), 4u);
  EXPECT_FALSE(desktop::is_visible(button));
}

TEST_F(SimDesktop, FrameActions) {
  // Alt+F4 and close() both reach close_requested, and the menu id arrives as a command.
  operator_.key({0x73, false, false, true});  // Alt+F4
  operator_.menu(2009);
  operator_.close();
  operator_.drop({"a", "b"});  // the frame does not accept files
  EXPECT_EQ(frame_client.log, (std::vector<std::string>{"close", "command 2009", "close"}));
}

// The box takes the focus, and when it closes the frame's activated() gives back the kept field.
// The posted focus_lost names the box's window, which find() does not know.
TEST_F(SimDesktop, ABoxTakesTheFocusAndTheActiveFrameGivesItBack) {
  TestClient field_client;
  const Handle field = make_edit(501, 0, &field_client);
  std::vector<Handle> told;
  field_client.on_focus_lost = [&](Handle to) { told.push_back(to); };
  operator_.focus(field);
  desktop::message_box(window, "a", "b", ui::mb_ok);
  EXPECT_EQ(desktop::focus(), field);
  // The field heard that the focus went to the box, a window none of the
  // program's.
  sim_desktop.deliver_posted();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(sim_desktop.find(told.front()), nullptr);
  // A frame that names no control has the focus itself, as Windows gives it.
  frame_client.keeps_focus = false;
  frame_client.kept = 0;
  EXPECT_TRUE(desktop::run_dialog(frame, 22000));
  EXPECT_EQ(desktop::focus(), frame);
}

// Alt turns a key into a system key unless Ctrl is also held, and F10 is a system key even with
// only Shift.
TEST_F(SimDesktop, F10AndAltMakeSystemKeys) {
  using Type = desktop::Message::Type;
  struct Case {
    scenario::Key key;
    Type down;
    Type up;
  };
  const Case cases[] = {
      {{0x74, false, false, false}, Type::key_down, Type::key_up},         // F5
      {{0x74, false, false, true}, Type::sys_key_down, Type::sys_key_up},  // Alt+F5
      {{0x74, false, true, true}, Type::key_down, Type::key_up},           // Ctrl+Alt+F5
      {{0x08, false, false, true}, Type::sys_key_down, Type::sys_key_up},  // Alt+Backspace
      {{0x79, true, false, false}, Type::sys_key_down, Type::sys_key_up},  // Shift+F10
  };
  for (const Case& c : cases) {
    loop.messages.clear();
    operator_.key(c.key);
    // F10 or Alt can start the menu bar, which would take the next case's key, so it is ended
    // after each case.
    sim_desktop.menu_bar().end();
    ASSERT_EQ(loop.messages.size(), 2u) << c.key.code;
    EXPECT_EQ(loop.messages[0].type, c.down) << c.key.code;
    EXPECT_EQ(loop.messages[1].type, c.up) << c.key.code;
  }
}

// Keys pressed one after another from a focused field, with what the field
// holds and the commands the frame got.
struct MenuCase {
  const char* what;
  std::vector<scenario::Key> keys;
  std::string text;
  std::vector<std::string> frame_log;
};

// Worked rows: after F10 the bar swallows the digit. Alt+F opens File, so one Escape closes the
// popup and a second leaves the bar. A letter that matches no item leaves the popup open, so it
// still needs two Escapes.
TEST_F(SimDesktop, TheMenuBarTakesTheKeysUntilItEnds) {
  constexpr scenario::Key f10{0x79, false, false, false};
  constexpr scenario::Key escape{0x1B, false, false, false};
  constexpr scenario::Key enter{0x0D, false, false, false};
  constexpr scenario::Key space{0x20, false, false, false};
  constexpr scenario::Key digit{'7', false, false, false};
  const auto letter = [](char c, bool alt = false) {
    return scenario::Key{unsigned(c), false, false, alt};
  };
  const MenuCase cases[] = {
      {"F10 then a digit", {f10, digit}, "", {}},
      {"F10, Escape, a digit", {f10, escape, digit}, "7", {}},
      {"F10 twice", {f10, f10, digit}, "7", {}},
      {"Alt+F needs two Escapes", {letter('F', true), escape, digit, escape, digit}, "7", {}},
      {"Alt+F, X chooses Exit", {letter('F', true), letter('X'), digit}, "7", {"command 24310"}},
      {"F10, H, A chooses About", {f10, letter('H'), letter('A')}, "", {"command 2009"}},
      {"F10, Enter, Enter chooses Exit", {f10, enter, enter}, "", {"command 24310"}},
      {"F10, Space opens File", {f10, space, digit, escape, escape, digit}, "7", {}},
      {"Alt with no mnemonic", {letter('Q', true), digit}, "7", {}},
      {"Alt+F4 from the menu", {f10, {0x73, false, false, true}}, "", {"close"}},
      {"a letter of no item", {letter('H', true), letter('X'), escape, escape, digit}, "7", {}},
  };
  TestClient field_client;
  // The same field serves every case; its text is emptied and the focus set again each time.
  const Handle field = make_edit(501, 0, &field_client);
  for (const MenuCase& c : cases) {
    frame_client.log.clear();
    desktop::set_text(field, "");
    operator_.focus(field);
    for (const scenario::Key& key : c.keys)
      operator_.key(key);
    EXPECT_EQ(desktop::text(field), c.text) << c.what;
    EXPECT_EQ(frame_client.log, c.frame_log) << c.what;
    // A click ends the menu too.
    operator_.focus(field);
    EXPECT_FALSE(sim_desktop.menu_bar().active()) << c.what;
  }
}

struct BoxCase {
  Handle owner;
  unsigned flags;
  std::deque<int> answers;
  int result;
  std::string line;
};

// An owner of 0 prints "free" and any other prints "owned". mb_taskmodal leaves no mark on the
// line. Yes/no boxes take their answer from host.answers, while ok boxes need none.
TEST_F(SimDesktop, BoxesAreShownAndAnswered) {
  const BoxCase cases[] = {
      {0, ui::mb_ok, {}, ui::id_ok, "box free \"T\" \"C\" -> ok"},
      {1, ui::mb_iconexclamation, {}, ui::id_ok, "box owned excl \"T\" \"C\" -> ok"},
      {0,
       ui::mb_yesno | ui::mb_taskmodal,
       {ui::id_yes},
       ui::id_yes,
       "box free yesno \"T\" \"C\" -> yes"},
      {1, ui::mb_yesno, {ui::id_no}, ui::id_no, "box owned yesno \"T\" \"C\" -> no"},
  };
  for (const BoxCase& c : cases) {
    host.lines.clear();
    host.answers = c.answers;
    EXPECT_EQ(desktop::message_box(c.owner, "T", "C", c.flags), c.result);
    EXPECT_EQ(host.lines, std::vector<std::string>{c.line});
  }
}

// Painting happens only when the loop is about to wait. Before the loop runs nothing is drawn. The
// queued action quits with 3, which becomes the loop's return value after one wait. Text drawn
// without a font chosen is 16 by 8, black and opaque.
TEST_F(SimDesktop, PaintsWhatIsInvalidBeforeWaiting) {
  const desktop::FontHandle font = desktop::create_font({.height = 40, .width = 20, .face = "x"});
  window_client.on_paint = [&](desktop::Painter& painter) {
    painter.text_out({1, 2}, "plain");
    painter.set_transparent();
    painter.set_text_colour({255, 0, 0});
    const desktop::FontHandle previous = painter.select_font(font);
    painter.text_out({3, 4}, "big");
    painter.select_font(previous);
  };
  EXPECT_EQ(scenario::paint_lines(sim::drawn_texts(sim_desktop)),
            std::vector<std::string>{"painted nothing"});
  host.actions.push_back([](desktop::Loop&) { desktop::quit(3); });
  EXPECT_EQ(desktop::run_message_loop(loop), 3);
  EXPECT_EQ(host.waits, 1);
  EXPECT_EQ(scenario::paint_lines(sim::drawn_texts(sim_desktop)),
            (std::vector<std::string>{
                "text \"plain\" at 1 2 height 16 width 8 colour 0 0 0 opaque",
                "text \"big\" at 3 4 height 40 width 20 colour 255 0 0 transparent"}));
  window_client.on_paint = [](desktop::Painter&) {};
  // update on a window with nothing invalid does not repaint, so the two texts remain.
  desktop::update(window);  // nothing is invalid
  EXPECT_EQ(scenario::paint_lines(sim::drawn_texts(sim_desktop)).size(), 2u);
  // After invalidation, the repaint draws nothing, and that replaces the earlier texts instead of
  // adding to them.
  desktop::invalidate(window, true);
  desktop::update(window);
  EXPECT_EQ(scenario::paint_lines(sim::drawn_texts(sim_desktop)),
            std::vector<std::string>{"painted nothing"});
}

TEST_F(SimDesktop, ShowsControls) {
  const Handle box =
      make(Kind::check_box, window, 106, {285, 12, 160, 40}, nullptr, ui::ws_visible | 3);
  desktop::set_text(box, "5 ");
  desktop::set_check(box, 1);
  desktop::set_focus(box);
  EXPECT_EQ(scenario::control_line(sim::control_view(sim_desktop, *sim_desktop.find(box))),
            "control 106 check \"5 \" checked visible enabled focus at 285 12 size 160 40");
  // Made with style 0, the edit is hidden, and it is disabled too.
  const Handle edit = make(Kind::edit, window, 501, {30, 150, 180, 30}, nullptr, 0);
  desktop::enable(edit, false);
  EXPECT_EQ(scenario::control_line(sim::control_view(sim_desktop, *sim_desktop.find(edit))),
            "control 501 edit \"\" hidden disabled at 30 150 size 180 30");
  desktop::set_background(window, {1, 2, 3});
  const auto window_view = sim::window_view(sim_desktop);
  ASSERT_TRUE(window_view.has_value());
  // The window line reports the focus by the focused control's id, 106.
  EXPECT_EQ(scenario::window_line(&*window_view), "window background 1 2 3 focus 106");
  // Destroying the window takes its controls with it, and the focus becomes 0.
  desktop::destroy(window);
  EXPECT_EQ(desktop::focus(), 0u);
  EXPECT_EQ(sim_desktop.find(box), nullptr);
}

}  // namespace
