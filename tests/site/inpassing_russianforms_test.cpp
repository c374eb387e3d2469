// Dates, times and sizes in the windows are written the Russian way whatever the system's locale.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLocale>
#include <QTreeWidget>
#include <cstdlib>
#include <optional>

#include "platform/files/files.h"
#include "platform/shown/filesize.h"
#include "platform/shown/plural.h"
#include "project/model/projecthelpers.h"
#include "project/model/projectmodel.h"
#include "site/browse/browseftpform.h"
#include "site/browse/ftplisting.h"
#include "site/wizard/ftpwizform.h"
#include "tests/site/site_fixture.h"
#include "tests/support/ftp_test_server.h"

namespace {

// LANG and LC_ALL as the parameter says; Qt reads the system's locale once, so its default
// locale is set to the same.
class InPassingRussianForms : public SiteTest, public testing::WithParamInterface<const char*> {
 protected:
  // The variables and Qt's default locale are switched before SiteTest::SetUp, so everything the
  // base fixture builds already runs under the tested locale.
  void SetUp() override {
    for (const char* name : {"LANG", "LC_ALL"}) {
      const char* value = std::getenv(name);
      // The value is copied before setenv, which may invalidate the pointer getenv gave. A
      // variable that wasn't set is kept as nullopt, apart from one set to an empty string, so
      // that TearDown can unset it again.
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
      setenv(name, GetParam(), 1);
    }
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    SiteTest::SetUp();
  }
  // Undone in reverse: the base fixture is taken down while the tested locale still holds, and the
  // process's own settings come back last for the tests that follow.
  void TearDown() override {
    SiteTest::TearDown();
    QLocale::setDefault(savedLocale_);
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  // A default-constructed QLocale copies the current default, so this holds the locale from when
  // the fixture object was made, before SetUp replaces it.
  QLocale savedLocale_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_P(InPassingRussianForms, PublishWizardAndServerListing) {
  MakeUploadSite();
  TUnit& unit = AddFile("docs", "", "a.html", "<p>");
  // The unit and its file on disk get the same date, so the row expected below doesn't depend on
  // which of the two the wizard reads.
  unit.DateModified = EncodeDate(2026, 12, 16) + EncodeTime(14, 5, 0);
  ASSERT_TRUE(SetFileAge(unit.FullPath, unit.DateModified));
  unit.Upload = true;
  auto wizard = Wizard();
  const auto* list = wizard->findChild<QTreeWidget*>("ListV");
  ASSERT_EQ(list->topLevelItemCount(), 1);
  EXPECT_EQ(list->topLevelItem(0)->text(3).toStdString(), "16 дек 2026 14:05");
  auto* to = wizard->findChild<QDateEdit*>("ToDate");
  to->setDate(QDate(2026, 12, 16));
  EXPECT_EQ(to->text().toStdString(), "16.12.2026");
  // The popup calendar is a widget of its own, so a right text in the field proves nothing about
  // it. Under en_US its week would start on Sunday.
  EXPECT_EQ(to->calendarWidget()->locale().language(), QLocale::Russian);
  EXPECT_EQ(to->calendarWidget()->firstDayOfWeek(), Qt::Monday);

  // One line in each of three listing styles: Unix, DOS and machine-readable facts. The Unix line
  // has no year; seen from 20 December 2026, "Dec 16" is four days past and so falls in 2026. The
  // DOS date puts the month first, so 12-01-26 is 1 December, and 02:05PM becomes 14:05.
  const auto entries = ListedEntries(
      "-rw-r--r-- 1 user group 45875 Dec 16 12:30 a.html\r\n"
      "12-01-26  02:05PM                45875 b.html\r\n"
      "Type=file;Size=3;Modify=20260509080000; c.html\r\n",
      2026, 12, 20);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Date, "16 дек 2026");
  EXPECT_EQ(entries[1].Date, "1 дек 2026");
  EXPECT_EQ(entries[1].Time, "14:05");
  EXPECT_EQ(entries[2].Date, "9 мая 2026");
}

// The server's folder lists its dates the Russian way, each read whole.
TEST_P(InPassingRussianForms, ServerBrowserDatesReadWhole) {
  testenv::FtpTestServer server;
  ASSERT_TRUE(server.Started());
  // Home() is a native path, while WriteFileBytes and SetFileAge are given the program's own form
  // of it.
  const std::string file = files::FromNative(server.Home() + "/photo.jpg");
  ASSERT_TRUE(WriteFileBytes(file, std::string(45875, 'x')));
  ASSERT_TRUE(SetFileAge(file, EncodeDate(2025, 12, 16) + EncodeTime(14, 5, 0)));
  TBrowseFTPFrm browser;
  browser.ConnectTimeoutMs = browser.IdleTimeoutMs = 3000;
  browser.FInfo.FTPServer = "127.0.0.1";
  browser.FInfo.FTPport = server.Port();
  browser.FInfo.FTPuser = "user";
  browser.FInfo.FTPpass = "pass";
  browser.ConnectBtnClick();
  const auto* list = browser.findChild<QTreeWidget*>("ListV");
  ASSERT_EQ(list->topLevelItemCount(), 1);
  const QString date = list->topLevelItem(0)->text(2);
  EXPECT_EQ(date.toStdString(), "16 дек 2025");
  // Column 0 is skipped. In the others the text plus 6 pixels must fit the column's width, so a
  // date or size that would be cut short fails here.
  for (int column = 1; column < list->columnCount(); ++column) {
    const QString text = list->topLevelItem(0)->text(column);
    EXPECT_LE(list->fontMetrics().horizontalAdvance(text) + 6, list->columnWidth(column))
        << text.toStdString();
  }
}

TEST_P(InPassingRussianForms, SizesAndTimes) {
  EXPECT_EQ(FormatSizeText(true, 45875), "44,8 КБ");
  EXPECT_EQ(FormatSizeText(false, 5000000), " (4,77 МБ)");
  EXPECT_EQ(BytesText(45875), "45875 байт (44,8 КБ)");
  EXPECT_EQ(TransferTimeText(300, 3000, 30000), "10,3 с");
  // A page's ALT text keeps its English unit.
  EXPECT_EQ(FormatSizeTextEn(false, 900 * 1024), " (900kb)");
  // 1536 / 1024 = 1.5: the decimal comma stays even beside the English unit.
  EXPECT_EQ(FormatSizeTextEn(true, 1536), "1,5kb");
}

// Every test above runs once under each locale. American English writes a decimal point and
// English month names, so a text formatted by the system's locale would not match.
INSTANTIATE_TEST_SUITE_P(Locales, InPassingRussianForms, testing::Values("en_US.UTF-8", "C"));

}  // namespace
