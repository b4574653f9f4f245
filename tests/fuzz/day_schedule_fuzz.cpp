// The day schedule, read by the whole program at start-up from a file of any
// bytes.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_drive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FreshDrive fresh;
  fuzz::WriteInstallation(fresh.drive());
  fresh.drive().write_file("C:\\KOV0\\FRMDAY.txt", fuzz::Bytes(data, size));
  fuzz::RunProgram(fresh.drive());
  return 0;
}
