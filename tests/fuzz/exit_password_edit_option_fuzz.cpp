// The exit password and the edit option, read by the whole program at
// start-up from a file of any bytes: the first byte chooses the file (even:
// the exit password, odd: the edit option), the rest is its content.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_drive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  fuzz::FreshDrive fresh;
  fuzz::WriteInstallation(fresh.drive());
  const char* path = data[0] % 2 == 0 ? "C:\\KOV0\\MIRPASW.txt" : "C:\\KOV0\\MIREOP.txt";
  fresh.drive().write_file(path, fuzz::Bytes(data + 1, size - 1));
  fuzz::RunProgram(fresh.drive());
  return 0;
}
