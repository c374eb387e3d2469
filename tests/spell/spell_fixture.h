#pragma once
// Shared helpers of the spell tests: the system word lists and small dictionaries.
#include <string>
#include <vector>

namespace spelltest {

extern const char* const kAmericanList;  // wamerican
extern const char* const kRussianForms;  // hunspell-ru expanded by unmunch (made by the build)

// The words of a UTF-8 list file.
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

#include <functional>

class TSpellCheckerBase;

namespace spelltest {

// Writes a compiled main dictionary of the words as folder + file name.
void WriteMainDictionary(const std::string& folder, const std::string& fileName,
                         const std::vector<std::string>& words, int32_t language);

// A spell checker on a dictionary folder of its own ("American.adm" of a few English words and
// "russian.adm" of a few Russian ones), settings kept nowhere, no learning file.
void SetUpChecker(TSpellCheckerBase& checker, const std::string& folder);

// A scripted user for check runs: every prompt is recorded ("=" before a repeated word) and
// answered by the next step: "ignore", "ignoreall", "add", "change:X", "all:X", "auto:X",
// "delete", "undo", "cancel". The run is synchronous; a missing step cancels the run.
class ScriptedUser {
 public:
  ScriptedUser(TSpellCheckerBase& checker, std::vector<std::string> steps);
  ~ScriptedUser();
  std::vector<std::string> prompts;

 private:
  void Answer();
  TSpellCheckerBase& checker_;
  std::vector<std::string> steps_;
  size_t next_ = 0;
};

// Checks the text with the scripted answers; the prompts in order.
std::vector<std::string> CheckText(TSpellCheckerBase& checker, std::string& text,
                                   const std::vector<std::string>& steps);

}  // namespace spelltest
