/*
 * Fills TopList entries 1 to 12 from the top-list file and pads the rest with "---". ReadTopList
 * clears the list, cuts each word into pieces that fit, takes pieces until twelve names are
 * filled, then hands the count to FillTopList; entry 0 stays empty.
 */
#include "registration/top_list.h"

#include "core/control_file.h"
#include "core/lookup.h"
#include "core/paths.h"
#include "sys/files.h"
#include "sys/guard.h"
#include "sys/process.h"

namespace {

constexpr int names = 12;
constexpr std::size_t name_bytes = 20;
const std::string placeholder = "---";

// Lead bytes of a Shift-JIS double-byte character; the byte after one belongs to the same
// character.
bool IsLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

}  // namespace

std::vector<std::string> SplitNames(const std::string& word, std::size_t max_bytes) {
  std::vector<std::string> pieces;
  std::string piece;
  for (std::size_t i = 0; i < word.size();) {
    // A lead byte as the word's last byte is taken alone. Example with max_bytes 4: "ab", a
    // two-byte character, then "c" gives "ab" plus the character (4 bytes), then "c".
    std::size_t length =
        IsLeadByte(static_cast<unsigned char>(word[i])) && i + 1 < word.size() ? 2 : 1;
    if (piece.size() + length > max_bytes) {
      pieces.push_back(piece);
      piece.clear();
    }
    piece.append(word, i, length);
    i += length;
  }
  if (!piece.empty())
    pieces.push_back(piece);
  return pieces;
}

void ReadTopList(ProgramState& state, Notices& notices) {
  for (auto& name : state.TopList)
    name.clear();
  // On a fresh machine or an older installation the control directory does
  // not exist yet: start-up creates it later, and the names stay "---".
  if (!FoundDirectory(paths::control_dir)) {
    FillTopList(state, notices, 0);
    return;
  }
  int count = 0;
  sys::guarded(
      [&] {
        // A missing file only warns here; the open below decides whether a read error is reported.
        if (!FoundAny(paths::top_list, sys::attr_archive)) {
          notices.OwnerlessBox("FILEがありません", "set safe file");
        }
        auto file = sys::File::open(paths::top_list, "r");
        if (!file) {
          notices.Box("READ ERROR", "ERROR");
          notices.Stop();
        }
        while (count < names) {
          auto word = NextWord(*file);
          if (!word)
            break;
          for (const std::string& piece : SplitNames(*word, name_bytes)) {
            // Once the twelfth name is filled, the rest of the word is dropped.
            if (count == names)
              break;
            state.TopList[++count] = piece;
          }
        }
        file->close();
        if (count < names)
          FillTopList(state, notices, count);
      },
      [&] {
        // The list is not padded here; names read before the failure stay.
        count = 0;
        notices.OwnerlessBox("ERROR", "CLOSE");
      });
}

// Pads entries count+1 to 12, so a count of 12 pads nothing; if padding fails the process ends
// with code 0.
void FillTopList(ProgramState& state, Notices& notices, int count) {
  sys::guarded(
      [&] {
        for (int k = count + 1; k <= names; ++k)
          state.TopList[k] = placeholder;
      },
      [&] {
        notices.OwnerlessBox("ERROR", "READ");
        sys::end_process(0);
      });
}
