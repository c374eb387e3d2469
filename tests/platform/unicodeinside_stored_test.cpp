// The stored Windows-1251 formats of the platform (ini files, the settings store) hold the
// program's UTF-8 texts: what fits the code page is stored byte for byte as the earlier versions
// stored it, every other letter in the stored form, and every letter comes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/settings/regstore.h"
#include "platform/text/storedform.h"
#include "platform/text/wintext.h"
#include "tests/support/test_env.h"

namespace {

// A text, and the bytes a stored file holds for it (the earlier versions' for what fits).
struct TStoredCase {
  std::string text;
  std::string stored;
};

const std::vector<TStoredCase>& Cases() {
  static const std::vector<TStoredCase> cases = {
      {"Привет, мир", "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0"},
      {"Grüße", "Gr<00FC><00DF>e"},
      {"✓ готово", "<2713> \xE3\xEE\xF2\xEE\xE2\xEE"},
      {"emoji 😀", "emoji <1F600>"},
      {"a < b", "a < b"},
      {"<2713>", "<003C>2713>"},  // a look-alike escape stays itself
      {"x\xFFy", "x<DCFF>y"},     // a stray byte comes back as it was
      {"plain", "plain"},
  };
  return cases;
}

TEST(UnicodeInsideIniFile, NamesAndValuesAreStoredAsBeforeAndReadBack) {
  const std::string file = testenv::FreshDir("unicode-ini") + "stored.ini";
  {
    TMemIniFile ini(file);
    for (size_t i = 0; i < Cases().size(); ++i)
      ini.WriteString("Раздел ✓", "Ключ" + std::to_string(i), Cases()[i].text);
    ini.WriteText("Раздел ✓", "quoted", " Жук ");
    ini.UpdateFile();
  }
  std::string expected = "[\xD0\xE0\xE7\xE4\xE5\xEB <2713>]\r\n";
  for (size_t i = 0; i < Cases().size(); ++i)
    expected += "\xCA\xEB\xFE\xF7" + std::to_string(i) + "=" + Cases()[i].stored + "\r\n";
  expected += "quoted=\" \xC6\xF3\xEA \"\r\n";
  EXPECT_EQ(testenv::Slurp(file), expected);

  // The file as the earlier versions wrote it reads as the same texts, names matched ignoring
  // the case of every letter.
  const TMemIniFile read(file);
  EXPECT_EQ(read.ReadSections(), std::vector<std::string>{"Раздел ✓"});
  for (size_t i = 0; i < Cases().size(); ++i) {
    SCOPED_TRACE(Cases()[i].stored);
    EXPECT_EQ(read.ReadString("РАЗДЕЛ ✓", "ключ" + std::to_string(i), "-"), Cases()[i].text);
  }
  EXPECT_EQ(read.ReadString("раздел ✓", "QUOTED", "-"), " Жук ");
  EXPECT_EQ(read.ReadSection("Раздел ✓").front(), "Ключ0");
}

// A file another program writes in UTF-8 reads and writes as it stands.
TEST(UnicodeInsideIniFile, AUtf8FileKeepsItsBytes) {
  TMemIniFile ini(TIniCode::Utf8);
  ini.SetText("[Profile0]\nName=Жук ✓\n");
  EXPECT_EQ(ini.ReadString("profile0", "name", ""), "Жук ✓");
  ini.WriteString("Profile0", "Path", "Grüße");
  EXPECT_EQ(ini.Text(), "[Profile0]\nName=Жук ✓\nPath=Grüße\n");
}

TEST(UnicodeInsideSettingsStore, StringsAndNamesAreStoredAsBeforeAndReadBack) {
  regstore::Key root;
  regstore::Key& key = root.AddSubkey("Папка ü");
  for (size_t i = 0; i < Cases().size(); ++i)
    key.SetValue("Имя" + std::to_string(i),
                 regstore::Value(regstore::Value::Type::String, Cases()[i].text, 0));
  key.SetValue("data", regstore::Value(regstore::Value::Type::Binary, "\xCF\xFF", 0));
  const std::string text = regstore::Serialize(root);
  std::string expected = "; Brindlepress settings\n[\\\xCF\xE0\xEF\xEA\xE0 <00FC>]\n";
  for (size_t i = 0; i < Cases().size(); ++i)
    expected += "\xC8\xEC\xFF" + std::to_string(i) + "=sz:" + Cases()[i].stored + "\n";
  expected += "data=hex:CFFF\n";
  EXPECT_EQ(text, expected);

  regstore::Key read;
  ASSERT_TRUE(regstore::Parse(text, read));
  const regstore::Key* again = read.Subkey("папка Ü");
  ASSERT_NE(again, nullptr);
  for (size_t i = 0; i < Cases().size(); ++i) {
    SCOPED_TRACE(Cases()[i].stored);
    const regstore::Value* value =
        const_cast<regstore::Key*>(again)->FindValue("ИМЯ" + std::to_string(i));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->Bytes(), Cases()[i].text);
  }
  EXPECT_EQ(const_cast<regstore::Key*>(again)->FindValue("data")->Bytes(), "\xCF\xFF");
}

// Names of files keep the stored form of names ("caf<E9>"), a path its separators.
TEST(UnicodeInsideStoredNames, PathsAreStoredAsNamesAndReadBack) {
  const std::string path = "C:\\Сайт\\café ✓\\a<b.html";
  const std::string stored = "C:\\\xD1\xE0\xE9\xF2\\caf<E9> <2713>\\a<3C>b.html";
  EXPECT_EQ(storedform::PathBytes(path), stored);
  EXPECT_EQ(storedform::Name(stored), path);
  EXPECT_EQ(storedform::PathBytes("C:\\www\\index.html"), "C:\\www\\index.html");
}

}  // namespace
