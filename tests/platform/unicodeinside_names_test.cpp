// Native names are their bytes inside: listed, matched by masks, sorted and shown character by
// character, whatever the script, and a name in Windows-1251 bytes shows as its letters.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/shown/shownname.h"
#include "platform/text/wintext.h"
#include "tests/support/test_env.h"

namespace {

using Names = std::vector<std::string>;

const std::string kSchool1251 = "\xD8\xEA\xEE\xEB\xE0";  // "Школа" in Windows-1251 bytes

Names NamesOf(const std::vector<TSearchRec>& list) {
  Names names;
  for (const TSearchRec& r : list) names.push_back(r.Name);
  return names;
}

TEST(UnicodeInsideNames, MasksAndOrderGoByCharacters) {
  const std::string dir = testenv::FreshDir("u8-names-masks");
  const std::string native = files::ToNative(dir);
  ASSERT_EQ(mkdir((native + "Школа").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((native + kSchool1251).c_str(), 0700), 0);
  for (const std::string name : {"café ✓.html", "Ёлка.htm", "ёжик.txt", "zebra.txt", "Ärger.txt"})
    std::ofstream(native + name) << "x";

  // Listed as the bytes they are on disk, in the order of their letters.
  const Names all = NamesOf(ListDirectory(dir));
  EXPECT_EQ(all, (Names{"café ✓.html", "zebra.txt", "Ärger.txt", "Школа", "ёжик.txt", "Ёлка.htm",
                        kSchool1251}))
      << "a byte that is no character sorts after every character";

  const struct {
    std::string mask;
    Names names;
  } rows[] = {
      {"*.HTML", {"café ✓.html"}},
      {"CAFÉ*", {"café ✓.html"}},        // case of a letter beyond ASCII
      {"caf? ?.html", {"café ✓.html"}},  // "?" is one character, é and ✓ alike
      {"?кола", {"Школа"}},              // not a byte: "Ш" is two
      {"ШКОЛА", {"Школа"}},              // the Windows-1251 name is other bytes
      {"*✓*", {"café ✓.html"}},
      {"ё*", {"ёжик.txt", "Ёлка.htm"}},
      {"ä*", {"Ärger.txt"}},
      {"?????", {"Школа", kSchool1251}},  // five characters, five lone bytes
      {kSchool1251, {kSchool1251}},       // its own bytes match it
      {"\xD8*", {kSchool1251}},           // a byte that is no character: itself only
  };
  for (const auto& row : rows) {
    EXPECT_EQ(NamesOf(ListDirectory(dir, row.mask)), row.names) << row.mask;
  }
  EXPECT_TRUE(MatchesMask("Żółw.png", "żÓŁW.PNG"));
  EXPECT_TRUE(MatchesMask("a😀b", "a?b"));
  EXPECT_FALSE(MatchesMask("a😀b", "a??b"));
}

TEST(UnicodeInsideNames, NamesOfOtherSystemsShowTheirLettersAndLeadBack) {
  const std::string dir = testenv::FreshDir("u8-names-shown");
  const std::string native = files::ToNative(dir);
  ASSERT_EQ(mkdir((native + kSchool1251).c_str(), 0700), 0);
  std::ofstream(native + kSchool1251 + "/café ✓.html") << "page";

  const Names listed = NamesOf(ListDirectory(dir));
  ASSERT_EQ(listed, (Names{kSchool1251}));
  const std::string folder = dir + listed[0];
  // Shown as the letters the bytes stand for, never as U+FFFD; the text is UTF-8.
  EXPECT_EQ(files::ShownName(folder + "\\café ✓.html"),
            files::ShownName(dir) + QString::fromUtf8("Школа\\café ✓.html"));
  EXPECT_EQ(files::NativeNameText(native + kSchool1251), native + "Школа");
  EXPECT_TRUE(wintext::IsUtf8(files::ShownPathText(folder)));
  EXPECT_FALSE(files::ShownPath(folder).contains(QChar(0xFFFD)));
  // The bytes, and the letters typed, reach the same file.
  EXPECT_EQ(testenv::Slurp(folder + "\\café ✓.html"), "page");
  EXPECT_EQ(testenv::Slurp(dir + "Школа\\café ✓.html"), "page");
  EXPECT_EQ(testenv::Slurp(dir + "ШКОЛА\\CAFÉ ✓.HTML"), "page");
}

}  // namespace
