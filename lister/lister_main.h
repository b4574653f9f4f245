#pragma once
// The day list's entry: each desktop's own main calls it with the program's
// arguments (Shift-JIS) and returns its result as the process exit status.
#include <string>
#include <vector>

int velkolst_main(const std::vector<std::string>& arguments);
