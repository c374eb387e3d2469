// The HTML file wizard in project mode on the fixture site through the real main window: the
// page and the files it refers to become project files with their nodes, the page opens, and a
// page that cannot be written changes nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "authoring/filewiz/filewizform.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shell/projtree.h"
#include "shellapi/pickers.h"
#include "site/addfiles/addfileform.h"
#include "site/launchers.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using testenv::Desktop;

// Each test takes a wizard from Wizard, sets its style sheet or picture controls and calls
// GenerateHTMLFile directly, without running the wizard as a dialog. The outcome is then read from
// the units of www, the tree, the open pages or the bytes on disk. The main window, the site and
// www are shared between SetUp, the helpers and the tests. www is borrowed from the current
// project, so it is valid only while that project stays loaded.
class HtmlWizardProjectTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    RegisterSiteLaunchers();
    site = MakeFixtureSite("wizsite");
    form = Start({site.project});
    // A fatal failure in SetUp keeps the test body from running, so the tests can use www without
    // checking it.
    ASSERT_NE(Program().CurrentProject, nullptr);
    www = Program().CurrentProject->Roots[0].get();
    DropPages(*form);
  }
  void TearDown() override {
    // The pages go while the window still exists, since DropPages needs the form that the next
    // line destroys.
    DropPages(*form);
    form.reset();
    // The pickers are reached through references that outlive this fixture, so they are emptied
    // for the next test.
    AddFilePicker() = nullptr;
    NewFolderPicker() = nullptr;
    ShellTest::TearDown();
  }

  // A finished project-mode wizard for a page of WWW at folder (none when empty).
  std::unique_ptr<TFileWizForm> Wizard(const std::string& name, const std::string& folder = "") {
    auto wizard = std::make_unique<TFileWizForm>();
    wizard->FProjectMode = true;
    wizard->FRoot = www;
    // A null FDir stands for the root itself. A named folder must already be in the project, so a
    // test adds it before calling Wizard.
    wizard->FDir = folder.empty() ? nullptr : www->FindDir(folder);
    // For "about.html" in "pages" this gives the root's folder followed by \pages\about.html.
    wizard->FTargetPath = AppendPath(www->FullFolder, folder.empty() ? name : folder + "\\" + name);
    // Called by hand because the form is never shown here; root, folder and target are set before
    // it.
    wizard->FormShow();
    wizard->FFinished = true;
    return wizard;
  }
  static std::string AppendPath(const std::string& folder, const std::string& rest) {
    return folder + "\\" + rest;
  }
  TUnit* UnitNamed(const std::string& name) const {
    // Matches the name alone, in whatever folder the unit lies, and returns the first: "back.gif"
    // is found though it goes into css.
    for (const auto& unit : www->Units)
      if (unit->Name == name) return unit.get();
    return nullptr;
  }

  FixtureSite site;
  std::unique_ptr<TMainForm> form;
  TProjectRoot* www = nullptr;
};

TEST_F(HtmlWizardProjectTest, NewStyleSheetBesideThePageWithUnitsNodesAndPage) {
  auto wizard = Wizard("new.html");
  wizard->CSSinFileChk->setChecked(true);
  // Unchecked, the wizard writes a new sheet under the given name; the next test checks it to link
  // a sheet that already exists.
  wizard->ExportCSSChk->setChecked(false);
  wizard->CSSfilenameEd->setText("site.css");
  ASSERT_TRUE(wizard->GenerateHTMLFile());

  TUnit* page = UnitNamed("new.html");
  TUnit* sheet = UnitNamed("site.css");
  ASSERT_NE(page, nullptr);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(page->UnitType.TypeId, 0);
  EXPECT_TRUE(page->Open);
  EXPECT_EQ(sheet->UnitType.TypeId, 1);
  EXPECT_FALSE(sheet->Open);
  // A find from the end limited to position 0 is a "starts with" test: 0 means the sheet begins
  // with "BODY {".
  EXPECT_EQ(testenv::Slurp(sheet->FullPath).rfind("BODY {", 0), 0u);
  const std::string html = testenv::Slurp(page->FullPath);
  EXPECT_NE(html.find("<link rel=\"Stylesheet\" href=\"site.css\" type=\"text/css\" />"),
            std::string::npos)
      << html;
  QTreeWidgetItem* pageNode = form->FindUnitNode(page->Index, 0);
  QTreeWidgetItem* sheetNode = form->FindUnitNode(sheet->Index, 0);
  ASSERT_NE(pageNode, nullptr);
  ASSERT_NE(sheetNode, nullptr);
  EXPECT_EQ(TProjTree::Picture(pageNode), 3);
  EXPECT_EQ(TProjTree::Picture(sheetNode), 4);
  ASSERT_EQ(form->PageCount(), 1);
  EXPECT_EQ(form->ActiveEditor()->FileName(), page->FullPath);
  EXPECT_EQ(form->ActiveEditor()->FUnitIndex, page->Index);

  ASSERT_TRUE(Program().CurrentProject->SaveProjectFile(""));
  // A second project read from the saved file shows that both units reached the disk and not just
  // the model in memory.
  TProject reloaded("", "", site.project, "", false);
  ASSERT_TRUE(reloaded.LoadProjectFile(site.project));
  EXPECT_GE(reloaded.Roots[0]->IndexOfUnitPath(page->FullPath), 0);
  EXPECT_GE(reloaded.Roots[0]->IndexOfUnitPath(sheet->FullPath), 0);
}

TEST_F(HtmlWizardProjectTest, SheetOfTheProjectIsLinkedRelatively) {
  TProject& project = *Program().CurrentProject;
  // The folder is needed twice: in the project, where Wizard looks it up, and on disk, where the
  // page is written.
  project.AddDir(std::make_unique<TDir>(TDir{"pages", {}}), *www);
  ForceDirectories(www->FullFolder + "\\pages");
  auto wizard = Wizard("about.html", "pages");
  wizard->CSSinFileChk->setChecked(true);
  wizard->ExportCSSChk->setChecked(true);
  wizard->CSSfilenameEd->setText(wintext::ToQt(site.style));
  ASSERT_TRUE(wizard->GenerateHTMLFile());
  const std::string html = testenv::Slurp(www->FullFolder + "\\pages\\about.html");
  // The sheet was typed as a full path. From pages the link goes up one level and down into css,
  // with forward slashes.
  EXPECT_NE(html.find("href=\"../css/main.css\""), std::string::npos) << html;
  // The sheet is linked where it stands, so its unit keeps the old path.
  EXPECT_EQ(UnitNamed("main.css")->FullPath, site.style);
}

TEST_F(HtmlWizardProjectTest, OutsidePictureComesInThroughThePicker) {
  const std::string outside = testenv::FreshDir("pictures") + "back.gif";
  WriteFileBytes(outside, "GIF89a");
  // The answer is queued beforehand, as the picker opens inside GenerateHTMLFile. The cast to a
  // reference throws if some other dialog comes up.
  Desktop().modalAnswers.push_back([](QDialog& dialog) {
    auto& picker = dynamic_cast<TAddFileForm&>(dialog);
    EXPECT_FALSE(picker.OpenChk->isEnabled()) << "silent: nothing opens";
    picker.show();  // presets the place boxes
    picker.DirBox->setCurrentIndex(picker.DirBox->findText("css"));
    picker.DirBoxChange();
    picker.NextBtnClick();
    return picker.result();
  });
  auto wizard = Wizard("bg.html");
  wizard->FSilent = true;
  wizard->UseCSSChk->setChecked(false);
  wizard->ExportCSSChk->setChecked(false);
  wizard->BgPicFnEd->setText(wintext::ToQt(outside));
  // Counted before generating, so that the one node added by the picker can be told from a node
  // for the page.
  const size_t nodes = form->Tree()->AllNodes().size();
  ASSERT_TRUE(wizard->GenerateHTMLFile());
  EXPECT_TRUE(Desktop().modalAnswers.empty()) << "the picker was shown";
  ASSERT_NE(UnitNamed("back.gif"), nullptr);
  const std::string html = testenv::Slurp(www->FullFolder + "\\bg.html");
  // The link follows the folder chosen in the picker: the page lies in the root and the picture in
  // css, hence css/back.gif.
  EXPECT_NE(html.find("background=\"css/back.gif\""), std::string::npos) << html;
  ASSERT_NE(UnitNamed("bg.html"), nullptr);
  EXPECT_EQ(form->FindUnitNode(UnitNamed("bg.html")->Index, 0), nullptr) << "silent: no node";
  EXPECT_EQ(form->PageCount(), 0) << "silent: no page";
  EXPECT_EQ(form->Tree()->AllNodes().size(), nodes + 1) << "only the picker's node";
}

TEST_F(HtmlWizardProjectTest, PageThatCannotBeWrittenChangesNothing) {
  const int units = www->NumUnits();
  const size_t nodes = form->Tree()->AllNodes().size();
  const std::string before = testenv::Slurp(site.index);
  Program().CurrentProject->Modified = false;
  // Neither target can be created, even by root, whom file modes would not stop: the first uses
  // the file index.html as a folder, the second lies in the kernel's /proc.
  for (const std::string& target : {site.index + "\\sub.html", std::string("\\proc\\bpx4.html")}) {
    auto wizard = Wizard("x.html");
    // Replaces the path Wizard built from "x.html", which could have been written.
    wizard->FTargetPath = target;
    wizard->CSSinFileChk->setChecked(false);
    EXPECT_FALSE(wizard->GenerateHTMLFile());
  }
  EXPECT_EQ(www->NumUnits(), units);
  EXPECT_EQ(form->Tree()->AllNodes().size(), nodes);
  EXPECT_EQ(form->PageCount(), 0);
  // The first target ran through index.html, so its content is checked as well.
  EXPECT_EQ(testenv::Slurp(site.index), before);
}

}  // namespace
}  // namespace shelltest
