// Seeded random texts of several scripts, combining marks, emoji, markup and line ends through a
// page: open, the text commands, save and reopen, for UTF-8 and Windows-1251 pages. The file's
// bytes are always what the text says: in UTF-8 as it is, in Windows-1251 with the letters the
// code page lacks as the user chose (character references or the page in UTF-8), never "?".
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/text/codepage.h"
#include "project/text/pageencoding.h"
#include "project/text/textroutines.h"
#include "shellapi/myedit.h"
#include "tests/support/test_env.h"
#include "tests/support/unicode_pieces.h"

namespace {

using unicodetest::RandomText;

using TCommand = std::function<std::string(std::string_view)>;
const std::vector<std::pair<const char*, TCommand>>& Commands() {
  static const std::vector<std::pair<const char*, TCommand>> commands = {
      {"none", [](std::string_view t) { return std::string(t); }},
      {"upper", [](std::string_view t) { return wintext::UpperCase(t); }},
      {"lower", [](std::string_view t) { return wintext::LowerCase(t); }},
      {"toggle", ToggleCase},
      {"capitalize", [](std::string_view t) { return CapitalizeWords(t, true); }},
      {"remove tags", StripTags},
      {"html upper", UpperCaseTags},
      {"html lower", LowerCaseTags},
      {"entities", [](std::string_view t) { return DecodeEntities(t, false); }},
      {"to koi8-r", [](std::string_view t) { return RecodeText(t, -cpKoi8R); }},
      {"from cp866", [](std::string_view t) { return RecodeText(t, cpDos); }},
      {"qwerty", ToQwerty},
  };
  return commands;
}

// The letters outside tags of a text (what Remove Tags and the HTML case commands keep).
std::string LettersOutsideTags(std::string_view text) { return StripTags(text); }

class UnicodeInsideRandomPages : public testing::Test {
 protected:
  void SetUp() override { dir = testenv::FreshDir("unicodeinside-random"); }

  std::string Reopened(const std::string& file) {
    TMyEdit again;
    EXPECT_TRUE(again.Document().Load(file, false));
    return again.GetText();
  }

  TMyEdit page;
  std::string dir;
};

TEST_F(UnicodeInsideRandomPages, EveryCommandKeepsTheLettersThroughSaveAndReopen) {
  const std::string meta = "<meta charset=\"utf-8\">\r\n";
  std::mt19937 random(20261215);
  for (int round = 0; round < 150; ++round) {
    const std::string text = RandomText(random);
    SCOPED_TRACE(testing::Message() << "round " << round << ": " << text);
    for (const auto& [name, command] : Commands()) {
      SCOPED_TRACE(name);
      // (a last line left empty would be no line of the page)
      const std::string changed = command(text) + ".";
      // A UTF-8 page: read as it is, written back byte for byte, the command's text saved.
      const std::string file = dir + "utf8.html";
      ASSERT_TRUE(WriteFileBytes(file, meta + text));
      ASSERT_TRUE(page.Document().Load(file, false));
      ASSERT_EQ(page.GetText(), meta + text);
      ASSERT_TRUE(page.Document().Save());
      ASSERT_EQ(testenv::Slurp(file), meta + text);
      page.SetText(meta + changed);
      ASSERT_TRUE(page.Document().Save());
      ASSERT_EQ(testenv::Slurp(file), meta + changed);
      ASSERT_EQ(Reopened(file), meta + changed);

      // A Windows-1251 page: nothing unasked, then references, or the page in UTF-8.
      const std::string winFile = dir + "win.html";
      const std::string before = wintext::ToCp1251("<p>Жук</p>\r\n").TakeBytes();
      ASSERT_TRUE(WriteFileBytes(winFile, before));
      ASSERT_TRUE(page.Document().Load(winFile, false));
      page.SetText("<p>Жук</p>\r\n" + changed);
      const bool lacking = !wintext::LackingCharacters(changed).empty();
      ASSERT_EQ(page.Document().NeedsEncodingChoice(), lacking);
      if (lacking) {
        ASSERT_FALSE(page.Document().Save());
        ASSERT_EQ(testenv::Slurp(winFile), before);
        page.Document().ChooseCharacterReferences();
      }
      ASSERT_TRUE(page.Document().Save());
      const std::string referenced = WithCharacterReferences("<p>Жук</p>\r\n" + changed);
      ASSERT_EQ(testenv::Slurp(winFile), wintext::ToCp1251(referenced).TakeBytes());
      ASSERT_EQ(Reopened(winFile), referenced);
      page.Document().ChooseUtf8();
      page.SetText("<p>Жук</p>\r\n" + changed + "!");
      ASSERT_TRUE(page.Document().Save());
      ASSERT_EQ(testenv::Slurp(winFile), "<p>Жук</p>\r\n" + changed + "!");
    }
    // Remove Tags and the HTML case commands never touch a letter outside tags.
    EXPECT_EQ(LettersOutsideTags(UpperCaseTags(text)), LettersOutsideTags(text));
    EXPECT_EQ(LettersOutsideTags(LowerCaseTags(text)), LettersOutsideTags(text));
  }
}

}  // namespace
