// The day list's Windows entry: its arguments, as the shell or a shortcut
// gives them, converted to the program's Shift-JIS.
#include <memory>
#include <string>
#include <vector>

#include "lister/lister_main.h"
#include "ports/win32/win32_port.h"

namespace {

struct LocalDeleter {
  void operator()(LPWSTR* block) const noexcept { LocalFree(block); }
};

std::vector<std::string> Arguments() {
  int count = 0;
  const std::unique_ptr<LPWSTR, LocalDeleter> argv(CommandLineToArgvW(GetCommandLineW(), &count));
  std::vector<std::string> arguments;
  for (int i = 1; argv && i < count; ++i)
    arguments.push_back(win32port::narrow(argv.get()[i]));
  return arguments;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return velkolst_main(Arguments());
}
