#pragma once
// What the desktop's shell does with a document.
#include <string>

namespace sys {

// Opens the document with the program the system associates with its kind,
// as the shell's "open" verb does (a page in the default browser). False when
// the system started nothing.
bool open_document(const std::string& path);

}  // namespace sys
