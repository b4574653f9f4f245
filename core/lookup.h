#pragma once
// Existence look-ups on drive C, with the rules for which entries count.
#include <string>

// Any entry the file search returns with this mask.
bool FoundAny(const std::string& path, unsigned mask);
// A directory, whatever other attributes it carries.
bool FoundDirectory(const std::string& path);
// A plain file: of the attribute bits the program knows, only archive.
bool FoundPlainFile(const std::string& path);
// A file of any attributes (not a directory).
bool FileExists(const std::string& path);
