#pragma once
// Where the day list puts what it makes: its own folder, C:\KOV0\LIST.
#include <string>
#include <string_view>

// Writes `bytes` as the file `name` of the list folder (made when missing)
// under a temporary name, then puts it in the place of the file of that name,
// so that the file is either the old one or the new one, whole. Returns its
// path; throws ListFault (cannot_write) with the path that could not be
// written.
std::string WriteListFile(std::string_view name, std::string_view bytes);
