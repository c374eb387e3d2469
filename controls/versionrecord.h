#pragma once
// A module's version record, as a version resource holds it: the fixed part (file and product
// versions, file flags), the translations (language and code page) and the string values of
// each translation by its eight-digit name ("041904e3"). The program's own record is compiled
// in from the build.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct TVersionRecord {
  std::uint32_t FileVersionMS = 0, FileVersionLS = 0;
  std::uint32_t ProductVersionMS = 0, ProductVersionLS = 0;
  std::uint32_t FileFlags = 0;  // VS_FF_* bits
  std::vector<std::pair<std::uint16_t, std::uint16_t>> Translations;
  // Translation name (any letter case) -> key -> value; Windows-1251.
  std::map<std::string, std::map<std::string, std::string>> Strings;
};

// The record of the program's own file: the CMake project's name and version, translation
// 041904e3, Debug in debug builds.
const TVersionRecord& ProgramVersionRecord();

// The fixed part's two halves of "a.b.c.d"; missing or unreadable parts are 0.
std::pair<std::uint32_t, std::uint32_t> ParseVersionText(const std::string& text);
