#include "sim_target/operator_actions.h"

#include "text/sjis.h"
#include "ui/styles.h"

namespace sim {
namespace {

using desktop::Handle;
using desktop::Kind;
using desktop::Message;

constexpr unsigned vk_space = 0x20;
constexpr unsigned vk_f4 = 0x73;
constexpr unsigned button_type_mask = 0xF;

Message message_for(Message::Type type, const Key& key) {
  return Message{type, key.code, key.shift, key.ctrl, key.alt};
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
    if (!preprocess(message_for(Message::Type::key_down, key)))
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
  const int boxes = m_desktop.boxes_shown();
  if (!preprocess(message_for(Message::Type::key_down, key)))
    dispatch(key);
  release(key, boxes);
}

void Operator::release(const Key& key, int boxes_before) {
  m_desktop.deliver_posted();
  // A box that came up while the key was down takes its release in its own
  // message loop; the program never sees it.
  if (m_desktop.boxes_shown() != boxes_before)
    return;
  preprocess(message_for(Message::Type::key_up, key));
  m_desktop.deliver_posted();
}

void Operator::menu(int command) {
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
