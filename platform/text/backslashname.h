#pragma once
// A disk or server name may hold "\", which the program's paths take as their separator. Inside
// the program such a character is held as "<5C>", the form the stored names give it, so that a
// folder named "pick\.." is never read as two folders. A "<" that would read as such an escape
// ("<5C>" or "<3C>", in either letter case) is held as "<3C>", so that every name has an inside
// form of its own: "a\b" is "a<5C>b", "a<5C>b" is "a<3C>5C>b".
#include <string>
#include <string_view>

namespace files {

// A native name (or path, its "/" kept) in the program's form.
std::string NameFromDisk(std::string_view native);
// The program's name (or path) with each "<5C>" as "\" and each "<3C>" as "<", in either letter
// case; any other "<" stays.
std::string NameToDisk(std::string_view name);

}  // namespace files
