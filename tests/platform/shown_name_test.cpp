// Disk names in Windows-1251 bytes, as a Windows program writes them, shown as their letters in
// paths, messages and lists, and found again by those letters.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "platform/files/files.h"
#include "platform/shown/shownname.h"
#include "platform/text/wintext.h"
#include "tests/support/test_env.h"

namespace {

const std::string kSchool1251 = "\xD8\xEA\xEE\xEB\xE0";  // "Школа" in Windows-1251
const std::string kSchoolUtf8 = "Школа";
const std::string kHomeUtf8 = "Дом";

TEST(SaidRightShownNames, PartsInWindows1251BytesShowTheirLetters) {
  struct Case {
    std::string native;
    std::string shownUtf8;
  };
  const Case cases[] = {
      {"/home/u/" + kSchool1251 + "/a.html", "/home/u/" + kSchoolUtf8 + "/a.html"},
      {"/home/u/" + kSchoolUtf8 + "/a.html", "/home/u/" + kSchoolUtf8 + "/a.html"},
      {"/" + kHomeUtf8 + "/" + kSchool1251, "/" + kHomeUtf8 + "/" + kSchoolUtf8},
      {kSchool1251 + ".gif", kSchoolUtf8 + ".gif"},
      {"caf\xC3\xA9/x", "caf\xC3\xA9/x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shownUtf8);
    EXPECT_EQ(files::NativeNameToQt(c.native), QString::fromStdString(c.shownUtf8));
    EXPECT_EQ(files::NativeNameText(c.native), std::string(c.shownUtf8));
    // A path as the program holds it, from the disk, in messages and in fields.
    const std::string win = files::FromNative(c.native);
    EXPECT_EQ(files::ShownPathText(win), std::string(c.shownUtf8));
    EXPECT_EQ(files::ShownPath(win), QString::fromStdString(c.shownUtf8));
    EXPECT_EQ(files::ShownName(win), QString::fromStdString(c.shownUtf8).replace('/', '\\'));
  }
}

TEST(SaidRightShownNames, TheLettersShownFindTheFile) {
  const std::string dir = testenv::FreshDir("shown-1251");
  const std::string folder = files::ToNative(dir) + "/" + kSchool1251;
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  std::ofstream(folder + "/" + kSchool1251 + ".txt") << "text";
  const std::string disk = files::FromNative(folder + "/" + kSchool1251 + ".txt");
  ASSERT_TRUE(FileExists(disk));
  const std::string typed = wintext::FromQt(files::ShownPath(disk));
  EXPECT_EQ(typed.find('?'), std::string::npos) << typed;
  const std::string read = wintext::FromQt(files::ShownName(disk));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(read, bytes));
  EXPECT_EQ(bytes, "text");
}

}  // namespace
