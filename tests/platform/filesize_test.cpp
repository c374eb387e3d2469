/*
 * Checks how a file's size is counted in units and how a size is worded for display. The first
 * test measures a real file of 3 MiB; the others format plain numbers. Those run under a default
 * QLocale, which the whole process shares, so the fixture sets it before each test and puts the
 * former one back afterwards.
 */
#include "platform/shown/filesize.h"
#include "platform/files/sizeinunits.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "tests/support/test_env.h"

namespace {

TEST(FileSize, InUnitsAndMissingFile) {
  const std::string dir = testenv::FreshDir("filesize");
  ASSERT_TRUE(WriteFileBytes(dir + "f.bin", std::string(3 * 1024 * 1024, 'a')));
  EXPECT_EQ(FileSizeInUnits(dir + "f.bin", 0), 3.0 * 1024 * 1024);
  EXPECT_EQ(FileSizeInUnits(dir + "f.bin", 1), 3.0 * 1024);
  EXPECT_EQ(FileSizeInUnits(dir + "f.bin", 2), 3.0);
  EXPECT_EQ(FileSizeInUnits(dir + "f.bin", 3), 3.0 / 1024);
  // A unit above 3 counts as gigabytes, so 7 gives the same 3/1024 as 3 does.
  EXPECT_EQ(FileSizeInUnits(dir + "f.bin", 7), 3.0 / 1024);
  for (int unit = 0; unit < 4; ++unit) EXPECT_EQ(FileSizeInUnits(dir + "missing", unit), 0);
}

class FormatSizeTextTest : public testing::Test {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale::c()); }
  void TearDown() override { QLocale::setDefault(saved_); }

 private:
  // Built with the fixture, before SetUp runs, so it holds the default locale from before the
  // change.
  QLocale saved_;
};

TEST_F(FormatSizeTextTest, Table) {
  struct Case {
    double size;
    const char* text;
  };
  // Below 1024 the text is empty; 5000000 / 1048576 = 4.768 is rounded to 4,77.
  const Case cases[] = {
      {1023, ""},
      {0, ""},
      {1024, " (1kb)"},
      {2048, " (2kb)"},
      {1536, " (1,5kb)"},
      {5000000, " (4,77Mb)"},
      {1073741824, " (1Gb)"},
      {1024 * 1023.9, " (1020kb)"},  // three significant digits, no exponent
      {1024 * 999.7, " (1000kb)"},
      {1024 * 99.96, " (100kb)"},
      {1024 * 12.345, " (12,3kb)"},
      {1073741824.0 * 12345, " (12300Gb)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(FormatSizeTextEn(false, c.size), c.text);
    // The windows' text names the units in Russian.
    QString russian = QString::fromLatin1(c.text);
    russian.replace("kb", QString::fromUtf8(" КБ"))
        .replace("Mb", QString::fromUtf8(" МБ"))
        .replace("Gb", QString::fromUtf8(" ГБ"));
    EXPECT_EQ(FormatSizeText(false, c.size), wintext::FromQt(russian));
  }
  // With true the text comes without the leading space and brackets.
  EXPECT_EQ(FormatSizeText(true, 2048), "2 КБ");
  EXPECT_EQ(FormatSizeTextEn(true, 2048), "2kb");
  EXPECT_EQ(FormatSizeText(true, 1023), "");
}

TEST_F(FormatSizeTextTest, UsesTheLocaleDecimalSeparator) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(FormatSizeTextEn(true, 1536), "1,5kb");
  EXPECT_EQ(FormatSizeTextEn(true, 1024 * 1010), "1010kb");  // no group separator
}

}  // namespace
