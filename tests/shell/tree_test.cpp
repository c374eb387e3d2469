// The project tree: look-ups, the places the tree's dialogs get, removing files and folders
// with their disk effects, sorting, and opening files that are not text.
#include <QAction>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <unistd.h>

#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shell/projtree.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// Opens a fixture project in the main form and checks that the tree, the project model and the
// files on disk agree after each command. SetUp builds the site first, because the form starts
// with its project file. Tests find nodes by caption with Node and run menu commands with RunOn,
// which sets the tree's MenuNode before clicking the action. Message boxes take queued answers,
// and their texts are read back from testenv::Desktop().shown. The derived fixtures add project
// files that lie outside the root's folder and pages with typed text.
class TreeTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    site = MakeFixtureSite("tree");
    form = Start({site.project});
    // Project() dereferences this pointer, so a project that failed to load has to stop the test
    // here.
    ASSERT_NE(Program().CurrentProject, nullptr);
  }
  void TearDown() override {
    DropPages(*form);
    form.reset();
    ShellTest::TearDown();
  }

  // Compares the whole caption, so "print" does not match "print.css". The first match in AllNodes
  // order wins, and null means no such node, which the removal tests rely on.
  QTreeWidgetItem* Node(const std::string& caption) {
    for (QTreeWidgetItem* node : form->Tree()->AllNodes())
      if (TProjTree::Caption(node) == caption) return node;
    return nullptr;
  }
  std::vector<std::string> Captions(QTreeWidgetItem* parent) {
    std::vector<std::string> captions;
    for (int i = 0; i < parent->childCount(); ++i)
      captions.push_back(TProjTree::Caption(parent->child(i)));
    return captions;
  }
  // Sets MenuNode directly, without opening a menu. An unknown caption puts null there.
  void RunOn(const std::string& caption, const std::string& command) {
    form->Tree()->MenuNode = Node(caption);
    form->Action(command)->DirectClick();
  }
  TProject& Project() { return *Program().CurrentProject; }

  FixtureSite site;
  std::unique_ptr<TMainForm> form;
};

TEST_F(TreeTest, LookUpsFindTheNodesOfEachPlace) {
  EXPECT_EQ(form->FindRootNodeById(1), Node("Templates"));
  EXPECT_EQ(form->FindRootNode(0), Node("WWW"));
  // The unit's index comes first and the root's second, while the folder look-ups below take the
  // root first. An empty folder name stands for the root's own node, and an empty subfolder for
  // the folder's node.
  EXPECT_EQ(form->FindUnitNode(1, 0), Node("main.css"));
  EXPECT_EQ(form->FindUnitNode(0, 1), Node("page.html"));
  EXPECT_EQ(form->FindFolderNode(0, ""), Node("WWW"));
  EXPECT_EQ(form->FindFolderNode(0, "css"), Node("css"));
  EXPECT_EQ(form->FindFolderNode(0, "CSS"), nullptr);
  EXPECT_EQ(form->FindLocationNode(0, "css", ""), Node("css"));
  EXPECT_EQ(form->FindLocationNode(0, "css", "print"), Node("print"));
  EXPECT_EQ(form->FindLocationNode(1, "css", "print"), nullptr);
  EXPECT_EQ(form->FindRootNodeById(5), nullptr);
}

TEST_F(TreeTest, ANodeTakesTheCaptionItIsGiven) {
  form->FindRootNodeById(1)->setText(0, QString::fromUtf8("Шаблоны"));
  EXPECT_EQ(TProjTree::Caption(form->FindRootNodeById(1)), "Шаблоны"_w);
  EXPECT_EQ(form->FindRootNodeById(1)->text(0), QString::fromUtf8("Шаблоны"));
}

TEST_F(TreeTest, DialogsGetTheSelectedNodesPlace) {
  std::vector<TLaunchPlace> places;
  // Replaces the dialog with a recorder. It holds a reference to the local list, so it must be
  // gone from Launchers() before the test returns.
  Launchers()["AddFiles"] = [&](const TLaunchPlace& place) {
    places.push_back(place);
    return 0;
  };
  // The action's enabled state depends on the registered launcher and is worked out here, so this
  // follows the registration.
  form->UpdateMenuStates();
  TProjectRoot* web = Project().Roots[0].get();
  TDir* css = web->FindDir("css");
  struct Case {
    const char* node;
    TProjectRoot* root;
    TDir* dir;
    const char* subDir;
  };
  // A file's node gives the folder that holds it: print.css yields css with subfolder "print",
  // just as the "print" node does. Nodes directly in a root have no TDir.
  const Case cases[] = {{"index.html", web, nullptr, ""},
                        {"print.css", web, css, "print"},
                        {"css", web, css, ""},
                        {"print", web, css, "print"},
                        {"Templates", Project().Roots[1].get(), nullptr, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    places.clear();
    RunOn(c.node, "AddUnit1");
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].Root, c.root);
    EXPECT_EQ(places[0].Dir, c.dir);
    EXPECT_EQ(places[0].SubDir, c.subDir);
  }
  // Without its dialog the command waits, disabled.
  Launchers().clear();
  form->UpdateMenuStates();
  EXPECT_FALSE(form->Action("AddUnit1")->Enabled());
}

TEST_F(TreeTest, RemovingAFileAsksTwiceAndDeletesOnlyWhenTold) {
  const int units = Project().Roots[0]->NumUnits();
  // Yes takes the file out of the project and No answers the second question, about the disk, so
  // the unit count drops by one while the file stays.
  testenv::Desktop().answers = {desktop::mrYes, desktop::mrNo};
  RunOn("notes.txt", "RemoveUnit1");
  EXPECT_EQ(Node("notes.txt"), nullptr);
  EXPECT_EQ(Project().Roots[0]->NumUnits(), units - 1);
  EXPECT_TRUE(FileExists(site.notes));
  ASSERT_EQ(testenv::Desktop().shown.size(), 2u);
  EXPECT_EQ(testenv::Desktop().shown[0].text, "Удалить файл notes.txt?"_w);
  EXPECT_EQ(testenv::Desktop().shown[1].text,
            "Удалить с диска файл "_w + std::string(files::ToNative(site.notes)) + "?");

  // An open page of the file is closed (saved) first; Yes removes the file.
  ASSERT_TRUE(form->OpenFilePage(site.print, 2, 0));
  form->ActiveEditor()->SetSelText("/* kept */");
  testenv::Desktop().Clear();
  // No answers are queued, and the file is still expected to go, so an unanswered box counts as
  // Yes here.
  RunOn("print.css", "RemoveUnit1");
  EXPECT_EQ(testenv::Desktop().shown[0].text, "Удалить файл css/print/print.css?"_w);
  EXPECT_EQ(form->PageCount(), 0);
  EXPECT_FALSE(FileExists(site.print));
  EXPECT_EQ(Project().Roots[0]->NumUnits(), units - 2);
  EXPECT_EQ(Project().Roots[0]->Units[1]->Index, 1);  // renumbered
}

TEST_F(TreeTest, RemovingAFolderDeletesItsProjectFilesAndKeepsForeignOnes) {
  const std::string foreign = ExtractFilePath(site.style) + "foreign.txt";
  ASSERT_TRUE(WriteFileBytes(foreign, "not in the project"));
  ASSERT_TRUE(form->OpenFilePage(site.style, 1, 0));
  // Unsaved text does not hold the removal up: the page closes without a question of its own,
  // since a folder asks just once.
  form->ActiveEditor()->SetSelText("/* dropped */");
  RunOn("css", "Removefolder1");
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text, "Удалить каталог css\n и все входящие файлы?"_w);
  EXPECT_EQ(form->PageCount(), 0);
  EXPECT_FALSE(FileExists(site.style));
  EXPECT_FALSE(FileExists(site.print));
  EXPECT_FALSE(DirectoryExists(ExtractFilePath(site.print)));
  EXPECT_TRUE(FileExists(foreign));  // the folder stays for it
  EXPECT_EQ(Node("css"), nullptr);
  // The removed node was the menu's node, so the pointer has to be cleared along with it.
  EXPECT_EQ(form->Tree()->MenuNode, nullptr);
  EXPECT_EQ(Project().Roots[0]->FindDir("css"), nullptr);
  // Five units less main.css and print.css leaves three.
  EXPECT_EQ(Project().Roots[0]->NumUnits(), 3);
}

TEST_F(TreeTest, SortingPutsFoldersFirstIgnoringCase) {
  // Adds a node to the tree only; the project gets no unit. After sorting, css still comes before
  // About.html because folders precede files, whatever their letters.
  form->Tree()->AddUnitNode(Node("WWW"), "About.html", nullptr, 3);
  RunOn("WWW", "Sortnode1");
  EXPECT_EQ(Captions(Node("WWW")),
            (std::vector<std::string>{"css", "About.html", "index.html", "logo.gif", "notes.txt"}));
}

TEST_F(TreeTest, DoubleClickOpensTextInAPageAndOtherFilesWithTheDesktop) {
  form->Tree()->setCurrentItem(Node("logo.gif"));
  form->MainCommands().Tree().OpenNode();
  EXPECT_EQ(form->PageCount(), 0);
  // A file that is not text makes no page; its path is handed to the desktop instead.
  EXPECT_EQ(testenv::Desktop().opened, std::vector<std::string>{site.logo});
  form->Tree()->setCurrentItem(Node("page.html"));
  form->MainCommands().Tree().OpenNode();
  ASSERT_EQ(form->PageCount(), 1);
  EXPECT_TRUE(Project().Roots[1]->Units[0]->Open);
  form->MainCommands().Tree().OpenNode();  // already open: its page comes forward
  EXPECT_EQ(form->PageCount(), 1);
}

TEST_F(TreeTest, DeleteKeyActsOnFilesOnly) {
  form->Tree()->setCurrentItem(Node("css"));
  form->MainCommands().Tree().DeleteKey();
  EXPECT_TRUE(testenv::Desktop().shown.empty());
  form->Tree()->setCurrentItem(Node("logo.gif"));
  // No to the first question ends the removal, so the question about the disk never comes and one
  // box is shown.
  testenv::Desktop().answers = {desktop::mrNo};
  form->MainCommands().Tree().DeleteKey();
  EXPECT_EQ(testenv::Desktop().shown.size(), 1u);
}

// The menu's node counts for a command chosen from the menu only: after the menu closed, the
// Delete key acts on the file the user clicked.
TEST_F(TreeTest, ChosenTargetOfTheDeleteKeyIsTheClickedFileNotTheMenusNode) {
  TProjTree& tree = *form->Tree();
  // Items under a collapsed parent have no visible rectangle, and the clicks below need real
  // positions.
  tree.expandAll();
  const auto centre = [&](const char* caption) {
    return tree.visualItemRect(Node(caption)).center();
  };
  bool menuShown = false;
  // The request below returns only after the menu has closed, so the callback is queued beforehand
  // and runs while the menu is up. Without it the test would wait in the menu.
  QTimer::singleShot(0, [&] {
    menuShown = ActiveBarControl() != nullptr;
    if (menuShown) ActiveBarControl()->HideAll();  // as Escape closes it
  });
  emit tree.customContextMenuRequested(centre("notes.txt"));
  ASSERT_TRUE(menuShown);
  // Closing the menu leaves MenuNode set. This is the leftover that the Delete key must pass over
  // in favour of the current item.
  ASSERT_EQ(tree.MenuNode, Node("notes.txt"));
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, centre("logo.gif"));
  ASSERT_EQ(tree.currentItem(), Node("logo.gif"));
  testenv::Desktop().answers = {desktop::mrYes, desktop::mrNo};
  QTest::keyClick(&tree, Qt::Key_Delete);
  ASSERT_FALSE(testenv::Desktop().shown.empty());
  EXPECT_EQ(testenv::Desktop().shown[0].text, "Удалить файл logo.gif?"_w);
  EXPECT_EQ(Node("logo.gif"), nullptr);
  EXPECT_NE(Node("notes.txt"), nullptr);
  EXPECT_TRUE(FileExists(site.notes));

  // A command chosen from the menu still acts on the menu's node.
  testenv::Desktop().Clear();
  testenv::Desktop().answers = {desktop::mrNo};
  RunOn("notes.txt", "RemoveUnit1");
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text, "Удалить файл notes.txt?"_w);
}

// Removing a folder deletes only what lies in the root's folder on disk: a file added from
// elsewhere without a copy, one reached through a folder link out of the root, and one whose
// name climbs out with ".." leave the project and stay on disk.
class OwnedOnlyTree : public TreeTest {
 protected:
  // Files the unit under css in the project whatever its path on disk, so the two can disagree on
  // purpose. A failed write returns from this helper only, without adding the unit.
  void AddUnit(const std::string& subFolder, const std::string& name, const std::string& path) {
    TProjectRoot& web = *Project().Roots[0];
    auto unit = std::make_unique<TUnit>();
    unit->Name = name;
    unit->Folder = "css";
    unit->SubFolder = subFolder;
    unit->UnitType.TypeId = 1;
    // Taken before the unit is added, so it is the index the new unit will have.
    unit->Index = web.NumUnits();
    unit->RootIndex = web.RootID;
    unit->FullPath = path;
    ASSERT_TRUE(WriteFileBytes(path, "p {}"));
    Project().AddUnit(std::move(unit), web);
  }
};

TEST_F(OwnedOnlyTree, RemovingAFolderSparesFilesOutsideTheRoot) {
  const std::string elsewhere = testenv::FreshDir("owned-tree-elsewhere");
  const std::string css = ExtractFilePath(site.style);
  // The link must exist before far.css is written, because that write goes through it and the file
  // ends up in the elsewhere folder.
  ASSERT_EQ(symlink(files::ToNative(elsewhere).c_str(), files::ToNative(css + "linked").c_str()),
            0);
  AddUnit("", "added.css", elsewhere + "added.css");
  AddUnit("linked", "far.css", css + "linked\\far.css");
  // From the css folder two steps up lead past the root to the site's folder, where the last check
  // looks for climbed.css.
  AddUnit("", "..\\..\\climbed.css", css + "..\\..\\climbed.css");
  testenv::Desktop().answers = {desktop::mrYes};
  RunOn("css", "Removefolder1");
  EXPECT_EQ(Project().Roots[0]->FindDir("css"), nullptr);
  // The three added units leave the project together with main.css and print.css, so eight become
  // three even though three files stay on disk.
  EXPECT_EQ(Project().Roots[0]->NumUnits(), 3);
  EXPECT_FALSE(FileExists(site.style));
  EXPECT_FALSE(FileExists(site.print));
  EXPECT_TRUE(FileExists(elsewhere + "added.css"));
  EXPECT_TRUE(FileExists(elsewhere + "far.css"));
  EXPECT_TRUE(FileExists(site.dir + "climbed.css"));
}

// Removing a folder keeps what was typed in the pages of files that stay on disk (added from
// elsewhere, or not deletable), and says which files could not be deleted.
class KeptTree : public OwnedOnlyTree {
 protected:
  // Returns a reference, so it cannot use ASSERT, which needs a void function. The caller must
  // pass the index of the unit that path belongs to in the first root.
  TMyEdit& TypeInto(const std::string& path, int unitIndex) {
    EXPECT_TRUE(form->OpenFilePage(path, unitIndex, 0));
    Project().Roots[0]->Units[unitIndex]->Open = true;  // as the tree's open command marks it
    form->ActiveEditor()->SetSelText("/* typed */");
    return *form->ActiveEditor();
  }
};

TEST_F(KeptTree, RemovingAFolderSavesThePageOfAFileFromElsewhere) {
  const std::string elsewhere = testenv::FreshDir("kept-tree-elsewhere") + "added.css";
  AddUnit("", "added.css", elsewhere);
  // AddUnit put the new unit last, hence the index NumUnits() - 1.
  TypeInto(elsewhere, Project().Roots[0]->NumUnits() - 1);
  testenv::Desktop().answers = {desktop::mrYes};
  RunOn("css", "Removefolder1");
  EXPECT_EQ(form->PageCount(), 0);
  // The typed text went in at the start of the page, before the "p {}" that AddUnit wrote, and the
  // removal saved it on closing the page.
  EXPECT_EQ(testenv::Slurp(elsewhere), "/* typed */p {}");
  EXPECT_FALSE(FileExists(site.style));
}

TEST_F(KeptTree, RemovingAFolderWhoseFilesCannotBeDeletedSaysSoAndKeepsTheirPage) {
  const TMyEdit& page = TypeInto(site.style, 1);
  const std::string typed = page.GetText();
  // Made read-only after the page is opened and typed into, so that only the deletion meets the
  // obstacle.
  testenv::ReadOnlyMount readOnly(ExtractFilePath(site.style));
  // The mount is not possible on every machine; the test is then skipped with the reason.
  if (!readOnly.Mounted()) GTEST_SKIP() << readOnly.Why();
  testenv::Desktop().Clear();
  testenv::Desktop().answers = {desktop::mrYes};
  RunOn("css", "Removefolder1");
  ASSERT_EQ(form->PageCount(), 1);
  EXPECT_EQ(form->ActiveEditor()->GetText(), typed);
  // The folder leaves the project even though its files stay, so the page that remains no longer
  // belongs to a project file.
  EXPECT_FALSE(form->ActiveEditor()->IsProjectFile());
  EXPECT_EQ(Project().Roots[0]->FindDir("css"), nullptr);
  ASSERT_FALSE(testenv::Desktop().shown.empty());
  // One closing box lists both files, including print.css from the subfolder.
  EXPECT_EQ(testenv::Desktop().shown.back().text, "Не удалось удалить с диска:\n"_w +
                                                      files::ShownPathText(site.style) + "\n" +
                                                      files::ShownPathText(site.print));
}

}  // namespace
}  // namespace shelltest
