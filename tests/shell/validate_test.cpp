// Validating the active page with the real validator (tidy behind data/debug.exe).
#include <QListWidget>
#include <QTabWidget>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "tests/shell/loosepages_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

const char kFaultyPage[] =
    "<!DOCTYPE html>\r\n<html><head><title>t</title></head>\r\n<body>\r\n"
    "<p>one\r\n<foo>bar</foo>\r\n<table><tr><td>x</td></tr>\r\n</body></html>\r\n";
const char kCleanPage[] =
    "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>t</title>\n"
    "</head>\n<body>\n<p>one</p>\n</body>\n</html>\n";

class ValidateTest : public LoosePagesTest {
 protected:
  void TearDown() override {
    std::remove(UserValidator().c_str());
    LoosePagesTest::TearDown();
  }
};

TEST_F(ValidateTest, FaultsBecomeMessagesThatOpenTheirPlace) {
  Program().CurrentUser->SyntaxOpt.StrictChk = true;
  TMyEdit* page = OpenNew("faulty.html", kFaultyPage);
  ASSERT_NE(page, nullptr);
  form->Commands().Run("ValidateM");
  QListWidget* list = form->MessList();
  ASSERT_GE(list->count(), 2);
  EXPECT_TRUE(ShownTexts().empty());
  EXPECT_EQ(form->findChild<QTabWidget*>("ConPages")->currentIndex(), 1);
  // Every line is one of the validator's, and the unknown element's is on line 5, column 1.
  int fooRow = -1;
  for (int row = 0; row < list->count(); ++row)
    if (list->item(row)->text().contains("<foo>")) fooRow = row;
  ASSERT_GE(fooRow, 0);
  EXPECT_FALSE(list->item(fooRow)->text().startsWith("line"));
  page->SetCaretXY({1, 1});
  form->Messages().OpenLine(fooRow);
  EXPECT_EQ(form->ActiveEditor(), page);
  EXPECT_EQ(page->CaretXY(), (TBufferCoord{1, 5}));

  // A second run adds its lines below the first run's.
  const int first = list->count();
  form->Commands().Run("ValidateM");
  EXPECT_EQ(list->count(), 2 * first);
}

TEST_F(ValidateTest, AnOutsideFileOpensByItsName) {
  TMyEdit* page = OpenNew("outside.html", kFaultyPage);
  form->Commands().Run("ValidateM");
  ASSERT_GE(form->MessList()->count(), 1);
  form->ClosePage(page, false, true);
  ASSERT_EQ(form->PageCount(), 0);
  form->Messages().OpenLine(0);
  ASSERT_EQ(form->PageCount(), 1);
  EXPECT_EQ(form->ActiveEditor()->FileName(), dir + "outside.html");
}

TEST_F(ValidateTest, ACleanPageGivesTheNoticeOfItsStrictness) {
  for (bool strict : {true, false}) {
    SCOPED_TRACE(strict);
    testenv::Desktop().Clear();
    Program().CurrentUser->SyntaxOpt.StrictChk = strict;
    OpenNew(strict ? "clean1.html" : "clean2.html", kCleanPage);
    form->Commands().Run("ValidateM");
    EXPECT_EQ(form->MessList()->count(), 0);
    EXPECT_EQ(ShownTexts(),
              (std::vector<std::string>{strict ? "Ошибок и замечаний не было обнаружено."_w
                                               : "Ошибок не обнаружено."_w}));
  }
}

// The typed text is checked from a copy, which goes after the check; the file keeps what was saved.
TEST_F(ValidateTest, AModifiedPageIsCheckedFromACopy) {
  TMyEdit* page = OpenNew("edited.html", kCleanPage);
  page->SelectAll();
  page->SetSelText(kFaultyPage);
  ASSERT_TRUE(page->Modified());
  form->Commands().Run("ValidateM");
  EXPECT_GE(form->MessList()->count(), 1);
  EXPECT_TRUE(page->Modified());
  EXPECT_EQ(testenv::Slurp(dir + "edited.html"), kCleanPage);
  EXPECT_EQ(ListDirectory(dir).size(), 1u);
}

// A Save As that fails leaves the untitled page unchecked: no copy is written without a folder.
TEST_F(ValidateTest, AnUntitledPageWhoseSaveFailedIsNotChecked) {
  TMyEdit* page = form->Pages().NewEditorPage();
  page->SetSelText(kFaultyPage);
  ASSERT_TRUE(page->Modified());
  testenv::Desktop().fileAnswers.push_back({dir + "missing\\faulty.html"});
  form->Commands().Run("ValidateM");
  EXPECT_TRUE(page->FileName().empty());
  EXPECT_EQ(form->MessList()->count(), 0);
  EXPECT_EQ(ShownTexts().size(), 1u);  // the save's error alone
}

// A validator that cannot start or never ends gives an error, adds nothing and never reads an
// earlier run's report.
TEST_F(ValidateTest, AFailedValidatorAddsNothing) {
  OpenNew("faulty.html", kFaultyPage);
  form->Commands().Run("ValidateM");  // leaves a report behind
  const int before = form->MessList()->count();
  ASSERT_GE(before, 1);
  struct Case {
    const char* script;
    bool executable;
    const char* error;  // followed by the validator's path
  };
  const Case cases[] = {
      {"#!/bin/sh\nexit 0\n", false, "Не удалось запустить программу проверки: "},
      {"#!/bin/sh\nexec sleep 20\n", true, "Программа проверки не ответила вовремя: "}};
  form->MainCommands().Tools().ValidateTimeoutMs = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    testenv::Desktop().Clear();
    ReplaceValidator(c.script, c.executable);
    form->Commands().Run("ValidateM");
    EXPECT_EQ(form->MessList()->count(), before);
    ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
    EXPECT_EQ(testenv::Desktop().shown[0].icon, desktop::Icon::Error);
    EXPECT_EQ(testenv::Desktop().shown[0].text,
              std::string(c.error) + files::ShownPathText(files::ProgramDir() + "debug.exe"));
  }
}

TEST_F(ValidateTest, LastRoadsACrashedValidatorIsSaidToHaveEndedAbnormally) {
  OpenNew("faulty.html", kFaultyPage);
  ReplaceValidator("#!/bin/sh\nkill -SEGV $$\n", true);
  testenv::Desktop().Clear();
  form->Commands().Run("ValidateM");
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text,
            "Программа проверки завершилась аварийно: "_w +
                files::ShownPathText(files::ProgramDir() + "debug.exe"));
}

// The validator reads every page as UTF-8: its messages quote the page's letters as they are,
// and a finding's place lands on its character however many bytes the letters before it take.
TEST_F(ValidateTest, EdgeCodePageMessagesKeepTheLettersAndPlacesLandOnTheirCharacter) {
  Program().CurrentUser->SyntaxOpt.StrictChk = true;
  struct Case {
    const char* name;
    std::string charset, attribute;
    bool windows1251;
  };
  const Case cases[] = {{"utf8.html", "utf-8", "ĉapelo", false},
                        {"win.html", "windows-1251", "атр"_w, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string line = "<p " + c.attribute + "=\"1\">жук\t<foo>x</foo></p>"_w;
    const std::string text = "<!DOCTYPE html>\r\n<html><head><meta charset=\"" + c.charset +
                             "\"><title>t</title></head>\r\n<body>\r\n" + line +
                             "\r\n</body></html>\r\n";
    TMyEdit* page =
        OpenNew(c.name, c.windows1251 ? wintext::ToCp1251(text).TakeBytes() : text);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Lines().Get(3), line);
    QListWidget* list = form->MessList();
    form->Messages().Clear();
    form->Commands().Run("ValidateM");
    int attributeRow = -1, fooRow = -1;
    for (int row = 0; row < list->count(); ++row) {
      const std::string said = wintext::FromQt(list->item(row)->text());
      if (said.find("\"" + c.attribute + "\"") != std::string::npos) attributeRow = row;
      if (said.find("<foo>") != std::string::npos) fooRow = row;
    }
    EXPECT_GE(attributeRow, 0);
    ASSERT_GE(fooRow, 0);
    form->Messages().OpenLine(fooRow);
    EXPECT_EQ(page->CaretXY(), (TBufferCoord{static_cast<int>(line.find("<foo>")) + 1, 4}));
  }
}

// A page under a folder named in Russian reaches the validator by its real path; a validator
// that cannot take the page is a failure said as one, never "no errors".
TEST_F(ValidateTest, SaidRightAPageUnderARussianFolderIsCheckedAndAnUnreadPageIsAFailure) {
  const std::string folder = dir + "Школа"_w + "\\";
  ASSERT_TRUE(ForceDirectories(folder));
  const std::string file = folder + "урок.html"_w;
  ASSERT_TRUE(WriteFileBytes(file, kFaultyPage));
  form->OpenDocument(file);
  ASSERT_NE(form->ActiveEditor(), nullptr);
  form->Commands().Run("ValidateM");
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
  ASSERT_GE(form->MessList()->count(), 2);
  EXPECT_EQ(form->findChild<QTabWidget*>("ConPages")->currentIndex(), 1);

  // The real validator handed a path that leads nowhere.
  const int before = form->MessList()->count();
  ReplaceValidator(
      "#!/bin/sh\nwhile [ \"$1\" != -f ]; do shift; done\nexec tidy -e -raw -f \"$2\" "
      "\"$3.gone\"\n",
      true);
  testenv::Desktop().Clear();
  form->Commands().Run("ValidateM");
  EXPECT_EQ(form->MessList()->count(), before);
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].icon, desktop::Icon::Error);
  EXPECT_EQ(
      testenv::Desktop().shown[0].text.rfind(
          "Программа проверки не смогла прочитать страницу "_w + files::ShownPathText(file), 0),
      0u)
      << testenv::Desktop().shown[0].text;

  // A validator that ends without a report has checked nothing either.
  ReplaceValidator("#!/bin/sh\nexit 0\n", true);
  testenv::Desktop().Clear();
  form->Commands().Run("ValidateM");
  EXPECT_EQ(form->MessList()->count(), before);
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].icon, desktop::Icon::Error);
}

}  // namespace
}  // namespace shelltest
