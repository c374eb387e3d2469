#pragma once
// Shared helpers of the spell tests: the system word lists and small dictionaries.
#include <string>
#include <vector>

namespace spelltest {

extern const char* const kAmericanList;  // wamerican
extern const char* const kRussianForms;  // hunspell-ru expanded by unmunch (made by the build)

// The Windows-1251 words of a UTF-8 list file.
std::vector<std::string> ListWords(const std::string& nativePath);

}  // namespace spelltest

#include <cstdint>
#include <memory>

class TMainDictionary;

namespace spelltest {

// A main dictionary of the words, compiled into a file of the test's temporary folder.
std::unique_ptr<TMainDictionary> MakeMainDictionary(const std::vector<std::string>& words,
                                                    int32_t language, const std::string& name);

}  // namespace spelltest
