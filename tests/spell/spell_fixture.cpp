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
  EXPECT_TRUE(in.good()) << nativePath;
  std::stringstream text;
  text << in.rdbuf();
  return WordsOfUtf8List(text.str());
}

}  // namespace spelltest

#include "platform/files.h"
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
