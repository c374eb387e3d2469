#pragma once
// A disk name may hold "\", which the program's paths take as their separator. Inside the program
// such a character is held as "<5C>", the form the stored names give it, so that a folder named
// "pick\.." is never read as two folders.
#include <string>
#include <string_view>

namespace files {

// A native name (or path, its "/" kept) with each "\" as "<5C>".
std::string NameFromDisk(std::string_view native);
// The program's name (or path) with each "<5C>", in either letter case, as "\".
std::string NameToDisk(std::string_view name);
// True when the name holds such a "<5C>" at offset at.
bool BackslashEscapeAt(std::string_view name, size_t at);

}  // namespace files
