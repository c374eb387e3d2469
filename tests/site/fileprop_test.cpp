/*
 * Drives the two file property dialogs by filling their fields, queueing the answers to their
 * questions and calling the button handlers directly, then checks the disk, the project's units
 * and what the shell recorded. The fixture builds a site and a shell with at most one open page,
 * whose saving really writes to disk, so the tests can tell edited text from the text on disk.
 * Answers must be queued before the handler that asks is called.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "shellapi/shellservices.h"
#include "site/fileprop/filepropform.h"
#include "site/fileprop/filepropform2.h"
#include "site/launchers.h"
#include "site/newfolder/newdirform.h"
#include "tests/site/fake_shell.h"
#include "tests/site/site_fixture.h"

namespace {

// A main window with one page open on a file: saving writes the page's text to its file.
class PageShell : public FakeShell {
 public:
  using FakeShell::FakeShell;
  TMyEdit* ActiveEditor() const override { return page.get(); }
  // Matched by path, where the base class compares unit and root indices: OpenPage gives its page
  // a file name but no indices.
  TMyEdit* EditorOfUnit(const TUnit& unit) const override {
    return page && wintext::SameText(page->FileName(), unit.FullPath) ? page.get() : nullptr;
  }
  // Writes to the page's current file name, so a caller that renames the page has to set the new
  // name first. A failed write returns false and leaves the page marked as modified.
  bool SaveEditor(TMyEdit* editor, bool) override {
    if (!WriteFileBytes(editor->FileName(), editor->Lines().SaveToBytes())) return false;
    editor->SetModified(false);
    return true;
  }
  // Closing is only recorded: the page stays alive and active, so a test can still look at it
  // afterwards.
  bool ClosePage(TMyEdit* editor, bool, bool) override {
    closed.push_back(editor->FileName());
    return true;
  }
  bool OpenFilePage(const std::string& fileName, int, int) override {
    reopened.push_back(fileName);
    return true;
  }
  std::unique_ptr<TMyEdit> page;
  std::vector<std::string> closed, reopened;
};

class FilePropTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    MakeSite();
    shell = std::make_unique<PageShell>(window);
  }
  // The shell goes first: it holds a reference to the fixture's window, and its destructor clears
  // Shell(), so nothing reaches a dead shell while the base class tears down.
  void TearDown() override {
    shell.reset();
    SiteTest::TearDown();
  }
  // Puts text in the page that differs from the file on disk and marks it as modified. The file
  // itself is not touched, so a later read shows whether the edits were saved.
  void OpenPage(const TUnit& unit, const std::string& edited) {
    shell->page = std::make_unique<TMyEdit>();
    shell->page->Document().SetFileName(unit.FullPath);
    shell->page->SetText(edited);
    shell->page->SetModified(true);
  }
  // An unreadable file fails the test but does not stop it.
  std::string Read(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes));
    return bytes;
  }
  std::unique_ptr<PageShell> shell;
};

// An empty Chmod is shown as "(default)", and OK has to turn that back into the empty text.
// Storing the shown words, or counting an untouched dialog as an edit, would fail the checks on
// the date and on the project's Modified flag.
TEST_F(FilePropTest, DefaultChmodKeepsEmptyTextAndDate) {
  TUnit& unit = AddFile("", "", "index.htm", "<p>a</p>");
  const TDateTime modified = unit.DateModified;
  TFilePropForm form(unit);
  EXPECT_EQ(form.ChmodBox->currentText(), "(default)");
  form.OkBtnClick();
  EXPECT_EQ(form.Unit(), &unit);
  EXPECT_EQ(unit.Chmod, "");
  EXPECT_EQ(unit.DateModified, modified);
  EXPECT_FALSE(project->Modified);
}

TEST_F(FilePropTest, TypeChangeLeavesTheFileInPlace) {
  TUnit& unit = AddFile("", "", "index.htm", "<p>a</p>");
  const std::string path = unit.FullPath;
  TFilePropForm form(unit);
  form.TypeBox->addItem("x");
  form.TypeBox->addItem("y");
  // The chosen index is what becomes the type id: index 1 gives TypeId 1. Unlike an OK with
  // nothing changed, this is an edit, so the unit's date and the project's Modified flag change
  // while the path does not.
  form.TypeBox->setCurrentIndex(1);
  form.OkBtnClick();
  EXPECT_EQ(form.Unit(), &unit);
  EXPECT_EQ(unit.UnitType.TypeId, 1);
  EXPECT_EQ(unit.FullPath, path);
  EXPECT_GT(unit.DateModified, EncodeDate(2020, 1, 2));
  EXPECT_TRUE(project->Modified);
}

TEST_F(FilePropTest, CharactersAsSeenMovingAModifiedOpenPageSavesItsEditsAndTheRecentListFollows) {
  TUnit& unit = AddFile("", "", "index.htm", "<p>old</p>");
  const std::string oldPath = unit.FullPath;
  sysUser.RecentFiles = {oldPath};
  OpenPage(unit, "<p>edited</p>");
  // The Yes answers the question about saving the edits; with it "<p>edited</p>", not the old text
  // on disk, has to arrive in the new file.
  testenv::Desktop().answers = {desktop::mrYes};
  // Only the name is typed: the extension stays in its own field, so "moved" becomes "moved.htm".
  TFilePropForm form(unit);
  form.NameEd->setText("moved");
  form.OkBtnClick();
  // The moved file is read through form.Unit() rather than through the old reference, so the test
  // does not depend on the move keeping the same unit object.
  TUnit* moved = form.Unit();
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->Name, "moved.htm");
  EXPECT_NE(Read(moved->FullPath).find("<p>edited</p>"), std::string::npos);
  EXPECT_FALSE(FileExists(oldPath));
  EXPECT_EQ(shell->closed, std::vector<std::string>{oldPath});
  EXPECT_EQ(shell->reopened, std::vector<std::string>{moved->FullPath});
  EXPECT_EQ(root->NumUnits(), 1);

  // The recent files follow the file to its new name.
  EXPECT_EQ(sysUser.RecentFiles, std::vector<std::string>{moved->FullPath});

  // The project keeps the new place across a save and a load.
  ASSERT_TRUE(project->SaveProjectFile(project->FileName));
  // A fresh project is loaded from the saved file, so the name checked below comes from disk and
  // not from the objects in memory.
  TProject loaded("", "", project->FileName, "", false);
  ASSERT_TRUE(loaded.LoadProjectFile(project->FileName));
  ASSERT_EQ(loaded.Roots.at(0)->NumUnits(), 1);
  EXPECT_EQ(loaded.Roots[0]->Units[0]->Name, "moved.htm");
}

TEST_F(FilePropTest, CancelledSaveQuestionStopsTheMove) {
  TUnit& unit = AddFile("", "", "index.htm", "<p>old</p>");
  OpenPage(unit, "<p>edited</p>");
  // Cancel has to stop everything before the first change: the edits are not written, no file
  // appears under the new name, the page is not closed and the form keeps the same unit.
  testenv::Desktop().answers = {desktop::mrCancel};
  TFilePropForm form(unit);
  form.NameEd->setText("moved");
  form.OkBtnClick();
  EXPECT_EQ(form.Unit(), &unit);
  EXPECT_EQ(Read(unit.FullPath), "<p>old</p>");
  EXPECT_FALSE(FileExists(IncludeTrailingBackslash(root->FullFolder) + "moved.htm"));
  EXPECT_TRUE(shell->closed.empty());
}

TEST_F(FilePropTest, DiskFileAtTheTargetIsOverwrittenOnlyAfterAYes) {
  for (int answer : {desktop::mrNo, desktop::mrYes}) {
    SCOPED_TRACE(answer);
    // Each round gets a new site, so the Yes round starts with index.htm again whatever the No
    // round left behind.
    MakeSite();
    TUnit& unit = AddFile("", "", "index.htm", "<p>mine</p>");
    const std::string other = IncludeTrailingBackslash(root->FullFolder) + "other.htm";
    // This file is on disk but is no unit of the project, so looking through the project's names
    // alone would not find it and its text would be lost without a question.
    ASSERT_TRUE(WriteFileBytes(other, "<p>theirs</p>"));
    testenv::Desktop().answers = {answer};
    TFilePropForm form(unit);
    form.NameEd->setText("other");
    form.OkBtnClick();
    EXPECT_EQ(Read(other), answer == desktop::mrYes ? "<p>mine</p>" : "<p>theirs</p>");
    EXPECT_EQ(root->Units.at(0)->Name, answer == desktop::mrYes ? "other.htm" : "index.htm");
  }
}

// Letter case counts on this system's disks: a name in another case is another file.
TEST_F(FilePropTest, ATargetInAnotherCaseIsAnotherFile) {
  TUnit& unit = AddFile("", "", "index.htm", "<p>a</p>");
  const TUnit& other = AddFile("", "", "Other.htm", "<p>b</p>");
  testenv::Desktop().answers = {desktop::mrYes};
  TFilePropForm form(unit);
  // Two names differing only in the first letter must stay apart: index.htm moves to other.htm
  // with "<p>a</p>", and Other.htm keeps "<p>b</p>".
  form.NameEd->setText("other");
  form.OkBtnClick();
  ASSERT_NE(form.Unit(), nullptr);
  EXPECT_EQ(form.Unit()->Name, "other.htm");
  EXPECT_EQ(Read(form.Unit()->FullPath), "<p>a</p>");
  EXPECT_EQ(Read(other.FullPath), "<p>b</p>");
}

// Letter case counts on this system's disks: the file itself takes the new spelling.
TEST_F(FilePropTest, NewLetterCaseRenamesTheFileOnDisk) {
  TUnit& unit = AddFile("", "", "index.htm", "<p>a</p>");
  OpenPage(unit, "<p>edited</p>");
  testenv::Desktop().answers = {desktop::mrYes};
  TFilePropForm form(unit);
  form.NameEd->setText("Index");
  form.OkBtnClick();
  ASSERT_NE(form.Unit(), nullptr);
  EXPECT_EQ(form.Unit()->Name, "Index.htm");
  std::vector<std::string> names;
  // The folder is listed because the stored spelling is what matters here. Exactly one entry,
  // "Index.htm", also shows that no index.htm stayed beside it.
  for (const TSearchRec& entry : ListDirectory(root->FullFolder)) names.push_back(entry.Name);
  EXPECT_EQ(names, std::vector<std::string>{"Index.htm"});
  EXPECT_NE(Read(form.Unit()->FullPath).find("<p>edited</p>"), std::string::npos);
  EXPECT_EQ(shell->reopened, std::vector<std::string>{form.Unit()->FullPath});

  // A copy under the same name in another case is another file: this one stays as it is.
  const std::string kept = Read(form.Unit()->FullPath);
  TFilePropForm copy(*form.Unit());
  copy.NameEd->setText("INDEX");
  copy.CopyBtnClick();
  EXPECT_EQ(Read(form.Unit()->FullPath), kept);
}

// In the project too a name in another letter case is another name: a copy under it is a new
// file beside the original, which keeps its name and place on disk.
TEST_F(FilePropTest, SaidRightACopyInAnotherLetterCaseLeavesTheOriginalInPlace) {
  TUnit& unit = AddFile("", "", "index.htm", "<p>a</p>");
  TFilePropForm form(unit);
  form.NameEd->setText("INDEX");
  form.CopyBtnClick();
  // No message at all: "INDEX.htm" is neither a duplicate in the project nor a file to overwrite,
  // so there is nothing to ask.
  EXPECT_EQ(testenv::Desktop().shown.size(), 0u);
  ASSERT_EQ(root->NumUnits(), 2);
  EXPECT_EQ(root->Units[0]->Name, "index.htm");
  EXPECT_EQ(root->Units[1]->Name, "INDEX.htm");
  const QDir disk(QString::fromStdString(files::ToNative(root->FullFolder)));
  // Sorting by name is case-sensitive here, so capital "I" puts INDEX.htm before index.htm.
  EXPECT_EQ(disk.entryList(QDir::Files, QDir::Name), (QStringList{"INDEX.htm", "index.htm"}));
  for (const auto& each : root->Units) EXPECT_EQ(Read(each->FullPath), "<p>a</p>");
}

TEST_F(FilePropTest, FileOutsideItsRootMovesInTheModelOnly) {
  TUnit& unit = AddFile("", "", "index.htm", "<p>a</p>");
  const std::string outside = testenv::FreshDir("outside") + "page.htm";
  ASSERT_TRUE(WriteFileBytes(outside, "<p>out</p>"));
  // The unit now points outside its root, while the index.htm made by AddFile stays inside.
  // Renaming may change only the unit's name: the path still leads to page.htm, and no renamed.htm
  // appears in the root's folder.
  unit.FullPath = outside;
  TFilePropForm form(unit);
  form.NameEd->setText("renamed");
  form.OkBtnClick();
  ASSERT_NE(form.Unit(), nullptr);
  EXPECT_EQ(form.Unit()->Name, "renamed.htm");
  EXPECT_EQ(form.Unit()->FullPath, outside);
  EXPECT_TRUE(FileExists(outside));
  EXPECT_FALSE(FileExists(IncludeTrailingBackslash(root->FullFolder) + "renamed.htm"));
}

// The copy is appended after the original, so index 0 is still index.htm and index 1 is copy.htm,
// both with the same text.
TEST_F(FilePropTest, CopyModeAddsACopyAndKeepsTheOriginal) {
  TUnit& unit = AddFile("", "", "index.htm", "<p>a</p>");
  TFilePropForm form(unit);
  form.NameEd->setText("copy");
  form.CopyBtnClick();
  ASSERT_EQ(root->NumUnits(), 2);
  EXPECT_EQ(root->Units[0]->Name, "index.htm");
  EXPECT_EQ(root->Units[1]->Name, "copy.htm");
  EXPECT_EQ(Read(root->Units[1]->FullPath), "<p>a</p>");
  EXPECT_TRUE(FileExists(root->Units[0]->FullPath));
}

// This dialog takes a path instead of a unit, and its rename works as a save under another name:
// the page's text goes to renamed.txt, and note.txt keeps "old".
TEST_F(FilePropTest, RenameOutsideTheProjectSavesThePageUnderTheNewName) {
  const std::string folder = testenv::FreshDir("loose");
  const std::string oldPath = folder + "note.txt";
  ASSERT_TRUE(WriteFileBytes(oldPath, "old"));
  shell->page = std::make_unique<TMyEdit>();
  shell->page->Document().SetFileName(oldPath);
  shell->page->SetText("new text");
  TFilePropForm2 form(oldPath);
  form.NameEd->setText("renamed");
  form.OkBtnClick();
  EXPECT_EQ(shell->page->FileName(), folder + "renamed.txt");
  EXPECT_NE(Read(folder + "renamed.txt").find("new text"), std::string::npos);
  EXPECT_EQ(Read(oldPath), "old");
  EXPECT_EQ(ListDirectory(folder).size(), 2u);  // nothing beside the two files
}

// Names are exact: a page outside the project renamed in another letter case is saved under
// the new name without a question (its own file is no other file); the old file stays, as on
// any rename of such a page, and a file that has the new name already is asked about.
TEST_F(FilePropTest, SaidRightANewLetterCaseRenamesAPageOutsideTheProject) {
  for (const bool taken : {false, true}) {
    SCOPED_TRACE(taken);
    const std::string folder = testenv::FreshDir("loose-case");
    ASSERT_TRUE(WriteFileBytes(folder + "note.txt", "old"));
    if (taken) {
      ASSERT_TRUE(WriteFileBytes(folder + "Note.txt", "someone's notes"));
    }
    shell->page = std::make_unique<TMyEdit>();
    shell->page->Document().SetFileName(folder + "note.txt");
    shell->page->SetText("new text");
    testenv::Desktop().Clear();
    // The Yes is queued in both rounds, so only the number of messages tells whether the dialog
    // asked: none when the name is free, one when Note.txt exists.
    testenv::Desktop().answers = {desktop::mrYes};
    TFilePropForm2 form(folder + "note.txt");
    form.NameEd->setText("Note");
    form.OkBtnClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(testenv::Desktop().shown.size(), taken ? 1u : 0u);
    if (taken) {
      EXPECT_EQ(
          testenv::Desktop().shown[0].text,
          "Перезаписать существующий файл "_w + files::ShownPathText(folder + "Note.txt") + "?");
    }
    EXPECT_EQ(shell->page->FileName(), folder + "Note.txt");
    EXPECT_EQ(form.SavedPath(), folder + "Note.txt");
    const QDir disk(QString::fromStdString(files::ToNative(folder)));
    EXPECT_EQ(disk.entryList(QDir::Files, QDir::Name), (QStringList{"Note.txt", "note.txt"}));
    EXPECT_NE(Read(folder + "Note.txt").find("new text"), std::string::npos);
    EXPECT_EQ(Read(folder + "note.txt"), "old");
  }
}

// A name typed in either dialog names a file of the folder the dialog shows: "..\" or "/" in
// the name or the extension is refused with a message and nothing is written anywhere.
TEST_F(FilePropTest, UserSaidATypedNameNeverLeavesItsFolder) {
  // The parent of the root's folder, with its trailing backslash: the place where "..\stolen.htm"
  // would land if the typed name were simply joined to the folder.
  const std::string outside = ExtractFilePath(ExcludeTrailingBackslash(root->FullFolder));
  TUnit& unit = AddFile("", "", "index.htm", "<p>mine</p>");
  OpenPage(unit, "<p>edited</p>");
  struct Case {
    const char* name;
    const char* ext;
  };
  // The third case climbs out through the extension: in "stolen.htm\..\..\x" the first ".." only
  // undoes "stolen.htm", the second leaves the root's folder. The last one is a bare ".." with no
  // extension.
  for (const Case& c : {Case{"..\\stolen", "htm"}, Case{"../stolen", "htm"},
                        Case{"stolen", "htm\\..\\..\\x"}, Case{"..", ""}}) {
    SCOPED_TRACE(std::string(c.name) + " " + c.ext);
    // Messages are counted per case; without clearing, those of the previous case would be added
    // to the two expected below.
    testenv::Desktop().Clear();
    TFilePropForm form(unit);
    form.NameEd->setText(c.name);
    form.ExtBox->setEditText(c.ext);
    form.OkBtnClick();
    form.CopyBtnClick();
    EXPECT_EQ(project->Roots[0]->Units.at(0)->FullPath, unit.FullPath);
    EXPECT_EQ(root->NumUnits(), 1);
    // One refusal for OK and one for Copy: the first leaves the dialog usable with the same text
    // in its fields.
    ASSERT_EQ(testenv::Desktop().shown.size(), 2u);
    EXPECT_EQ(testenv::Desktop().shown[0].text, "Имя файла неверно"_w);

    TFilePropForm2 loose(unit.FullPath);
    loose.NameEd->setText(c.name);
    loose.ExtBox->setEditText(c.ext);
    loose.OkBtnClick();
    // A refused name must not reach the page either, or a later save would write to the wrong
    // path.
    EXPECT_EQ(shell->page->FileName(), unit.FullPath);
    EXPECT_TRUE(loose.SavedPath().empty());
  }
  EXPECT_FALSE(FileExists(outside + "stolen.htm"));
  // The page holds "<p>edited</p>", so the old text on disk shows that the name was refused before
  // the edits were saved.
  EXPECT_EQ(Read(unit.FullPath), "<p>mine</p>");
}

// Renaming a page outside the project onto another file of its folder replaces that file only
// after "Перезаписать?" is answered Yes.
TEST_F(FilePropTest, UserSaidRenameOutsideTheProjectAsksBeforeReplacingAFile) {
  for (int answer : {desktop::mrNo, desktop::mrYes}) {
    SCOPED_TRACE(answer);
    const std::string folder = testenv::FreshDir("loose");
    ASSERT_TRUE(WriteFileBytes(folder + "note.txt", "old"));
    ASSERT_TRUE(WriteFileBytes(folder + "kept.txt", "someone's notes"));
    shell->page = std::make_unique<TMyEdit>();
    shell->page->Document().SetFileName(folder + "note.txt");
    shell->page->SetText("new text");
    // Cleared in each round, so the single question expected below is this round's own and the
    // previous one is not counted.
    testenv::Desktop().Clear();
    testenv::Desktop().answers = {answer};
    TFilePropForm2 form(folder + "note.txt");
    form.NameEd->setText("kept");
    form.OkBtnClick();
    ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
    EXPECT_NE(testenv::Desktop().shown[0].text.find("Перезаписать"_w), std::string::npos);
    EXPECT_NE(testenv::Desktop().shown[0].text.find("kept.txt"), std::string::npos);
    if (answer == desktop::mrNo) {
      EXPECT_EQ(Read(folder + "kept.txt"), "someone's notes");
      // After a No the page must keep its old name too: if it already pointed to kept.txt, the
      // next save would replace that file without asking.
      EXPECT_EQ(shell->page->FileName(), folder + "note.txt");
    } else {
      EXPECT_NE(Read(folder + "kept.txt").find("new text"), std::string::npos);
      EXPECT_EQ(shell->page->FileName(), folder + "kept.txt");
    }
  }
}

}  // namespace

namespace {

// The later of the two dates wins: the file's time on disk or the project's modified date.
TEST_F(FilePropTest, FixDatesTakesTheLaterDate) {
  const TDateTime early = EncodeDate(2021, 3, 1), late = EncodeDate(2022, 6, 1);
  for (const bool projectLater : {true, false}) {
    SCOPED_TRACE(projectLater);
    // Both rounds use the same root, so each has its own file name.
    TUnit& unit = AddFile("", "", projectLater ? "a.htm" : "b.htm", "<p>a</p>");
    unit.DateModified = projectLater ? late : early;
    // In the first round the project has June 2022 and the disk March 2021; in the second it is
    // the other way round. Both must end with June 2022 on both sides.
    ASSERT_TRUE(SetFileAge(unit.FullPath, projectLater ? early : late));
    TFilePropForm form(unit);
    // The dialog is not shown here, so isVisible would be false in either case; isHidden tells
    // whether the button itself was hidden.
    EXPECT_FALSE(form.FixDatesBtn->isHidden());
    form.FixDatesBtnClick();
    TDateTime onDisk = 0;
    ASSERT_TRUE(FileAgeOf(unit.FullPath, onDisk));
    // Dates count in days, so 1.0 / 86400 allows a difference of one second, which covers rounding
    // when the time is stored.
    EXPECT_NEAR(onDisk, late, 1.0 / 86400);
    EXPECT_NEAR(unit.DateModified, late, 1.0 / 86400);
    EXPECT_TRUE(form.FixDatesBtn->isHidden());
    EXPECT_TRUE(project->Modified);
  }
}

TEST_F(FilePropTest, MissingFileHasNoFixDates) {
  TUnit& unit = AddFile("", "", "gone.htm", "<p>a</p>");
  // The unit stays in the project while its file is gone. With no date on disk there is nothing to
  // compare, so the button must stay hidden.
  ASSERT_TRUE(DeleteFile(unit.FullPath));
  TFilePropForm form(unit);
  EXPECT_TRUE(form.FixDatesBtn->isHidden());
}

}  // namespace

namespace {

// Cancel in the New folder dialog leaves the file's folder and subfolder as they were, even
// after something was typed there.
TEST_F(FilePropTest, KeptFolderChoiceAfterNewFolderCancel) {
  RegisterSiteLaunchers();
  auto dir = std::make_unique<TDir>();
  dir->Name = "a";
  dir->SubDirs = {"s"};
  // The project takes ownership of the folder, so dir is empty after this line. The folder is
  // added before the file that lies in "a" and "s".
  project->AddDir(std::move(dir), *root);
  TUnit& unit = AddFile("a", "s", "p.htm", "<p>a</p>");
  const std::string path = unit.FullPath;
  TFilePropForm form(unit);
  for (QPushButton* button : {form.NewDirBtn, form.NewSubDirBtn}) {
    SCOPED_TRACE(button->objectName().toStdString());
    // The callback plays the user in the modal dialog and is queued before each click, since the
    // click waits for the dialog's result. Its cast is unchecked, so it holds only while both
    // buttons open a TNewDirForm.
    testenv::Desktop().modalAnswers.push_back([](QDialog& dialog) {
      dialog.show();
      auto& newDir = static_cast<TNewDirForm&>(dialog);
      // Text is typed in both boxes before the dialog is rejected, so reading them back despite
      // the Cancel would show up as "typed" or "typed too" in the file's boxes.
      newDir.DirBox->setEditText("typed");
      newDir.SubDirBox->setEditText("typed too");
      dialog.reject();
      return int(desktop::mrCancel);
    });
    button->click();
    EXPECT_EQ(form.DirBox->currentText(), "a");
    EXPECT_EQ(form.SubDirBox->currentText(), "s");
  }
  // Pressing OK afterwards checks more than the boxes' text: a folder kept from the cancelled
  // dialogs would now move the file out of "a" and "s".
  form.OkBtnClick();
  EXPECT_EQ(unit.Folder, "a");
  EXPECT_EQ(unit.SubFolder, "s");
  EXPECT_EQ(unit.FullPath, path);
  EXPECT_TRUE(FileExists(path));
}

}  // namespace
