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
