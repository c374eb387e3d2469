/*
 * Exercises free helper routines: message list lines, opening files and starting programs, file
 * sizes, dates, random names, icons, binary detection and small string functions. Desktop calls
 * are answered by testenv::Desktop(): a test sets the result code, makes the call, then reads what
 * was shown, opened or started. Larger sets of inputs sit in case tables, with the case's input or
 * number printed on failure. The two fixtures look after global state, namely the main window
 * pointer and Qt's default locale.
 */
#include "project/text/sysroutines.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QLocale>
#include <set>

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/wintext.h"
#include "project/mainwindow.h"
#include "project/programstate.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/test_env.h"

namespace {

class MessageListTest : public testing::Test {
 protected:
  void SetUp() override { Program().MainWindow = &window; }
  // The window is a member of the fixture and dies with it, so the global pointer is dropped
  // first.
  void TearDown() override { Program().MainWindow = nullptr; }
  testenv::FakeMainWindow window;
};

TEST_F(MessageListTest, LineWithoutPositionCarriesNoPlace) {
  AddMessage("plain", "a.html");
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text, "plain");
  // A file name alone is not enough for a place; one of the four position values has to be given.
  EXPECT_EQ(window.messages[0].place, nullptr);
}

TEST_F(MessageListTest, AnyPositionValueAttachesAPlace) {
  struct Case {
    int column, line, unit, root;
  };
  // Each case moves a single value off its "none" setting, which is 0 for column and line but -1
  // for the two indexes. The last case shows that index 0 counts as a real root.
  for (Case c : {Case{0, 5, -1, -1}, Case{3, 0, -1, -1}, Case{0, 0, 2, -1}, Case{0, 0, -1, 0}}) {
    AddMessage("text", "C:\\site\\a.html", c.column, c.line, c.unit, c.root);
    const TMessObj* place = window.messages.back().place.get();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->Column, c.column);
    EXPECT_EQ(place->Line, c.line);
    EXPECT_EQ(place->UnitIndex, c.unit);
    EXPECT_EQ(place->RootIndex, c.root);
    EXPECT_EQ(place->FileName, "C:\\site\\a.html");
  }
  EXPECT_EQ(window.messages.size(), 4u);
}

TEST(MessageList, DroppedWithoutMainWindow) {
  Program().MainWindow = nullptr;
  AddMessage("nowhere", "", 1, 1);  // must not crash
}

TEST(MessObj, Defaults) {
  TMessObj place;
  EXPECT_EQ(place.Column, 0);
  EXPECT_EQ(place.Line, 0);
  EXPECT_EQ(place.UnitIndex, -1);
  EXPECT_EQ(place.RootIndex, -1);
  EXPECT_TRUE(place.FileName.empty());
}

TEST(TemplateCategoryDir, KnownAndUnknownIndexes) {
  EXPECT_EQ(GetTemplateCategoryDir(0), files::ProgramDir() + "template4\\@Fav");
  EXPECT_EQ(GetTemplateCategoryDir(5), files::ProgramDir() + "template4\\Binary");
  // Index 5 is the last known one. Beyond either end the result is empty, not the bare template
  // folder.
  EXPECT_EQ(GetTemplateCategoryDir(6), "");
  EXPECT_EQ(GetTemplateCategoryDir(-1), "");
}

// The shell's "open": results the table names show their message, others pass silently.
TEST(ShellOpen, ResultsAndMessages) {
  struct Case {
    int code;
    bool ok;
    const char* russian;  // UTF-8; nullptr: nothing shown
    const char* english;
  };
  // Code 32 already counts as success here, unlike in the RunProgram table. For scPathNotFound and
  // scNoAssociation the false result is the caller's only sign of failure, as nothing is shown.
  const Case cases[] = {
      {desktop::scOk, true, nullptr, nullptr},
      {32, true, nullptr, nullptr},
      {desktop::scFileNotFound, false, "Файл не найден", "File not found"},
      {desktop::scAccessDenied, false, "Ошибка совместного доступа: файл занят другой программой",
       "Access error: file is used by another application"},
      {desktop::scSharingViolation, false,
       "Ошибка совместного доступа: файл занят другой программой",
       "Access error: file is used by another application"},
      {desktop::scGeneralError, false, "Общая ошибка системы", "System error"},
      {desktop::scPathNotFound, false, nullptr, nullptr},
      {desktop::scNoAssociation, false, nullptr, nullptr},
  };
  auto& d = testenv::Desktop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Emptied for each case, since the message counts below cover one case only.
    d.Clear();
    d.openResult = c.code;
    EXPECT_EQ(ShellOpenFile("C:\\site\\a.html"), c.ok);
    EXPECT_EQ(ShellOpenWithParams("C:\\site\\a.html", "C:\\site\\", "-x"), c.ok);
    EXPECT_EQ(ShellOpenFileEn("C:\\site\\a.html"), c.ok);
    if (!c.russian) {
      EXPECT_TRUE(d.shown.empty());
      continue;
    }
    // One message for each of the three calls, in call order: the first two in Russian, the third
    // in English. Reordering the calls means reordering these checks.
    ASSERT_EQ(d.shown.size(), 3u);
    EXPECT_EQ(d.shown[0].text, wintext::FromUtf8(c.russian));
    EXPECT_EQ(d.shown[1].text, wintext::FromUtf8(c.russian));
    EXPECT_EQ(d.shown[2].text, c.english);
    EXPECT_EQ(d.shown[2].caption, "Error");
  }
}

TEST(RunProgram, ResultsAndMessages) {
  struct Case {
    int code;
    bool ok;
    const char* russian;
    const char* english;
  };
  // Code 32 is a failure here. The wording differs from the shell's table too: scPathNotFound has
  // a message of its own, and scAccessDenied falls under the general error, not the one about a
  // file in use.
  const Case cases[] = {
      {desktop::scOk, true, nullptr, nullptr},
      {32, false, "Общая ошибка системы", "System error"},
      {desktop::scOutOfResources, false, "Надостаточно системных ресурсов",
       "Out of system resources"},
      {desktop::scFileNotFound, false, "Файл не найден", "File not found"},
      {desktop::scPathNotFound, false, "Путь не найден", "Path not found"},
      {desktop::scSharingViolation, false,
       "Ошибка совместного доступа: файл занят другой программой",
       "Access error: file is used by another application"},
      {desktop::scAccessDenied, false, "Общая ошибка системы", "System error"},
      {desktop::scGeneralError, false, "Общая ошибка системы", "System error"},
  };
  auto& d = testenv::Desktop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    d.Clear();
    d.startResult = c.code;
    EXPECT_EQ(RunProgramOnFile("C:\\tools\\viewer", "C:\\site\\a b.html"), c.ok);
    EXPECT_EQ(RunProgramOnFileEn("C:\\tools\\viewer", "C:\\site\\a b.html"), c.ok);
    if (!c.russian) {
      EXPECT_TRUE(d.shown.empty());
      continue;
    }
    ASSERT_EQ(d.shown.size(), 2u);
    EXPECT_EQ(d.shown[0].text, wintext::FromUtf8(c.russian));
    EXPECT_EQ(d.shown[1].text, c.english);
    EXPECT_EQ(d.shown[1].caption, "Error");
  }
}

TEST(RunProgram, PassesTheFileAsOneUncutArgument) {
  // Holds a blank and quote marks, and is longer than the classic Windows limit of 260 characters,
  // so splitting, quoting or a fixed buffer would all change it. The count of one below relies on
  // the recorder being empty when the test starts.
  const std::string longFile = "C:\\site\\" + std::string(300, 'x') + " \"q\".html";
  RunProgramOnFile("C:\\tools\\viewer", longFile);
  ASSERT_EQ(testenv::Desktop().started.size(), 1u);
  EXPECT_EQ(testenv::Desktop().started[0],
            (std::vector<std::string>{"C:\\tools\\viewer", longFile}));
}

TEST(ShellOpen, DoesNotCutLongNames) {
  const std::string longFile = "C:\\site\\" + std::string(300, 'y') + ".html";
  ShellOpenFile(longFile);
  ASSERT_EQ(testenv::Desktop().opened.size(), 1u);
  EXPECT_EQ(testenv::Desktop().opened[0], longFile);
}

TEST(FileSize, InUnitsAndMissingFile) {
  const std::string dir = testenv::FreshDir("filesize");
  ASSERT_TRUE(WriteFileBytes(dir + "f.bin", std::string(3 * 1024 * 1024, 'a')));
  // Each unit divides by 1024 once more: 3145728 bytes, 3072, 3, then 3/1024. Unit 7 is treated
  // like unit 3. Dividing by powers of two is exact in a double, so plain equality works.
  EXPECT_EQ(FileSizeInUnits(dir + "f.bin", 0), 3.0 * 1024 * 1024);
  EXPECT_EQ(FileSizeInUnits(dir + "f.bin", 1), 3.0 * 1024);
  EXPECT_EQ(FileSizeInUnits(dir + "f.bin", 2), 3.0);
  EXPECT_EQ(FileSizeInUnits(dir + "f.bin", 3), 3.0 / 1024);
  EXPECT_EQ(FileSizeInUnits(dir + "f.bin", 7), 3.0 / 1024);
  for (int unit = 0; unit < 4; ++unit) EXPECT_EQ(FileSizeInUnits(dir + "missing", unit), 0);
}

class FormatSizeTextTest : public testing::Test {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale::c()); }
  void TearDown() override { QLocale::setDefault(saved_); }

 private:
  // Constructed with the fixture, before SetUp replaces the default, so it holds the locale to go
  // back to.
  QLocale saved_;
};

TEST_F(FormatSizeTextTest, Table) {
  struct Case {
    double size;
    const char* text;
  };
  // Below 1024 bytes there is no text. The unit is chosen before rounding to three significant
  // digits: 1023.9 kb stays in kb and becomes 1020, and 12345 Gb becomes 12300. 5000000 / 1048576
  // is 4.768, shown as 4.77.
  const Case cases[] = {
      {1023, ""},
      {0, ""},
      {1024, " (1kb)"},
      {2048, " (2kb)"},
      {1536, " (1.5kb)"},
      {5000000, " (4.77Mb)"},
      {1073741824, " (1Gb)"},
      {1024 * 1023.9, " (1020kb)"},  // three significant digits, no exponent
      {1024 * 999.7, " (1000kb)"},
      {1024 * 99.96, " (100kb)"},
      {1024 * 12.345, " (12.3kb)"},
      {1073741824.0 * 12345, " (12300Gb)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(FormatSizeText(false, c.size), c.text);
    EXPECT_EQ(FormatSizeTextEn(false, c.size), c.text);
  }
  // With true the text comes bare, without the leading blank and the parentheses of the table
  // above.
  EXPECT_EQ(FormatSizeText(true, 2048), "2kb");
  EXPECT_EQ(FormatSizeText(true, 1023), "");
}

TEST_F(FormatSizeTextTest, UsesTheLocaleDecimalSeparator) {
  // German writes a decimal comma and would group 1010 as "1.010"; the second check makes sure
  // that dot stays out.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(FormatSizeText(true, 1536), "1,5kb");
  EXPECT_EQ(FormatSizeText(true, 1024 * 1010), "1010kb");  // no group separator
}

TEST(Dates, AddYearsKeepsDayAndTime) {
  const TDateTime dt = EncodeDate(2004, 7, 15) + EncodeTime(13, 45, 10);
  // The time of day is added to the date as a fraction, so results are compared with the few-ULP
  // tolerance of EXPECT_DOUBLE_EQ.
  EXPECT_DOUBLE_EQ(AddYears(3, dt), EncodeDate(2007, 7, 15) + EncodeTime(13, 45, 10));
  EXPECT_DOUBLE_EQ(AddYears(-3, dt), EncodeDate(2001, 7, 15) + EncodeTime(13, 45, 10));
}

TEST(Dates, LeapDayIsClampedTo28February) {
  const TDateTime leap = EncodeDate(2004, 2, 29) + EncodeTime(6, 0, 0);
  EXPECT_DOUBLE_EQ(AddYears(1, leap), EncodeDate(2005, 2, 28) + EncodeTime(6, 0, 0));
  EXPECT_DOUBLE_EQ(AddYears(4, leap), EncodeDate(2008, 2, 29) + EncodeTime(6, 0, 0));
  // 2400 is a leap year, 2300 is not.
  EXPECT_DOUBLE_EQ(FixDateCentury(EncodeDate(2096, 2, 29)), EncodeDate(1996, 2, 29));
  // The shift is by calendar years, not by a fixed number of days: this century has 36524 days,
  // the one from 29 February 1996 to 2096 has 36525.
  EXPECT_DOUBLE_EQ(FixDateCentury(EncodeDate(2100, 3, 1)), EncodeDate(2000, 3, 1));
  // One century is taken off, once: the result, 2300, is itself still after 2050.
  EXPECT_DOUBLE_EQ(FixDateCentury(EncodeDate(2400, 2, 29)), EncodeDate(2300, 2, 28));
  EXPECT_DOUBLE_EQ(AddYears(-100, EncodeDate(2000, 2, 29)), EncodeDate(1900, 2, 28));
}

TEST(Dates, FixDateCenturyShiftsOnlyAfter2050) {
  const TDateTime t = EncodeTime(10, 30, 0);
  EXPECT_DOUBLE_EQ(FixDateCentury(EncodeDate(2099, 5, 6) + t), EncodeDate(1999, 5, 6) + t);
  // The last day left as it is; the next day, 1 January 2051, already moves to 1951.
  EXPECT_DOUBLE_EQ(FixDateCentury(EncodeDate(2050, 12, 31) + t), EncodeDate(2050, 12, 31) + t);
  EXPECT_DOUBLE_EQ(FixDateCentury(EncodeDate(2051, 1, 1)), EncodeDate(1951, 1, 1));
}

TEST(TempFolder, IsTheSystemTemporaryFolder) { EXPECT_EQ(GetTempFolder(), files::TempDir()); }

TEST(RandomName, AppendsDigitsAndLettersUpToV) {
  std::string name = "bp";
  RandomName(8, name);
  // The name is appended to what the string holds: 2 characters and 8 new ones. The digits and the
  // letters a to v make 32 possible symbols.
  ASSERT_EQ(name.size(), 10u);
  EXPECT_EQ(name.substr(0, 2), "bp");
  for (char c : name.substr(2)) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'v')) << c;
}

// A generator put back to the same seed (as a clock of coarse resolution would) gives no repeat.
TEST(RandomName, NeverRepeatsInARun) {
  std::set<std::string> names;
  for (int i = 0; i < 200; ++i) {
    // The same seed each turn makes the generator start the same sequence again, so the names can
    // differ only if RandomName relies on more than the generator. Three symbols give 32768 names,
    // plenty for 200 turns.
    desktop::RandSeed(42);
    std::string name = "t";
    RandomName(3, name);
    EXPECT_TRUE(names.insert(name).second) << name;
  }
}

TEST(FileIcon, NullForMissingFile) {
  const std::string dir = testenv::FreshDir("icon");
  EXPECT_TRUE(ExtractFileIcon(dir + "missing.txt", true).isNull());
  ASSERT_TRUE(WriteFileBytes(dir + "a.txt", "x"));
  EXPECT_FALSE(ExtractFileIcon(dir + "a.txt", true).isNull());
  EXPECT_FALSE(ExtractFileIcon(dir + "a.txt", false).isNull());
}

TEST(BinaryFile, Table) {
  const std::string dir = testenv::FreshDir("binary");
  struct Case {
    std::string bytes;
    bool binary;
  };
  // Tab, CR, LF, 0x14, 0x1B and 0xFF pass as text, while 0, 0x0B and 0x13 mark a file as binary.
  // Strings with a zero byte need their length given, or they would end there. The literals are
  // split before "def" because d, e and f are hex digits and would be read as part of the escape.
  const Case cases[] = {
      {"line one\r\n\tline two\r\n", false},
      {std::string("\0abc", 4), true},
      {std::string("\0", 1), false},  // the last byte read is not examined
      {"abc\x0b" "def", true},
      {"abc\x13" "def", true},
      {"abc\x14\x1b\xff" "def", false},
      {"", false},
      {std::string(2048, 'a') + '\x01', false},  // beyond the first 2048 bytes
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string file = dir + "f" + std::to_string(n++);
    ASSERT_TRUE(WriteFileBytes(file, c.bytes));
    // n has already moved on, so a failure for file f0 prints 1.
    EXPECT_EQ(IsBinaryFile(file), c.binary) << n;
  }
  EXPECT_FALSE(IsBinaryFile(dir + "missing"));
}

TEST(StringTests, StartsWithLower) {
  // Only the text is lowered, so the prefix has to be in lower case already: "ABC" does not even
  // match a text starting with "ABC". An empty prefix matches nothing.
  EXPECT_TRUE(StartsWithLower("ABCdef", "abc"));
  EXPECT_FALSE(StartsWithLower("ABCdef", "ABC"));
  EXPECT_FALSE(StartsWithLower("ab", "abc"));
  EXPECT_FALSE(StartsWithLower("abc", ""));
  EXPECT_EQ(LowerAsciiChar('Q'), 'q');
  EXPECT_EQ(LowerAsciiChar('\xC0'), '\xC0');  // Cyrillic letters stay
}

TEST(StringTests, TrimQuotesAndEscapeSpaces) {
  // Blanks outside and both kinds of quotes, one inside the other, have to go in a single call.
  std::string text = "  \"'x'\"  ";
  TrimQuotes(text);
  EXPECT_EQ(text, "x");
  text = " \"\" ";
  TrimQuotes(text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(EscapeSpaces("a b c d"), "a%20b%20c%20d");
}

TEST(StringTests, FileExistsByAttributes) {
  const std::string dir = testenv::FreshDir("attrs");
  ASSERT_TRUE(WriteFileBytes(dir + "a.txt", "x"));
  EXPECT_TRUE(FileExistsByAttributes(dir + "a.txt"));
  // A folder counts as existing too, not just a file.
  EXPECT_TRUE(FileExistsByAttributes(dir));
  EXPECT_FALSE(FileExistsByAttributes(dir + "b.txt"));
  EXPECT_FALSE(FileExistsByAttributes(""));
}

}  // namespace
