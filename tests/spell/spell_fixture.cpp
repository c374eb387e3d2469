/*
 * Compiles word lists into dictionary files and drives a TSpellCheckerBase over them without a
 * person answering. SetUpChecker prepares the folder and the settings; CheckText then attaches a
 * ScriptedUser for one run, which notes each prompted word and answers it with the next step
 * through the checker's commands. Prompts come in through onPromptWord, and the answers go out
 * later from the Qt event loop.
 */
#include "tests/spell/spell_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "spell/dictionaries/wordlist.h"

namespace spelltest {

const char* const kAmericanList = BP_AMERICAN_LIST;
const char* const kRussianForms = BP_RUSSIAN_FORMS;

std::vector<std::string> ListWords(const std::string& nativePath) {
  std::ifstream in(nativePath, std::ios::binary);
  // ASSERT_ macros return without a value and do not fit a function with a result, so an
  // unreadable file is recorded as a failure and the words of an empty text come back.
  EXPECT_TRUE(in.good()) << nativePath;
  std::stringstream text;
  text << in.rdbuf();
  return WordsOfUtf8List(text.str());
}

}  // namespace spelltest

#include "platform/files/files.h"
#include "spell/dictionaries/dictionarycompiler.h"
#include "spell/dictionaries/maindictionary.h"
#include "tests/support/test_env.h"

namespace spelltest {

std::unique_ptr<TMainDictionary> MakeMainDictionary(const std::vector<std::string>& words,
                                                    int32_t language, const std::string& name) {
  TCompiledDictionary compiled;
  std::string error;
  EXPECT_TRUE(CompileMainDictionary(words, language, name, compiled, error)) << error;
  std::string file = testenv::FreshDir("main_" + name) + name + ".adm";
  EXPECT_TRUE(WriteFileBytes(file, compiled.bytes));
  auto d = std::make_unique<TMainDictionary>();
  EXPECT_TRUE(d->Open(file));
  return d;
}

}  // namespace spelltest

#include <QTimer>

#include "platform/text/wintext.h"
#include "spell/checker/spellcheckerbase.h"

namespace spelltest {

void WriteMainDictionary(const std::string& folder, const std::string& fileName,
                         const std::vector<std::string>& words, int32_t language) {
  TCompiledDictionary compiled;
  std::string error;
  // A failed ASSERT_ leaves this function alone; the caller goes on, with the test marked as
  // failed.
  ASSERT_TRUE(CompileMainDictionary(words, language, fileName, compiled, error)) << error;
  ASSERT_TRUE(WriteFileBytes(folder + fileName, compiled.bytes));
}

void SetUpChecker(TSpellCheckerBase& checker, const std::string& folder) {
  WriteMainDictionary(folder, "American.adm",
                      {"the", "a", "cat", "sat", "on", "mat", "receive", "word", "hello",
                       "world", "page", "is", "here", "dog", "rug"},
                      0x0409);
  WriteMainDictionary(folder, "russian.adm",
                      {std::string("молоко"), std::string("кот")}, 0x0419);
  checker.SetConfigStorage(csNone);
  checker.SetConfigDictionaryDir({folder});
  checker.ConfigDefaultMain().Assign({"American.adm", "russian.adm"});
  checker.suggestionsLearning = false;
  // Makes CheckString return after the run has ended, which CheckText relies on. The run has to
  // process events meanwhile, or the queued answers of ScriptedUser would not arrive.
  checker.synchronousCheck = true;
  checker.useHourglassCursor = false;
}

ScriptedUser::ScriptedUser(TSpellCheckerBase& checker, std::vector<std::string> steps)
    : checker_(checker), steps_(std::move(steps)) {
  checker_.onPromptWord = [this](TSpellCheckerBase*, const std::string& word, bool repeated) {
    prompts.push_back(repeated ? "=" + word : word);
    // The command is queued, not called here, so the callback has returned to the checker before
    // the command reaches it.
    QTimer::singleShot(0, [this] { Answer(); });
  };
}

// The handler captures this, so it must not outlive the object.
ScriptedUser::~ScriptedUser() { checker_.onPromptWord = nullptr; }

void ScriptedUser::Answer() {
  if (!checker_.Checking()) return;
  // Running out of steps cancels, so a run with an unexpected prompt does not wait for an answer
  // that never comes.
  std::string step = next_ < steps_.size() ? steps_[next_++] : "cancel";
  std::string verb = step.substr(0, step.find(':'));
  // Splits at the first colon: "change:red" gives "change" and "red", "ignore" has an empty
  // argument, and later colons stay in the argument.
  std::string arg = step.find(':') == std::string::npos ? "" : step.substr(step.find(':') + 1);
  TSpellCheckerBase& c = checker_;
  if (verb == "ignore") c.RepeatedPrompt() ? c.IgnoreRepeatedCommand() : c.IgnoreCommand();
  else if (verb == "ignoreall") c.IgnoreAllCommand();
  else if (verb == "add") c.AddCommand();
  else if (verb == "change") c.ChangeCommand(arg);
  else if (verb == "all") c.ChangeAllCommand(arg);
  else if (verb == "auto") c.AutoCorrectCommand(arg);
  else if (verb == "delete") c.DeleteRepeatedCommand();
  else if (verb == "undo") c.UndoCommand();
  else c.CancelCommand();
}

std::vector<std::string> CheckText(TSpellCheckerBase& checker, std::string& text,
                                   const std::vector<std::string>& steps) {
  ScriptedUser user(checker, steps);
  checker.CheckString(text);
  EXPECT_FALSE(checker.Checking());
  return user.prompts;
}

}  // namespace spelltest
