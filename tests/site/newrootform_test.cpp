/*
 * Drives the dialog that adds or edits a project root by filling in its fields and clicking Next
 * from code, then checks the project, the disk and the messages shown. The fixture makes its
 * project the program's current one, since the form's constructor is given only a root: null for a
 * new one, or the root to edit. One click checks the first page and moves to the decoration page,
 * and a second finishes and writes the root. Answers to questions and nested dialogs must be
 * scripted on testenv::Desktop() before the click that raises them.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/text/textroutines.h"
#include "site/addfiles/addfileform.h"
#include "site/decor/decorpage.h"
#include "site/newroot/newrootform.h"
#include "tests/site/newproject_fixture.h"

namespace {

// Root ids match positions in Roots: www is 0, the template root 1 and the mirror 2. The tests
// rely on this when they index Roots or compare ids, so adding a root to SetUp means changing
// those numbers.
class NewRootTest : public NewProjectTest {
 protected:
  // A project with roots "www" (web), the template root and a mirror of "www" after it.
  void SetUp() override {
    NewProjectTest::SetUp();
    folder = testenv::FreshDir("rootsite");
    project = std::make_unique<TProject>("Site", "Ann Lee", folder + "site.bpj",
                                         "http://site.example/", true);
    project->SetRootDir(folder);
    Program().CurrentProject = project.get();
    AddRoot("www", 0, false);
    AddRoot("Шаблон"_w, 4, false);
    TProjectRoot& mirror = AddRoot("Mirror", 0, true);
    mirror.MirroredRootId = 0;
  }
  void TearDown() override {
    project.reset();
    NewProjectTest::TearDown();
  }
  // Moves the root into the project and returns a reference to the object the project now owns. A
  // mirror gets an empty RootDir and no folder on disk, while other roots get a folder named after
  // their alias. Type 4 is the template root: it is not marked as uploaded and its id becomes
  // TemplateRootId, which other types leave as it was.
  TProjectRoot& AddRoot(const std::string& alias, int type, bool mirror) {
    auto root = std::make_unique<TProjectRoot>();
    root->RootAlias = alias;
    root->RootDir = mirror ? "" : alias;
    root->RootType = type;
    root->IsMirror = mirror;
    root->Uploaded = type != 4;
    TProjectRoot* added = project->AddRoot(std::move(root), true);
    if (!mirror) ForceDirectories(added->FullFolder);
    project->TemplateRootId = type == 4 ? added->RootID : project->TemplateRootId;
    return *added;
  }
  // Shows the dialog, goes to the decoration page and finishes.
  void Finish(TNewRootForm& form) {
    form.show();
    form.NextBtnClick();
    // A failed ASSERT returns from this helper only, so the calling test still goes on to its own
    // checks.
    ASSERT_EQ(form.PageIndex(), 1);
    form.NextBtnClick();
    ASSERT_EQ(form.result(), QDialog::Accepted);
  }

  // Ends with a separator, so file names are appended to it directly.
  std::string folder;
  std::unique_ptr<TProject> project;
};

// The search starts at the number of roots, counts down to 1, and only then tries the number above
// the count. With Root_9 to Root_1 all taken the answer is Root_10, although Root_0 is free.
TEST_F(NewRootTest, NameProposal) {
  // The roots' aliases; n is their count.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"a", "b", "c"}, "Root_3"},
      {{"Root_3", "b", "c"}, "Root_2"},
      {{"Root_3", "Root_2", "c"}, "Root_1"},
      {{"Root_0", "Root_1", "Root_2"}, "Root_3"},
      {{"Root_9", "Root_8", "Root_7", "Root_6", "Root_5", "Root_4", "Root_3", "Root_2", "Root_1"},
       "Root_10"}};
  for (const auto& [aliases, proposal] : cases) {
    TProject names("p", "", "", "", true);
    for (const std::string& alias : aliases) {
      auto root = std::make_unique<TProjectRoot>();
      root->RootAlias = alias;
      names.AddRoot(std::move(root), true);
    }
    EXPECT_EQ(ProposeRootName(names), proposal);
  }
}

TEST_F(NewRootTest, ANewRootGoesBeforeTheTemplateRootAndTheProjectReloadsEqual) {
  TNewRootForm form(nullptr);
  // The template root and the mirror count too: three roots, none of them called Root_3.
  EXPECT_EQ(form.AliasEd->text().toStdString(), "Root_3");
  form.AliasEd->setText("cgi");
  form.DirEd->setText("cgi");
  // The position in the box is not the stored type: index 2 ends up as RootType 1.
  form.TypeBox->setCurrentIndex(2);  // CGI
  form.URLEd->setText("http://cgi.example/");
  form.Charset.CharsetBox->setCurrentText("UTF-8");
  form.Charset.LangBox->setCurrentText("Russian");
  Finish(form);

  // The new root takes position 1, which pushes the template root to 2 and the mirror to 3.
  // TemplateRootId must follow from 1 to 2, while the mirror still points at 0 because www did not
  // move.
  ASSERT_EQ(project->NumRoots(), 4);
  TProjectRoot& added = *project->Roots[1];
  EXPECT_EQ(form.Root(), &added);
  EXPECT_EQ(added.RootAlias, "cgi");
  EXPECT_EQ(added.RootType, 1);
  EXPECT_TRUE(added.FullPath);  // its own address
  EXPECT_EQ(added.Decoration.CodePage, 80);
  EXPECT_TRUE(DirectoryExists(added.FullFolder));
  EXPECT_EQ(project->Roots[2]->RootType, 4);
  EXPECT_EQ(project->TemplateRootId, 2);
  EXPECT_EQ(project->Roots[3]->MirroredRootId, 0);
  EXPECT_TRUE(project->Modified);
  ASSERT_FALSE(window.tree.Nodes().empty());
  EXPECT_EQ(window.tree.Nodes().back()->text, "cgi");

  ASSERT_TRUE(project->SaveProjectFile(project->FileName));
  auto loaded = Load(project->FileName);
  Program().CurrentProject = project.get();
  ASSERT_EQ(loaded->NumRoots(), 4);
  EXPECT_EQ(loaded->TemplateRootId, 2);
  EXPECT_EQ(loaded->Roots[3]->MirroredRootId, 0);
  EXPECT_TRUE(loaded->Roots[3]->IsMirror);
  const std::string copy = folder + "copy.bpj";
  // The loaded project is made current for its own save, and the fixture's project is put back
  // afterwards.
  Program().CurrentProject = loaded.get();
  ASSERT_TRUE(loaded->SaveProjectFile(copy));
  Program().CurrentProject = project.get();
  // The version number is the one permitted difference: 1 in the first save, 2 in the copy saved
  // after loading. With that evened out, the two files must match byte for byte, so a setting lost
  // or changed on loading shows up here.
  EXPECT_EQ(ReplaceText(testenv::Slurp(copy), "Project_Version=2", "Project_Version=1", true),
            testenv::Slurp(project->FileName));
}

TEST_F(NewRootTest, TakenAliasesAndFoldersOutsideTheProjectAreRefused) {
  struct Case {
    const char* alias;
    const char* folder;
    const char* message;
  } cases[] = {{"www", "new", "Корень с указанным именем уже существует!"},
               {"new", "..\\outside", "Имя директории неверно"},
               {"new", "a\\b", "Имя директории неверно"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    TNewRootForm form(nullptr);
    form.AliasEd->setText(c.alias);
    form.DirEd->setText(c.folder);
    form.NextBtnClick();
    EXPECT_EQ(form.PageIndex(), 0);
    // Messages pile up over the cases, so only the newest one belongs to this form.
    EXPECT_EQ(testenv::Desktop().shown.back().text, std::string(c.message));
  }
  EXPECT_EQ(project->NumRoots(), 3);
}

// An edited root may keep its own alias, but not take another root's (dialogs pick roots by
// alias): the message new roots get, the page stays, the root keeps its alias.
TEST_F(NewRootTest, LastDataEditingARootRefusesAnotherRootsAlias) {
  TProjectRoot& www = *project->Roots[0];
  const struct Case {
    const char* alias;
    // "WWW" differs from the root's own alias only in case and is accepted, and the new spelling
    // is stored.
    bool refused;
  } cases[] = {{"Mirror", true}, {"www", false}, {"WWW", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alias);
    // An accepted case renames the root, so the alias is reset to keep the cases independent of
    // their order.
    www.RootAlias = "www";
    testenv::Desktop().Clear();
    TNewRootForm form(&www);
    form.show();
    form.AliasEd->setText(c.alias);
    form.NextBtnClick();
    EXPECT_EQ(form.PageIndex(), c.refused ? 0 : 1);
    if (c.refused) {
      ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
      EXPECT_EQ(testenv::Desktop().shown[0].text, "Корень с указанным именем уже существует!"_w);
      EXPECT_EQ(www.RootAlias, "www");
      continue;
    }
    EXPECT_TRUE(testenv::Desktop().shown.empty());
    form.NextBtnClick();
    EXPECT_EQ(www.RootAlias, c.alias);
  }
}

// The dialog goes back to its first page with what was typed, so another folder can be given.
TEST_F(NewRootTest, KeptRootDialogWhenItsFolderCannotBeMade) {
  // A plain file already holds the name, so a directory of that name cannot be created beside it.
  ASSERT_TRUE(WriteFileBytes(folder + "blocked", "a file where the folder goes"));
  TNewRootForm form(nullptr);
  form.show();
  form.AliasEd->setText("blocked");
  form.DirEd->setText("blocked");
  form.URLEd->setText("http://other.example/");
  form.NextBtnClick();
  // The folder is only made on this second click, after the first page has been accepted.
  form.NextBtnClick();
  EXPECT_NE(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.PageIndex(), 0);
  EXPECT_EQ(testenv::Desktop().shown.back().text,
            "Невозможно создать директорию "_w + files::ShownPathText(folder + "blocked"));
  // The failed attempt must leave no trace in the project: no extra root, and the mirror still in
  // position 2.
  EXPECT_EQ(project->NumRoots(), 3);
  EXPECT_EQ(project->FindRootByAlias("blocked"), nullptr);
  EXPECT_EQ(project->Roots[2]->MirroredRootId, 0);
  EXPECT_EQ(form.URLEd->text(), "http://other.example/");

  // The alias stays "blocked". It is accepted again because the failed attempt added no root under
  // it.
  form.DirEd->setText("made");
  Finish(form);
  const TProjectRoot* made = project->FindRootByAlias("blocked");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->RootDir, "made");
  EXPECT_EQ(made->RootURL, "http://other.example/");
  EXPECT_TRUE(DirectoryExists(folder + "made"));
}

TEST_F(NewRootTest, KeptRootDialogAfterCancelOnTheUploadQuestion) {
  TProjectRoot& www = *project->Roots[0];
  www.Uploaded = false;
  TNewRootForm form(&www);
  form.show();
  form.UploadChk->setChecked(true);
  form.URLEd->setText("http://typed.example/");
  form.NextBtnClick();
  testenv::Desktop().answers = {desktop::mrCancel};
  form.NextBtnClick();
  EXPECT_NE(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.UploadChk->isChecked());
  EXPECT_EQ(form.URLEd->text(), "http://typed.example/");
  EXPECT_FALSE(www.Uploaded);
  testenv::Desktop().answers = {desktop::mrNo};
  // One click is enough, since Cancel left the dialog on the decoration page.
  form.NextBtnClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(www.Uploaded);
  EXPECT_EQ(www.RootURL, "http://typed.example/");
}

// Filled-in fields tick their boxes when the dialog opens. Once the user unticks them and
// finishes, a second dialog on the same root must open with all four unticked.
TEST_F(NewRootTest, KeptUntickedInsertBoxes) {
  TProjectRoot& www = *project->Roots[0];
  www.Decoration.Keywords = "words";
  www.Decoration.Description = "about";
  www.Decoration.HeadIns = "head.htm";
  www.Decoration.BodyIns = "body.htm";
  const auto boxes = [](const TNewRootForm& form) {
    return std::vector<bool>{form.KeywordsChk->isChecked(), form.DescrChk->isChecked(),
                             form.HeadChk->isChecked(), form.BodyChk->isChecked()};
  };
  {
    TNewRootForm form(&www);
    form.show();
    ASSERT_EQ(boxes(form), std::vector<bool>(4, true));
    for (QCheckBox* box : {form.KeywordsChk, form.DescrChk, form.HeadChk, form.BodyChk})
      box->setChecked(false);
    Finish(form);
  }
  TNewRootForm again(&www);
  again.show();
  EXPECT_EQ(boxes(again), std::vector<bool>(4, false));
}

TEST_F(NewRootTest, StyleSheetChoices) {
  TProjectRoot& www = *project->Roots[0];
  // A sheet already in the project, one on disk outside it, and a new one.
  ASSERT_TRUE(WriteFileBytes(www.FullFolder + "\\site.css", "BODY {}"));
  auto unit = std::make_unique<TUnit>();
  unit->Name = "site.css";
  unit->FullPath = www.FullFolder + "\\site.css";
  unit->UnitType.TypeId = 1;
  project->AddUnit(std::move(unit), www);
  const std::string outside = testenv::FreshDir("sheets") + "outside.css";
  ASSERT_TRUE(WriteFileBytes(outside, "P {}"));

  struct Case {
    const char* name;
    std::string edit;
    int id;              // the root decoration's CSS file id afterwards
    std::string stored;  // its StyleFile
    int units;           // files of the new root afterwards
  } cases[] = {
      {"in another root", www.FullFolder + "\\site.css", -2, www.FullFolder + "\\site.css", 0},
      {"on disk", outside, 0, "outside.css", 1},
      {"new file", "fresh.css", 0, "fresh.css", 1}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNewRootForm form(nullptr);
    // Earlier cases leave their roots in the project, so each needs its own alias: r0, r1, then r2
    // for the new file.
    const std::string alias = "r" + std::to_string(n++);
    form.AliasEd->setText(wintext::ToQt(alias));
    form.DirEd->setText(wintext::ToQt(alias));
    form.show();
    form.NextBtnClick();
    form.NoChangeChk->setChecked(false);
    form.Decor->ReadOnlyChk->setChecked(false);
    form.Decor->CSSFileEd->setText(wintext::ToQt(c.edit));
    // Accepts the add-file dialog if one opens. The cast holds only while that is the sole dialog
    // this click can raise.
    testenv::Desktop().modalAnswers.push_back([](QDialog& dialog) {
      auto& picker = static_cast<TAddFileForm&>(dialog);
      picker.show();
      picker.NextBtnClick();
      return picker.result();
    });
    form.NextBtnClick();
    // An answer that no dialog used would otherwise still be queued for the next case.
    testenv::Desktop().modalAnswers.clear();
    TProjectRoot& root = *form.Root();
    EXPECT_EQ(root.Decoration.CSSFileID, c.id);
    EXPECT_EQ(root.Decoration.StyleFile, c.stored);
    ASSERT_EQ(root.NumUnits(), c.units);
    if (c.units == 1) {
      EXPECT_EQ(root.Units[0]->UnitType.TypeId, 1);
      EXPECT_TRUE(FileExists(root.Units[0]->FullPath));
    }
  }
  // The new sheet holds the root dialog's rules.
  const TProjectRoot& fresh = *project->FindRootByAlias("r2");
  // Eight characters cover "BODY {" and its line break, enough to tell a generated sheet from an
  // empty file.
  EXPECT_EQ(testenv::Slurp(fresh.Units[0]->FullPath).substr(0, 8), "BODY {\r\n");
}

TEST_F(NewRootTest, ABackgroundPictureIsLinkedFromTheRootsTopLevel) {
  TProjectRoot& www = *project->Roots[0];
  auto dir = std::make_unique<TDir>();
  dir->Name = "img";
  project->AddDir(std::move(dir), www);
  ASSERT_TRUE(ForceDirectories(www.FullFolder + "\\img"));
  const std::string picture = www.FullFolder + "\\img\\back.gif";
  ASSERT_TRUE(WriteFileBytes(picture, "GIF89a"));
  auto unit = std::make_unique<TUnit>();
  unit->Name = "back.gif";
  unit->Folder = "img";
  unit->FullPath = picture;
  project->AddUnit(std::move(unit), www);

  TNewRootForm form(&www);
  form.show();
  form.NextBtnClick();
  form.Decor->ReadOnlyChk->setChecked(false);
  // With no style sheet named, the file count checked below depends on the picture alone.
  form.Decor->CSSFileEd->clear();
  form.Decor->PictureEd->setText(wintext::ToQt(picture));
  form.NextBtnClick();
  // The link is relative to the root's folder and uses forward slashes, although the path typed
  // was a full one with backslashes.
  EXPECT_EQ(www.Decoration.BGImage, "img/back.gif");
  EXPECT_EQ(www.NumUnits(), 1);  // the project's own picture is only linked
}

TEST_F(NewRootTest, EditingTheTemplateRootKeepsItsType) {
  TProjectRoot& templ = *project->Roots[1];
  TNewRootForm form(&templ);
  form.show();
  EXPECT_FALSE(form.UploadChk->isEnabled());
  EXPECT_FALSE(form.DirEd->isEnabled());
  EXPECT_FALSE(form.NoChangeChk->isEnabled());
  EXPECT_TRUE(form.Decor->ReadOnlyChk->isChecked());
  EXPECT_FALSE(form.Decor->BgColorEd->isEnabled());
  // This is the project's own address, so FullPath stays false, unlike the new root above that was
  // given a different one.
  form.URLEd->setText("http://site.example/");
  form.NextBtnClick();
  form.NextBtnClick();
  EXPECT_EQ(templ.RootType, 4);
  EXPECT_FALSE(templ.FullPath);
  EXPECT_EQ(project->NumRoots(), 3);
}

TEST_F(NewRootTest, TurningUploadOnAsksAboutTheRootsFiles) {
  TProjectRoot& www = *project->Roots[0];
  www.Uploaded = false;
  auto unit = std::make_unique<TUnit>();
  unit->Name = "a.html";
  unit->Upload = false;
  project->AddUnit(std::move(unit), www);
  struct Case {
    int answer;
    bool rootFlag, fileFlag;
  } cases[] = {{desktop::mrCancel, false, false},
               {desktop::mrNo, true, false},
               {desktop::mrYes, true, true}};
  for (const Case& c : cases) {
    www.Uploaded = false;
    TNewRootForm form(&www);
    form.show();
    form.UploadChk->setChecked(true);
    testenv::Desktop().answers = {c.answer};
    form.NextBtnClick();
    form.NextBtnClick();
    EXPECT_EQ(www.Uploaded, c.rootFlag);
    EXPECT_EQ(www.Units[0]->Upload, c.fileFlag);
  }
}

}  // namespace
