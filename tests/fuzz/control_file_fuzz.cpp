// The word and number readers of the control files, over a file of any bytes.
#include <cstddef>
#include <cstdint>

#include "core/control_file.h"
#include "sys/files.h"
#include "tests/fuzz/fuzz_drive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FreshDrive fresh;
  const std::string path = "C:\\WORDS.txt";
  fresh.drive().write_file(path, fuzz::Bytes(data, size));
  if (auto file = sys::File::open(path, "rt")) {
    while (auto word = NextWord(*file)) {
      if (word->empty())
        abort();
      ParseWholeNumber(*word);
      ParseLeadingNumber(*word);
    }
  }
  if (auto file = sys::File::open(path, "rt"))
    ReadFirstNumber(*file);
  const std::string whole(fuzz::Bytes(data, size));
  ParseWholeNumber(whole);
  ParseLeadingNumber(whole);
  return 0;
}
