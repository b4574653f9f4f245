// The Windows program's entry.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "app/main_entry.h"

// Returns velkorin_main's result as the process's exit code.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return velkorin_main();
}
