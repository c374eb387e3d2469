// The table wizard's background picture on a page that has no file yet.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QSpinBox>

#include "authoring/table/tableform.h"
#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "shellapi/myedit.h"
#include "tests/authoring/authoring_fixture.h"

namespace {

using TableTest = AuthoringTest;

// A page never saved has no folder: the picture is named where it is and copied nowhere, least
// of all into the program's current folder.
TEST_F(TableTest, UserSaidAnUntitledPageCopiesNoPictureIntoTheCurrentFolder) {
  const std::string pictures = testenv::FreshDir("pictures");
  const std::string picture = pictures + "bg.gif";
  ASSERT_TRUE(WriteFileBytes(picture, "GIF89a"));
  const std::string current = testenv::FreshDir("current");
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(files::ToNative(current))));
  TMyEdit page;  // untitled
  shell.activeEditor = &page;
  TTableForm form;
  form.EmptyChk->setChecked(true);  // the style form, which places the picture
  form.BgPicFnEd->setText(QString::fromStdString(picture));
  form.OkBtnClick();
  EXPECT_TRUE(QDir::setCurrent(before));
  shell.activeEditor = nullptr;
  EXPECT_FALSE(FileExists(current + "bg.gif"));
  ASSERT_EQ(shell.tagPairs.size(), 1u);
  EXPECT_NE(shell.tagPairs[0].find("URL(" + picture + ")"), std::string::npos) << shell.tagPairs[0];
}

// Each header box's caption, in either language, names what it makes: column headers are a
// header row, row headers a header column.
using WholeTableTest = AuthoringTest;

TEST_F(WholeTableTest, HeaderCaptionsSayWhatTheyAdd) {
  const std::unique_ptr<TMemIniFile> russian = OpenLanguageFile("Russian.ini");
  ASSERT_TRUE(russian);
  auto* const language = Program().LanguageIni;
  // One data cell and the header.
  const char* const kHeaderRow = "<TR>\n <TH></TH>\n</TR>\n<TR>\n <TD></TD>\n</TR>\n|";
  const char* const kHeaderColumn = "<TR>\n <TH></TH><TD></TD>\n</TR>\n|";
  struct Case {
    bool russian;
    const char* caption;
    const char* table;
  };
  const std::vector<Case> cases = {
      {true, "Добавить заголовки стол&бцов", kHeaderRow},
      {true, "Добавить заголовки с&трок", kHeaderColumn},
      {false, "Add col&umn headers", kHeaderRow},
      {false, "Add ro&w headers", kHeaderColumn},
  };
  TMyEdit page;
  shell.activeEditor = &page;
  for (const Case& c : cases) {
    const QString caption = wintext::ToQt(std::string(c.caption));
    SCOPED_TRACE(c.caption);
    Program().LanguageIni = c.russian ? russian.get() : language;
    shell.tagPairs.clear();
    TTableForm form;
    form.ColSpn->setValue(1);
    form.RowSpn->setValue(1);
    QCheckBox* box = caption == form.ColHeadChk->text()   ? form.ColHeadChk
                     : caption == form.RowHeadChk->text() ? form.RowHeadChk
                                                          : nullptr;
    ASSERT_TRUE(box);
    box->setChecked(true);
    form.OkBtnClick();
    ASSERT_EQ(shell.tagPairs.size(), 1u);
    EXPECT_NE(shell.tagPairs[0].find(c.table), std::string::npos) << shell.tagPairs[0];
  }
  Program().LanguageIni = language;
  shell.activeEditor = nullptr;
}

}  // namespace
