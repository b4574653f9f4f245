#include "sim_target/operator_actions.h"

#include <optional>

#include "text/sjis.h"
#include "ui/styles.h"

namespace sim {
namespace {

using desktop::Handle;
using desktop::Kind;
using desktop::Message;

constexpr unsigned vk_tab = 0x09;
constexpr unsigned vk_return = 0x0D;
constexpr unsigned vk_escape = 0x1B;
constexpr unsigned vk_space = 0x20;
constexpr unsigned vk_f4 = 0x73;
constexpr unsigned vk_f10 = 0x79;
constexpr unsigned button_type_mask = 0xF;

// F10, and a key pressed with Alt but not Ctrl, are system keys.
bool is_system_key(const Key& key) {
  return !key.ctrl && (key.alt || key.code == vk_f10);
}

Message message_for(bool down, const Key& key) {
  using Type = Message::Type;
  const Type type = is_system_key(key) ? (down ? Type::sys_key_down : Type::sys_key_up)
                                       : (down ? Type::key_down : Type::key_up);
  return Message{type, key.code, key.shift, key.ctrl, key.alt};
}

// The character a key makes, as the menu sees it: a letter in the case that
// Shift gives, a digit, Enter, Space; a Ctrl key makes a control character,
// of which only Ctrl+Space counts.
std::optional<char> menu_character(const Key& key) {
  if (key.code == vk_space)
    return ' ';
  if (key.ctrl)
    return std::nullopt;
  if (key.code == vk_return)
    return '\r';
  if (key.code == vk_tab)
    return '\t';
  if (key.code >= 'A' && key.code <= 'Z')
    return static_cast<char>(key.shift ? key.code : key.code - 'A' + 'a');
  if (key.code >= '0' && key.code <= '9' && !key.shift)
    return static_cast<char>(key.code);
  return std::nullopt;
}

Key key_for_character(std::string_view character) {
  Key key;
  if (character.size() == 1) {
    key.code = scenario::key_code_of(character[0]);
    key.shift = character[0] >= 'A' && character[0] <= 'Z';
  }
  return key;
}

}  // namespace

desktop::Client* Operator::frame_client() {
  Window* frame = m_desktop.frame();
  return frame == nullptr ? nullptr : frame->client;
}

bool Operator::take_focus(Handle control) {
  const Window* window = m_desktop.find(control);
  if (window == nullptr || window->kind == Kind::static_text)
    return false;
  if (!m_desktop.takes_input(control))
    return false;
  // A click outside the menu ends its keyboard mode, and goes on.
  m_desktop.menu_bar().end();
  m_desktop.set_focus(control);
  m_desktop.deliver_posted();
  if (m_desktop.focus() != control)
    return false;
  if (Window* focused = m_desktop.find(control); focused->kind == Kind::edit) {
    focused->edit.caret_to_end();
  }
  return true;
}

void Operator::press(Handle control) {
  Window* window = m_desktop.find(control);
  if (window == nullptr)
    return;
  const int id = window->id;
  if (window->kind == Kind::check_box) {
    if ((window->style & button_type_mask) == ui::bs_autocheckbox) {
      window->check = window->check == 0 ? 1 : 0;
    }
  } else if (window->kind != Kind::button) {
    return;
  }
  Window* parent = m_desktop.find(window->parent);
  if (parent != nullptr && parent->client != nullptr)
    parent->client->command(id);
}

void Operator::click(Handle control) {
  if (take_focus(control))
    press(control);
}

void Operator::focus(Handle control) {
  take_focus(control);
}

bool Operator::preprocess(const Message& message) {
  Handle target = m_desktop.focus();
  desktop::Client* client = nullptr;
  if (const Window* window = m_desktop.find(target)) {
    client = window->client;
  } else {
    client = frame_client();
  }
  return m_loop.preprocess(client, message);
}

void Operator::type_character(std::string_view character) {
  Window* focused = m_desktop.find(m_desktop.focus());
  if (focused != nullptr && focused->kind == Kind::edit && m_desktop.takes_input(focused->handle)) {
    m_desktop.type_into(*focused, character);
  }
}

void Operator::type(Handle control, std::string_view text) {
  if (!take_focus(control))
    return;
  for (const std::string& character : sjis::characters(text)) {
    const Key key = key_for_character(character);
    const int boxes = m_desktop.boxes_shown();
    if (!preprocess(message_for(true, key)))
      type_character(character);
    release(key, boxes);
  }
}

void Operator::paste(Handle control, std::string_view text) {
  if (!take_focus(control))
    return;
  m_desktop.clipboard() = std::string(text);
  key(Key{ui::vk_insert, true, false, false});
}

void Operator::dispatch(const Key& key) {
  if (key.alt && !key.ctrl && key.code == vk_f4) {
    if (desktop::Client* client = frame_client())
      client->close_requested();
    return;
  }
  // Alt with a character asks the menu bar for the title of that mnemonic
  // (Alt+Space would open the system menu, which the frame has not).
  if (key.alt && !key.ctrl) {
    const std::optional<char> character = menu_character(key);
    if (character && *character != ' ' && *character != '\t') {
      if (Window* frame = m_desktop.frame())
        m_desktop.menu_bar().enter_with(frame->menu, *character);
    }
    return;
  }
  Window* focused = m_desktop.find(m_desktop.focus());
  if (focused != nullptr && focused->kind == Kind::edit && key.ctrl && !key.alt) {
    m_desktop.edit_control_key(*focused, key.code);
    return;
  }
  if (focused == nullptr || key.ctrl || key.alt)
    return;
  const Handle handle = focused->handle;
  switch (focused->kind) {
    case Kind::edit:
      if (key.code == ui::vk_back) {
        focused->edit.backspace();
      } else if (key.code == ui::vk_delete) {
        focused->edit.delete_forward();
      } else if (key.code >= 'A' && key.code <= 'Z') {
        const char letter = static_cast<char>(key.shift ? key.code : key.code - 'A' + 'a');
        type_character(std::string(1, letter));
      } else if (key.code >= '0' && key.code <= '9' && !key.shift) {
        type_character(std::string(1, static_cast<char>(key.code)));
      }
      break;
    case Kind::button:
    case Kind::check_box:
      if (key.code == vk_space && !key.shift)
        press(handle);
      break;
    default:
      break;
  }
}

void Operator::key(const Key& key) {
  MenuBar& menu_bar = m_desktop.menu_bar();
  if (menu_bar.active()) {
    // Alt going down, or F10, ends the menu; a key with Alt then goes on as
    // any other. Every other key, up and down, is the menu's.
    if (key.alt || key.code == vk_f10) {
      menu_bar.end();
      if (!key.alt) {
        preprocess(message_for(false, key));
        return;
      }
    } else {
      menu_key(key);
      return;
    }
  }
  const int boxes = m_desktop.boxes_shown();
  if (!preprocess(message_for(true, key)))
    dispatch(key);
  release(key, boxes);
}

void Operator::menu_key(const Key& key) {
  MenuBar& menu_bar = m_desktop.menu_bar();
  if (key.code == vk_escape) {
    menu_bar.escape();
    return;
  }
  const std::optional<char> character = menu_character(key);
  if (!character)
    return;
  if (const std::optional<int> command = menu_bar.character(*character)) {
    if (desktop::Client* client = frame_client())
      client->command(*command);
  }
}

void Operator::release(const Key& key, int boxes_before) {
  m_desktop.deliver_posted();
  // A box that came up while the key was down takes its release in its own
  // message loop; the program never sees it. Nor does it when the key took
  // the keyboard into the menu.
  if (m_desktop.boxes_shown() != boxes_before || m_desktop.menu_bar().active())
    return;
  preprocess(message_for(false, key));
  // F10 released enters the menu bar, with Shift or Ctrl too, but not with
  // Alt.
  if (key.code == vk_f10 && !key.alt) {
    if (Window* frame = m_desktop.frame())
      m_desktop.menu_bar().enter(frame->menu);
  }
  m_desktop.deliver_posted();
}

void Operator::menu(int command) {
  m_desktop.menu_bar().end();
  if (desktop::Client* client = frame_client())
    client->command(command);
}

void Operator::close() {
  if (desktop::Client* client = frame_client())
    client->close_requested();
}

void Operator::drop(const std::vector<std::string>& names) {
  Window* frame = m_desktop.frame();
  if (frame == nullptr || frame->client == nullptr)
    return;
  if ((frame->ex_style & ui::ws_ex_acceptfiles) == 0)
    return;
  frame->client->files_dropped(names);
}

void Operator::move(desktop::Point at) {
  if (Window* frame = m_desktop.frame())
    m_desktop.move_to(frame->handle, at);
}

}  // namespace sim
