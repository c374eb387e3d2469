// The new file wizard on the fixture site through the real main window: a shipped template made
// into the project opens as a project page, and its script types into that page.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>

#include "authoring/launchers.h"
#include "authoring/newfile/newfileform.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/text/pageencoding.h"
#include "shell/projtree.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/iconv_text.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using testenv::Desktop;

class NewFileShellTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    RegisterAuthoringLaunchers();
    site = MakeFixtureSite("newfilesite");
    form = Start({site.project});
    ASSERT_NE(Program().CurrentProject, nullptr);
    DropPages(*form);
  }
  void TearDown() override {
    DropPages(*form);
    form.reset();
    ShellTest::TearDown();
  }

  // Makes the page name + ".html" of the first root from the "Два столбца" template.
  void MakeTwoColumnsPage(const char* name = "about") {
    TNewFileForm2 wizard;
    wizard.FRoot = Program().CurrentProject->Roots[0].get();
    wizard.show();
    wizard.FileExtTab->setCurrentIndex(1);
    ASSERT_TRUE(wizard.SelectCaption("Два столбца"_w));
    wizard.ToProjChk->setChecked(true);
    wizard.NextBtnClick();
    ASSERT_EQ(wizard.Notebook->currentIndex(), 1);
    wizard.FNEd->setText(name);
    Desktop().answers = {desktop::mrNo};  // the resources stay outside
    ASSERT_TRUE(wizard.CreateFromTemplate());
  }

  FixtureSite site;
  std::unique_ptr<TMainForm> form;
};

TEST_F(NewFileShellTest, TemplateIntoTheProjectOpensAndItsScriptTypes) {
  EXPECT_TRUE(form->Action("NewFileM")->Enabled()) << "the launcher is registered";
  TProjectRoot* www = Program().CurrentProject->Roots[0].get();
  ASSERT_NO_FATAL_FAILURE(MakeTwoColumnsPage());

  const TUnit& unit = *www->Units.back();
  EXPECT_EQ(unit.Name, "about.html");
  EXPECT_EQ(unit.FullPath, www->FullFolder + "\\about.html");
  EXPECT_TRUE(unit.Open);
  QTreeWidgetItem* node = form->FindUnitNode(unit.Index, unit.RootIndex);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(TProjTree::Picture(node), 3);
  ASSERT_NE(form->ActiveEditor(), nullptr);
  EXPECT_EQ(form->ActiveEditor()->FileName(), unit.FullPath);
  EXPECT_EQ(form->ActiveEditor()->FUnitIndex, unit.Index);
  const std::string typed = "<!-- Создано по шаблону «Два столбца» --><!DOCTYPE"_w;
  EXPECT_EQ(form->ActiveEditor()->GetText().substr(0, typed.size()), typed);
}

// The wizard proposes the folder of the project page in front, or the root: never a folder
// that only comes first in the list.
TEST_F(NewFileShellTest, InPassingProposesTheFolderOfThePageInFront) {
  struct Case {
    std::string page;  // "" for none
    int unit;
    const char* folder;
    const char* subFolder;
  };
  const Case cases[] = {{"", -1, "", ""}, {site.index, 0, "", ""}, {site.print, 2, "css", "print"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    DropPages(*form);
    if (!c.page.empty()) {
      ASSERT_TRUE(form->OpenFilePage(c.page, c.unit, 0));
    }
    TNewFileForm2 wizard;
    wizard.show();
    EXPECT_EQ(wizard.DirBox->currentText(), c.folder);
    EXPECT_EQ(wizard.SubDirBox->currentText(), c.subFolder);
  }
}

// The page the template makes speaks Russian: no English words a visitor would read.
TEST_F(NewFileShellTest, WorkingDayTwoColumnsPageIsRussian) {
  ASSERT_NO_FATAL_FAILURE(MakeTwoColumnsPage());
  ASSERT_NE(form->ActiveEditor(), nullptr);
  const std::string page = form->ActiveEditor()->GetText();
  for (const char* russian :
       {"<title>Два столбца</title>", "Название сайта", "Главная", "Контакты", "Текст страницы."})
    EXPECT_NE(page.find(std::string(russian)), std::string::npos) << russian;
  for (const char* english : {"Two columns", "Site name", "Home", "Contact<", "Page text"})
    EXPECT_EQ(page.find(english), std::string::npos) << english;
}

// A new page takes the project's encoding: a template's page is in the root's code page and its
// declaration names it; a blank page, which declares nothing, is in UTF-8 in a UTF-8 project and
// else in Windows-1251 (what a file without a declaration is read in), until a declaration
// names another.
TEST_F(NewFileShellTest, EdgeCodePageNewPagesTakeTheProjectsEncoding) {
  struct Case {
    const char* declared;
    const char* charset;  // iconv's name
    const char* blank;    // iconv's name of a blank page's code page
  };
  TProject& project = *Program().CurrentProject;
  for (const Case& c : {Case{"UTF-8", "UTF-8", "UTF-8"}, Case{"KOI8-R", "KOI8-R", "CP1251"},
                        Case{"Windows-1251", "CP1251", "CP1251"}}) {
    SCOPED_TRACE(c.declared);
    project.Decoration.CodePageName = project.Roots[0]->Decoration.CodePageName = c.declared;
    const std::string name = std::string("page-") + c.charset;
    ASSERT_NO_FATAL_FAILURE(MakeTwoColumnsPage(name.c_str()));
    const std::string bytes = testenv::Slurp(project.Roots[0]->Units.back()->FullPath);
    const std::string decoded = iconvtext::Iconv("UTF-8", c.charset, bytes);
    EXPECT_EQ(DeclaredCharset(decoded), wintext::AsciiLowerCase(c.declared));
    EXPECT_NE(decoded.find("<title>Два столбца</title>"), std::string::npos) << decoded;
    ASSERT_NE(form->ActiveEditor(), nullptr);
    EXPECT_NE(form->ActiveEditor()->GetText().find("<title>Два столбца</title>"),
              std::string::npos);

    form->Action("NewBlankFM")->DirectClick();
    TMyEdit* blank = form->ActiveEditor();
    ASSERT_NE(blank, nullptr);
    blank->SetText("<p>Ёж и ёлка</p>");
    const std::string file = site.dir + name + "-blank.html";
    blank->Document().SetFileName(file);
    ASSERT_TRUE(blank->Document().Save());
    EXPECT_EQ(testenv::Slurp(file), iconvtext::Iconv(c.blank, "UTF-8", "<p>Ёж и ёлка</p>"));
    DropPages(*form);
  }
}

}  // namespace
}  // namespace shelltest
