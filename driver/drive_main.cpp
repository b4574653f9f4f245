// velkorin-drive [OPTIONS] SCRIPT
// velkorin-drive --help
//
// Plays a scenario script against the real VELKORIN.exe, which lies beside
// this program, and prints the transcript in UTF-8. SCRIPT "-" reads the
// script from standard input. OPTIONS time the program's answers and kill it
// at a chosen moment (drive_options.h); a script ended by such a kill prints
// `killed` and ends with status 0. Exit status: 0 when the script ran to its end,
// 1 for a script error, 2 for wrong arguments, 77 when the script uses a
// command that the real program cannot carry out (the reason is printed).
// --help prints the summary that scripts/drive --help shows.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/drive_options.h"
#include "driver/native.h"
#include "driver/win_target.h"
#include "scenario/help.h"
#include "scenario/runner.h"
#include "scenario/script.h"

namespace {

constexpr int kSkipped = 77;

std::optional<std::string> read_all(std::FILE* file) {
  if (file == nullptr)
    return std::nullopt;
  std::string text;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    text.append(buffer, got);
  return text;
}

std::optional<std::string> read_script(const std::wstring& path) {
  if (path == L"-")
    return read_all(stdin);
  std::FILE* file = _wfopen(path.c_str(), L"rb");
  auto text = read_all(file);
  if (file != nullptr)
    std::fclose(file);
  return text;
}

std::wstring program_beside_this_one() {
  std::wstring path(MAX_PATH, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), MAX_PATH);
  path.resize(length);
  return path.substr(0, path.find_last_of(L"\\/") + 1) + L"VELKORIN.exe";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);
  if (argc == 2 &&
      (std::wstring_view(argv[1]) == L"--help" || std::wstring_view(argv[1]) == L"-h")) {
    scenario::print_help(std::cout, scenario::Player::driver);
    return 0;
  }
  const auto options = windrive::parse_options(std::vector<std::wstring>(argv + 1, argv + argc));
  if (!options) {
    std::fputs(
        "usage: velkorin-drive [--program EXE] [--times FILE] [--memory-at SECONDS]\n"
        "                      [--kill LINE:INPUT:MICROSECONDS] SCRIPT\n",
        stderr);
    return 2;
  }
  const auto script = read_script(options->script);
  if (!script) {
    std::fputs("velkorin-drive: cannot read the script\n", stderr);
    return 2;
  }
  try {
    windrive::WinTarget target(
        options->program.empty() ? program_beside_this_one() : options->program, *options);
    scenario::Runner runner(scenario::split_lines(*script), target, std::cout);
    if (const auto reason = runner.skip_reason()) {
      std::cout << "skipped: " << *reason << '\n' << std::flush;
      return kSkipped;
    }
    try {
      return runner.run();
    } catch (const windrive::KilledByDriver&) {
      std::cerr << target.kill_report() << '\n';
      return 0;
    }
  } catch (const std::exception& error) {
    std::cerr << "velkorin-drive: " << error.what() << '\n';
    return 2;
  }
}
