/*
 * Drives the project properties dialog and the statistics form through their widgets and click
 * handlers, then checks the project, its roots, the files on disk and the messages shown. The
 * fixture builds a small project on disk and makes it the program's current one. The dialog's
 * constructor fills its widgets from that project, so a test changes the project before it creates
 * the form. Answers to message boxes are put into the test desktop before the click that raises
 * them. Most checks look at both outcomes, because a refused or cancelled dialog must leave the
 * project as it was.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/shown/filesize.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/text/textroutines.h"
#include "site/projprop/projpropform.h"
#include "site/projprop/statform.h"
#include "tests/site/newproject_fixture.h"

namespace {

// Roots "www" (with a 2000-byte page), the template root "tpl" (holding head.htm) and a mirror
// of "www" with its own address and server.
class ProjPropTest : public NewProjectTest {
 protected:
  void SetUp() override {
    NewProjectTest::SetUp();
    folder = testenv::FreshDir("projprop");
    project =
        std::make_unique<TProject>("Site", "", folder + "site.bpj", "http://site.example/", true);
    project->SetRootDir(folder);
    // Non-empty keywords and a head file make the dialog open with both boxes ticked, which the
    // first test relies on.
    project->Decoration.Keywords = "old words";
    project->Decoration.HeadIns = "head.htm";
    Program().CurrentProject = project.get();
    www = AddRoot("www", 0, false);
    www->RootURL = "http://site.example/";
    tpl = AddRoot("tpl", 4, false);
    // The id is read back from the added root, so this has to follow AddRoot.
    project->TemplateRootId = tpl->RootID;
    mirror = AddRoot("copy", 0, true);
    mirror->MirroredRootId = 0;
    mirror->RootURL = "http://mirror.example/";
    mirror->FTP.FTPServer = "ftp.mirror.example";
    // The sizes matter to the statistics test: 2000 bytes is above its 1024-byte limit, while the
    // 6 bytes of head.htm are below it.
    AddFile(*www, std::string(2000, 'x'), "index.htm");
    AddFile(*tpl, "<meta>", "head.htm");
    // Built last, so that the tree starts out with the roots and files added above.
    shell.BuildTree();
  }
  void TearDown() override {
    // The project goes before the base fixture takes down what it set up; the three root pointers
    // dangle from here on.
    project.reset();
    NewProjectTest::TearDown();
  }
  TProjectRoot* AddRoot(const std::string& alias, int type, bool isMirror) {
    auto root = std::make_unique<TProjectRoot>();
    root->RootAlias = alias;
    // A mirror has no folder of its own, so its directory stays empty and none is created below.
    root->RootDir = isMirror ? "" : alias;
    root->RootType = type;
    root->IsMirror = isMirror;
    // Ownership moves to the project here. The raw pointer it returns stays usable as long as the
    // project does.
    TProjectRoot* added = project->AddRoot(std::move(root), true);
    // FullFolder is read after the root has joined the project.
    if (!isMirror) ForceDirectories(added->FullFolder);
    return added;
  }
  void AddFile(TProjectRoot& root, const std::string& bytes, const std::string& name) {
    auto unit = std::make_unique<TUnit>();
    unit->Name = name;
    unit->FullPath = IncludeTrailingBackslash(root.FullFolder) + name;
    unit->RootIndex = root.RootID;
    // The unit's position is the count before it is added: 0 for the first file of a root, 1 for
    // the next.
    unit->Index = root.NumUnits();
    // A failed write leaves this helper early, so no unit is added for a file that is not there.
    ASSERT_TRUE(WriteFileBytes(unit->FullPath, bytes));
    project->AddUnit(std::move(unit), root);
  }

  std::string folder;
  std::unique_ptr<TProject> project;
  // Borrowed pointers into the project, which owns the roots.
  TProjectRoot* www = nullptr;
  TProjectRoot* tpl = nullptr;
  TProjectRoot* mirror = nullptr;
};

TEST_F(ProjPropTest, OkStoresTheEditsAndPlacesANewInsertFile) {
  const std::string chosen = folder + "body.htm";
  ASSERT_TRUE(WriteFileBytes(chosen, "<body>"));
  TProjPropForm form;
  EXPECT_TRUE(form.KeywordsChk->isChecked());
  EXPECT_TRUE(form.HeadChk->isChecked());
  form.KeywordsChk->setChecked(false);
  form.URLEd->setText("http://new.example/");
  form.Charset.LangBox->setCurrentText("English");
  form.Charset.CharsetBox->setCurrentText("KOI8-R");
  form.BodyChk->setChecked(true);
  // The path is set in double quotes, as a pasted path often is; the dialog has to strip them to
  // find the file.
  form.BodyEd->setText(QString::fromStdString("\"" + chosen + "\""));
  form.OkBtnClick();
  EXPECT_EQ(project->Decoration.Keywords, "");
  EXPECT_EQ(project->ProjUrl, "http://new.example/");
  EXPECT_EQ(project->Decoration.CodePage, CharsetToCodePage("KOI8-R"));
  // head.htm is in the template root already: nothing changes for it.
  EXPECT_EQ(project->Decoration.HeadIns, "head.htm");
  // One unit from the fixture plus the new body file. A third would mean that head.htm had been
  // listed a second time.
  ASSERT_EQ(tpl->NumUnits(), 2);
  EXPECT_EQ(project->Decoration.BodyIns, "body.htm");
  const TUnit& body = *tpl->Units[1];
  EXPECT_EQ(body.FullPath, IncludeTrailingBackslash(tpl->FullFolder) + "body.htm");
  EXPECT_EQ(body.RootIndex, tpl->RootID);
  EXPECT_EQ(testenv::Slurp(body.FullPath), "<body>");
  // The new unit must also appear in the tree, as the last node and under the template root.
  EXPECT_EQ(window.tree.Nodes().back()->object, &body);
  EXPECT_EQ(window.tree.Nodes().back()->parent->object, tpl);
}

// The template folder's own files are replaced only after a Yes, a name that names no file is
// refused instead of listed, and an unticked box means no insert file from then on.
TEST_F(ProjPropTest, UserSaidInsertFilesArePlacedOnlyAsChosen) {
  const std::string templFile = IncludeTrailingBackslash(tpl->FullFolder) + "foot.htm";
  const std::string chosen = testenv::FreshDir("elsewhere") + "foot.htm";
  // On disk in the template folder but not listed as a unit. That is why a refusal leaves one unit
  // and a Yes makes it two.
  ASSERT_TRUE(WriteFileBytes(templFile, "someone's footer"));
  ASSERT_TRUE(WriteFileBytes(chosen, "new footer"));
  struct Case {
    std::string typed;
    int answer;
    std::string shown, templBytes;
    bool placed;
  };
  // The order counts, as the cases share one project: both refusals come first and expect the old
  // footer and no body file, and the accepted case comes last because it changes them. The
  // misspelt name has a Yes waiting, so its refusal cannot be put down to the answer.
  for (const Case& c : {Case{chosen, desktop::mrNo, "Перезаписать"_w, "someone's footer", false},
                        Case{"fooot.htm", desktop::mrYes, "не найден"_w, "someone's footer", false},
                        Case{chosen, desktop::mrYes, "Перезаписать"_w, "new footer", true}}) {
    SCOPED_TRACE(c.typed);
    testenv::Desktop().Clear();
    testenv::Desktop().answers = {c.answer};
    TProjPropForm form;
    form.BodyChk->setChecked(true);
    form.BodyEd->setText(wintext::ToQt(c.typed));
    form.OkBtnClick();
    // A fresh QDialog already holds Rejected, so this value also covers a form that was simply
    // left open.
    EXPECT_EQ(form.result(), c.placed ? QDialog::Accepted : QDialog::Rejected);
    ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
    EXPECT_NE(testenv::Desktop().shown[0].text.find(c.shown), std::string::npos);
    EXPECT_EQ(testenv::Slurp(templFile), c.templBytes);
    EXPECT_EQ(project->Decoration.BodyIns, c.placed ? "foot.htm" : "");
    EXPECT_EQ(tpl->NumUnits(), c.placed ? 2 : 1);
  }

  TProjPropForm unticking;
  unticking.HeadChk->setChecked(false);
  unticking.OkBtnClick();
  EXPECT_EQ(project->Decoration.HeadIns, "");
  // Unticking drops the setting alone; the file stays in the template folder.
  EXPECT_TRUE(FileExists(IncludeTrailingBackslash(tpl->FullFolder) + "head.htm"));
  // A newly built form reads the stored project, which shows that the unticked state was saved and
  // not just held by the old widgets.
  TProjPropForm again;
  EXPECT_FALSE(again.HeadChk->isChecked());
}

// A HEAD or BODY file chosen elsewhere under a name the template root holds replaces that file
// after a Yes and only then; when one of the two is refused, neither is placed.
TEST_F(ProjPropTest, SaidRightAnInsertFileUnderATakenNameIsPlacedAfterAskingBothOrNeither) {
  const std::string elsewhere = testenv::FreshDir("insert-elsewhere");
  const std::string templHead = IncludeTrailingBackslash(tpl->FullFolder) + "head.htm";
  ASSERT_TRUE(WriteFileBytes(elsewhere + "head.htm", "<meta name=\"new\">"));
  ASSERT_TRUE(WriteFileBytes(elsewhere + "top.htm", "<meta name=\"top\">"));
  struct Case {
    std::string head, body;
    int answer;
    std::string shown;  // found in the one message shown
    bool accepted;
    std::string headIns, templHeadBytes;
  };
  // The middle case has a head file that could be placed, since top.htm is a free name, but its
  // body file does not exist. The one message is about the body, and top.htm must not have been
  // copied by then. The last case looks for the template file's path, so the question has to name
  // the file about to be overwritten.
  const Case cases[] = {
      {elsewhere + "head.htm", "", desktop::mrNo, "Перезаписать"_w, false, "head.htm", "<meta>"},
      {elsewhere + "top.htm", "absent.htm", desktop::mrYes, "не найден"_w, false, "head.htm",
       "<meta>"},
      {elsewhere + "head.htm", "", desktop::mrYes, files::ShownPathText(templHead), true,
       "head.htm", "<meta name=\"new\">"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head + " " + c.body);
    testenv::Desktop().Clear();
    testenv::Desktop().answers = {c.answer};
    TProjPropForm form;
    form.HeadEd->setText(wintext::ToQt(c.head));
    // An empty body text means the box stays unticked, so that no second file takes part in that
    // case.
    form.BodyChk->setChecked(!c.body.empty());
    form.BodyEd->setText(wintext::ToQt(c.body));
    form.OkBtnClick();
    EXPECT_EQ(form.result(), c.accepted ? QDialog::Accepted : QDialog::Rejected);
    ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
    EXPECT_NE(testenv::Desktop().shown[0].text.find(c.shown), std::string::npos)
        << testenv::Desktop().shown[0].text;
    EXPECT_EQ(project->Decoration.HeadIns, c.headIns);
    EXPECT_EQ(testenv::Slurp(templHead), c.templHeadBytes);
    // Still one unit after the accepted case as well: replacing head.htm changes its bytes and
    // adds no second entry.
    EXPECT_EQ(tpl->NumUnits(), 1);
    EXPECT_FALSE(FileExists(IncludeTrailingBackslash(tpl->FullFolder) + "top.htm"));
  }
}

TEST_F(ProjPropTest, OkKeepsACharsetStoredInOtherCase) {
  // Lower case on purpose: the dialog must match it to its own entry and store that entry's
  // spelling, not fall back to another charset.
  project->Decoration.CodePageName = "windows-1251";
  TProjPropForm form;
  form.OkBtnClick();
  EXPECT_EQ(project->Decoration.CodePageName, "Windows-1251");
  EXPECT_EQ(project->Decoration.CodePage, 1251);
}

TEST_F(ProjPropTest, ApplyToAllLeavesMirrorsTheirAddressAndServer) {
  // With and without the final slash the roots must get the same addresses, with exactly one slash
  // before the folder name.
  for (const char* local : {"http://localhost/site", "http://localhost/site/"}) {
    SCOPED_TRACE(local);
    project->FTP.FTPServer = "ftp.site.example";
    const std::string localBefore = project->ProjLocalURL;
    TProjPropForm form;
    form.LocalURLEd->setText(local);
    form.KeywordsEd->setText("shared words");
    // The first click is answered with Cancel, after which neither the project nor its roots may
    // have changed.
    testenv::Desktop().answers = {desktop::mrCancel};
    form.ApplyAllBtnClick();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(www->Decoration.Keywords, "");
    EXPECT_EQ(project->ProjLocalURL, localBefore);

    // Second click on the same form: the edits have outlived the cancel and are applied now.
    form.ApplyAllBtnClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(www->RootLocalURL, "http://localhost/site/www");
    EXPECT_EQ(tpl->RootLocalURL, "http://localhost/site/tpl");
    // The mirror shares the keywords like the others; the checks below show that its address and
    // server are what it keeps.
    for (const TProjectRoot* root : {www, tpl, mirror})
      EXPECT_EQ(root->Decoration.Keywords, "shared words");
    EXPECT_EQ(www->FTP.FTPServer, "ftp.site.example");
    EXPECT_EQ(tpl->RootURL, "");
    EXPECT_EQ(mirror->RootURL, "http://mirror.example/");
    EXPECT_EQ(mirror->FTP.FTPServer, "ftp.mirror.example");
    // Puts back what the first pass changed, because the next one again expects the old local
    // address and empty keywords after its Cancel.
    project->ProjLocalURL = localBefore;
    www->Decoration.Keywords.clear();
  }
}

TEST_F(ProjPropTest, StatisticsShowRootsWithoutMirrors) {
  TStatForm form;
  form.Stats.Fill(*project);
  // The box offers www and tpl, while the root count below is three because it includes the
  // mirror.
  EXPECT_EQ(form.Stats.RootBox->count(), 2);
  EXPECT_EQ(form.Stats.FilesDL->text(), "2");
  EXPECT_EQ(form.Stats.RootsDL->text(), "3");
  // Below 1024 bytes the size stays empty.
  const std::pair<int, std::string> sizes[] = {{0, FormatSizeText(true, 2000)}, {1, ""}};
  for (const auto& [index, size] : sizes) {
    form.Stats.RootBox->setCurrentIndex(index);
    // The handler is called directly after the index is set, so the labels are refreshed for the
    // chosen root before they are read.
    form.Stats.RootBoxChange();
    EXPECT_EQ(wintext::FromQt(form.Stats.RootSizeDL->text()), size);
  }
  // Guards the loop above: if the formatter gave an empty text for 2000 bytes, the first
  // comparison would prove nothing.
  EXPECT_FALSE(sizes[0].second.empty());
  // The loop ended on index 1, so this is the type of tpl. The statistics form shows the bare
  // number, while the properties dialog below words it for the same root.
  EXPECT_EQ(form.Stats.RootTypeDL->text(), "4");
  TProjPropForm properties;
  properties.Stats.Fill(*project);
  properties.Stats.RootBox->setCurrentIndex(1);
  properties.Stats.RootBoxChange();
  EXPECT_EQ(properties.Stats.RootTypeDL->text(), "Local/Templates");
}

}  // namespace
