// The top list, read by the whole program at start-up from a file of any
// bytes; the names are then shown and one is registered.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_drive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FreshDrive fresh;
  fuzz::WriteInstallation(fresh.drive());
  fresh.drive().write_file("C:\\KOV0\\TOP.txt", fuzz::Bytes(data, size));
  fuzz::RunProgram(fresh.drive(),
                   {"click 104", "click 106", "click 109", "type 501 \"7\"", "click 102"});
  return 0;
}
