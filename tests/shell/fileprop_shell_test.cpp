// File properties through the real main window on the fixture site: the pages open on the
// file and the project tree follow a type change, a move, a rename in another letter case and
// a copy.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shell/projtree.h"
#include "site/fileprop/filepropform.h"
#include "site/launchers.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using testenv::Desktop;

// Every test hands Properties a lambda that plays the user in the dialog: it fills the fields and
// presses a button. Then the test compares what is left on disk, the tree node, the unit behind
// the node and the open page. The form and the site come from the base fixture and are shared by
// the helpers here. Nodes are looked up by caption at each use, so no item pointer is held while
// the dialog changes the tree.
class FilePropShellTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    RegisterSiteLaunchers();
    // With no page left from the start, a later PageCount of 1 counts just the page the test
    // opened.
    DropPages(*form);
  }
  // Opens a file by a double click on its node; its page.
  TMyEdit* OpenNode(const std::string& caption) {
    // OpenNode takes no argument and works from the tree's selection, so the node has to be made
    // current first.
    form->Tree()->setCurrentItem(Node(caption));
    form->MainCommands().Tree().OpenNode();
    return form->ActiveEditor();
  }
  std::string ParentCaption(const std::string& caption) const {
    QTreeWidgetItem* node = Node(caption);
    // A missing node and a top-level node both give "", so comparing with a folder's name also
    // fails when the node is gone.
    return node && node->parent() ? TProjTree::Caption(node->parent()) : "";
  }
  TProjectRoot& Www() const { return *Program().CurrentProject->Roots[0]; }
};

TEST_F(FilePropShellTest, TypeChangeRepaintsTheNodeAndLeavesTheFile) {
  Properties("notes.txt", [](TFilePropForm& dialog) {
    dialog.TypeBox->setCurrentIndex(0);
    dialog.OkBtnClick();
  });
  EXPECT_EQ(TProjTree::Picture(Node("notes.txt")), 3);
  EXPECT_EQ(TProjTree::UnitOf(Node("notes.txt"))->UnitType.TypeId, 0);
  // The type is kept in the project, so the file must still hold the bytes the fixture wrote.
  EXPECT_EQ(testenv::Slurp(site.notes), NotesBytes());
}

TEST_F(FilePropShellTest, MovingAModifiedOpenPageKeepsItsEditsInTheNewFile) {
  TMyEdit* page = OpenNode("index.html");
  ASSERT_NE(page, nullptr);
  page->SetText("<p>edited</p>");
  // Marks the page by hand, so that the dialog meets unsaved edits.
  page->SetModified(true);
  Desktop().answers = {desktop::mrYes};  // save the page first
  Properties("index.html", [](TFilePropForm& dialog) {
    dialog.DirBox->setCurrentText("css");
    // The name is given without an extension: "moved" in "css" becomes css\moved.html, the ending
    // being that of index.html.
    dialog.NameEd->setText("moved");
    dialog.OkBtnClick();
  });
  const std::string moved = IncludeTrailingBackslash(Www().FullFolder) + "css\\moved.html";
  EXPECT_FALSE(FileExists(site.index));
  EXPECT_NE(testenv::Slurp(moved).find("<p>edited</p>"), std::string::npos);
  ASSERT_EQ(form->PageCount(), 1);
  EXPECT_EQ(form->ActiveEditor()->FileName(), moved);
  EXPECT_NE(std::string(form->ActiveEditor()->Lines().Get(0)).find("edited"), std::string::npos);
  EXPECT_TRUE(form->ActiveEditor()->IsProjectFile());
  EXPECT_EQ(Node("index.html"), nullptr);
  EXPECT_EQ(ParentCaption("moved.html"), "css");
  TUnit* unit = TProjTree::UnitOf(Node("moved.html"));
  EXPECT_TRUE(unit->Open);
  // Page and tree must agree: the unit index held by the page has to lead to the moved node.
  EXPECT_EQ(form->FindUnitNode(form->ActiveEditor()->FUnitIndex, 0), Node("moved.html"));
}

// Letter case counts on this system's disks: the open page comes back on the file's new name.
TEST_F(FilePropShellTest, RenameInAnotherLetterCaseRenamesTheOpenFile) {
  ASSERT_NE(OpenNode("main.css"), nullptr);
  Properties("main.css", [](TFilePropForm& dialog) {
    dialog.NameEd->setText("Main");
    dialog.OkBtnClick();
  });
  const std::string renamed = ExtractFilePath(site.style) + "Main.css";
  std::vector<std::string> names;
  for (const TSearchRec& entry : ListDirectory(ExtractFilePath(site.style), "*.css"))
    names.push_back(entry.Name);
  // Comparing the whole listing proves both that the new spelling is there and that no main.css is
  // left beside it.
  EXPECT_EQ(names, std::vector<std::string>{"Main.css"});
  EXPECT_EQ(testenv::Slurp(renamed), StyleBytes());
  ASSERT_EQ(form->PageCount(), 1);
  EXPECT_EQ(form->ActiveEditor()->FileName(), renamed);
  EXPECT_EQ(ParentCaption("Main.css"), "css");
}

TEST_F(FilePropShellTest, CopyAddsANodeAndLeavesTheOpenPage) {
  TMyEdit* page = OpenNode("main.css");
  ASSERT_NE(page, nullptr);
  Properties("main.css", [](TFilePropForm& dialog) {
    // Index -1 leaves no folder chosen, so the copy lands in the root's own folder, under WWW and
    // not css.
    dialog.DirBox->setCurrentIndex(-1);
    dialog.NameEd->setText("copy");
    dialog.CopyBtnClick();
  });
  const std::string copy = IncludeTrailingBackslash(Www().FullFolder) + "copy.css";
  EXPECT_EQ(testenv::Slurp(copy), StyleBytes());
  EXPECT_EQ(ParentCaption("copy.css"), "WWW");
  EXPECT_EQ(ParentCaption("main.css"), "css");
  EXPECT_FALSE(TProjTree::UnitOf(Node("copy.css"))->Open);
  ASSERT_EQ(form->PageCount(), 1);
  // Compares the pointer itself: the page must be the same object, not one reopened on the file.
  EXPECT_EQ(form->ActiveEditor(), page);
}

}  // namespace
}  // namespace shelltest
