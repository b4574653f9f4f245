#pragma once
// Machine code (32-bit x86) put together byte by byte, for the thunks that
// the driver writes into the program's process.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace windrive {

class Emitter {
 public:
  explicit Emitter(std::uint32_t address) : m_origin(address) {}
  std::uint32_t here() const { return m_origin + static_cast<std::uint32_t>(m_bytes.size()); }
  void bytes(std::initializer_list<int> list) {
    for (int byte : list)
      m_bytes.push_back(static_cast<std::uint8_t>(byte));
  }
  void dword(std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
      m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  // A 32-bit relative jump whose target is filled in by land().
  std::size_t jump_forward(std::initializer_list<int> opcode) {
    bytes(opcode);
    const std::size_t at = m_bytes.size();
    dword(0);
    return at;
  }
  void land(std::size_t at) {
    const auto distance = static_cast<std::uint32_t>(m_bytes.size() - (at + 4));
    std::memcpy(&m_bytes[at], &distance, 4);
  }
  // A 32-bit relative jump back to an address already emitted.
  void jump_back(std::initializer_list<int> opcode, std::uint32_t target) {
    bytes(opcode);
    dword(target - (here() + 4));
  }
  // An 8-bit relative jump forward, filled in by land_short(), and one back.
  std::size_t jump_short(int opcode) {
    bytes({opcode, 0});
    return m_bytes.size() - 1;
  }
  void land_short(std::size_t at) {
    m_bytes[at] = static_cast<std::uint8_t>(m_bytes.size() - (at + 1));
  }
  void short_back(int opcode, std::uint32_t target) {
    bytes({opcode, static_cast<int>(target - (here() + 2)) & 0xFF});
  }
  std::vector<std::uint8_t> take() { return std::move(m_bytes); }

 private:
  std::uint32_t m_origin;
  std::vector<std::uint8_t> m_bytes;
};

// After pushad: the return address is at [esp+32], argument i at
// [esp+36+4i], the saved eax at [esp+28].
constexpr int argument_displacement(int index) {
  return 36 + 4 * index;
}

}  // namespace windrive
