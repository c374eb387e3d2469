// The root and mirror commands through the real main window: which root "&Properties..."
// shows for the focused page or tree node, "&Remove..." and the Delete key, removing a root
// with its files, pages, mirror and tree nodes, and a mirror made from a root's node.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTreeWidget>

#include <QTimer>
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shell/projtree.h"
#include "site/launchers.h"
#include "site/mirror/mirrorform.h"

#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using testenv::Desktop;

// The fixture site with a root "cgi" before the template root: "run.html", the folder "bin"
// with "tool.html" and its subfolder "old" with "prev.html", and "shared.html", kept in the
// site's folder outside the root's; then a mirror of "cgi".
struct CgiSite {
  FixtureSite site;
  std::string run, tool, prev, shared, cgiFolder;
};

CgiSite MakeCgiSite(const std::string& name) {
  CgiSite made{MakeFixtureSite(name), {}, {}, {}, {}, {}};
  TProject project("", "", made.site.project, "", false);
  EXPECT_TRUE(project.LoadProjectFile(made.site.project));
  TProjectRoot& cgi = *project.AddRoot(NewSiteRoot("cgi", 1, "cgi"), false);
  TDir& bin = *project.AddDir(std::make_unique<TDir>(TDir{"bin", {}}), cgi);
  project.AddSubDir("old", bin, cgi);
  made.run = AddSiteFile(project, cgi, "", "", "run.html", 0, "<p>run</p>\r\n");
  made.tool = AddSiteFile(project, cgi, "bin", "", "tool.html", 0, "<p>tool</p>\r\n");
  made.prev = AddSiteFile(project, cgi, "bin", "old", "prev.html", 0, "<p>prev</p>\r\n");
  made.shared = made.site.dir + "shared.html";
  EXPECT_TRUE(WriteFileBytes(made.shared, "<p>shared</p>\r\n"));
  auto outside = std::make_unique<TUnit>();
  outside->Name = "shared.html";
  outside->FullPath = made.shared;
  outside->RootIndex = cgi.RootID;
  outside->Index = cgi.NumUnits();
  project.AddUnit(std::move(outside), cgi);
  auto mirror = NewSiteRoot("cgi mirror", 1, "");
  mirror->IsMirror = true;
  mirror->MirroredRootId = cgi.RootID;
  project.AddRoot(std::move(mirror), true);
  made.cgiFolder = cgi.FullFolder;
  EXPECT_TRUE(project.SaveProjectFile(""));
  return made;
}

class RootCommandsShellTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    site = MakeCgiSite(testing::UnitTest::GetInstance()->current_test_info()->name());
    form = Start({site.site.project});
    ASSERT_NE(Program().CurrentProject, nullptr);
    DropPages(*form);
    form->activateWindow();
  }
  void TearDown() override {
    DropPages(*form);
    form.reset();
    ShellTest::TearDown();
  }
  QTreeWidgetItem* Node(const std::string& caption) const {
    for (QTreeWidgetItem* node : form->Tree()->AllNodes())
      if (TProjTree::Caption(node) == caption) return node;
    return nullptr;
  }
  void Focus(QWidget* widget) {
    widget->setFocus();
    testenv::WaitFor([widget] { return QApplication::focusWidget() == widget; });
    ASSERT_EQ(QApplication::focusWidget(), widget);
  }
  // Opens a project file by a double click on its node; its page.
  TMyEdit* OpenNode(const std::string& caption) {
    form->Tree()->setCurrentItem(Node(caption));
    form->MainCommands().Tree().OpenNode();
    return form->ActiveEditor();
  }
  std::vector<std::string> TopCaptions() const {
    std::vector<std::string> captions;
    for (int i = 0; i < form->Tree()->topLevelItemCount(); ++i)
      captions.push_back(TProjTree::Caption(form->Tree()->topLevelItem(i)));
    return captions;
  }
  // Runs a command once the launchers registered by then have enabled it.
  void Trigger(const char* command) {
    form->UpdateMenuStates();
    form->Action(command)->DirectClick();
  }
  std::string LastMessage() const {
    return Desktop().shown.empty() ? "" : Desktop().shown.back().text;
  }

  CgiSite site;
  std::unique_ptr<TMainForm> form;
};

TEST_F(RootCommandsShellTest, PropertiesShowTheRootOfTheFocusedPageOrNode) {
  std::string shown;  // "<dialog> <root alias>"
  for (const char* launcher : {"RootProperties", "MirrorProperties"})
    Launchers()[launcher] = [&shown, launcher](const TLaunchPlace& place) {
      shown = std::string(launcher) + " " + place.Root->RootAlias;
      return 0;
    };
  const std::string choose = std::string("Сначала выберите один из вариантов");
  struct Case {
    const char* focus;  // "tree", "page" (of the node's file), "loose page", "messages"
    const char* node;   // selected in the tree; "" none
    std::string dialog;
    std::string message;
  };
  const Case cases[] = {
      {"tree", "WWW", "RootProperties WWW", ""},
      {"tree", "css", "RootProperties WWW", ""},
      {"tree", "print", "RootProperties WWW", ""},
      {"tree", "bin", "RootProperties cgi", ""},
      {"tree", "old", "RootProperties cgi", ""},  // a subfolder: its own root, not root 0
      {"tree", "prev.html", "RootProperties cgi", ""},
      {"tree", "page.html", "RootProperties Templates", ""},
      {"tree", "cgi mirror", "MirrorProperties cgi mirror", ""},
      {"tree", "", "", choose},
      {"page", "prev.html", "RootProperties cgi", ""},
      {"page", "page.html", "RootProperties Templates", ""},
      {"loose page", "", "", std::string("Указанный файл не входит в проект!")},
      {"messages", "WWW", "", choose},
  };
  const std::string loose = testenv::FreshDir("loose") + "loose.html";
  ASSERT_TRUE(WriteFileBytes(loose, "<p>loose</p>"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.focus) + " " + c.node);
    DropPages(*form);
    shown.clear();
    Desktop().shown.clear();
    form->Tree()->MenuNode = nullptr;
    const std::string focus = c.focus;
    if (focus == "page") {
      Focus(OpenNode(c.node));
      form->Tree()->setCurrentItem(Node("WWW"));  // the page wins over the tree's selection
    } else if (focus == "loose page") {
      form->OpenDocument(loose);
      Focus(form->ActiveEditor());
    } else {
      form->Tree()->setCurrentItem(*c.node ? Node(c.node) : nullptr);
      Focus(focus == "tree" ? static_cast<QWidget*>(form->Tree()) : form->MessList());
    }
    Trigger("PropRootProjectM");
    EXPECT_EQ(shown, c.dialog);
    EXPECT_EQ(LastMessage(), c.message);
    if (!c.dialog.empty()) {
      EXPECT_EQ(TProjTree::Kind(form->Tree()->currentItem()), TNodeKind::Root);
    }
  }
}

// A mirror root has no files or folders of its own: its menu offers no place for new ones.
TEST_F(RootCommandsShellTest, AMirrorRootsMenuOffersNoPlaceForFilesOrFolders) {
  for (const char* launcher :
       {"AddFiles", "DirImport", "FileWizard", "NewFolder", "MirrorProperties"})
    Launchers()[launcher] = [](const TLaunchPlace&) { return 0; };
  TbxBarItem* addToProject = form->MenuOf("ProjPopAddSM");
  for (const char* root : {"cgi mirror", "cgi"}) {
    SCOPED_TRACE(root);
    const bool mirror = std::string(root) == "cgi mirror";
    const QPoint at = form->Tree()->visualItemRect(Node(root)).center();
    bool shown = false;
    QTimer::singleShot(0, [&] {
      shown = ActiveBarControl() != nullptr;
      if (shown) ActiveBarControl()->HideAll();
    });
    emit form->Tree()->customContextMenuRequested(at);
    ASSERT_TRUE(shown);
    EXPECT_EQ(form->Tree()->MenuNode, Node(root));
    for (TbxBarItem* item : {static_cast<TbxBarItem*>(form->Action("NewUnit1")),
                             static_cast<TbxBarItem*>(form->Action("NewDirM")), addToProject}) {
      EXPECT_EQ(item->Visible(), ivAlways) << item->Caption();
      EXPECT_EQ(item->Enabled(), !mirror) << item->Caption();
    }
    // The mirror's own command is offered on the mirror only (a hidden item takes no click).
    TbxBarButton* properties = form->Action("ModMirrorM");
    EXPECT_EQ(properties->Visible() == ivAlways && properties->Enabled(), mirror);
  }
}

TEST_F(RootCommandsShellTest, RemoveActsOnTheTreesSelectedRootOnly) {
  RegisterSiteLaunchers();
  const std::string question = std::string("Удалить корень \"cgi\"\n и все входящие файлы?");
  // The page has the focus: the user is asked to choose first.
  Focus(OpenNode("run.html"));
  Trigger("RemoveRootM");
  EXPECT_EQ(LastMessage(), std::string("Сначала выберите один из вариантов"));
  // The tree has the focus: a file or folder is no root (nor is a folder for the Delete key);
  // the root's removal asks.
  Focus(form->Tree());
  Desktop().shown.clear();
  for (const char* caption : {"tool.html", "bin", "old"}) {
    form->Tree()->setCurrentItem(Node(caption));
    Trigger("RemoveRootM");
  }
  form->MainCommands().Tree().DeleteKey();
  EXPECT_TRUE(Desktop().shown.empty());
  Desktop().answers = {desktop::mrNo, desktop::mrNo};
  form->Tree()->setCurrentItem(Node("cgi"));
  Trigger("RemoveRootM");
  EXPECT_EQ(LastMessage(), question);
  Desktop().shown.clear();
  form->MainCommands().Tree().DeleteKey();  // the Delete key on a root node removes it the same way
  EXPECT_EQ(LastMessage(), question);
  EXPECT_EQ(Program().CurrentProject->NumRoots(), 4);
  // The template root stays.
  form->Tree()->setCurrentItem(Node("Templates"));
  form->MainCommands().Tree().DeleteKey();
  EXPECT_EQ(LastMessage(), std::string("Невозможно удалить этот корень"));
}

TEST_F(RootCommandsShellTest, RemovingARootTakesItsFilesPagesMirrorAndNodes) {
  RegisterSiteLaunchers();
  TMyEdit* prev = OpenNode("prev.html");
  prev->SetText("<p>edited</p>");
  prev->SetModified(true);
  OpenNode("shared.html");
  ASSERT_EQ(form->PageCount(), 2);
  Desktop().answers = {desktop::mrYes};
  form->Tree()->MenuNode = Node("cgi");
  Trigger("RemoveRoot1");

  TProject& project = *Program().CurrentProject;
  EXPECT_EQ(TopCaptions(), (std::vector<std::string>{"WWW", "Templates"}));
  ASSERT_EQ(project.NumRoots(), 2);
  EXPECT_EQ(project.TemplateRootId, 1);
  EXPECT_TRUE(project.Modified);
  EXPECT_EQ(form->PageCount(), 0);
  for (const std::string& path : {site.run, site.tool, site.prev}) EXPECT_FALSE(FileExists(path));
  EXPECT_FALSE(DirectoryExists(site.cgiFolder));
  EXPECT_EQ(testenv::Slurp(site.shared), "<p>shared</p>\r\n");
  EXPECT_EQ(form->Tree()->MenuNode, nullptr);
  // The other roots keep their files and nodes.
  EXPECT_TRUE(FileExists(site.site.index));
  EXPECT_NE(Node("index.html"), nullptr);
  EXPECT_NE(Node("page.html"), nullptr);
}

TEST_F(RootCommandsShellTest, CreateMirrorOnARootNodeProposesItsAliasAndAddsTheMirror) {
  RegisterSiteLaunchers();
  std::string alias;
  Desktop().modalAnswers.push_back([&](QDialog& dialog) {
    auto& mirror = static_cast<TMirrorForm&>(dialog);
    alias = wintext::FromQt(mirror.AliasEd->text());
    mirror.OkBtnClick();
    return dialog.result();
  });
  form->Tree()->MenuNode = Node("WWW");
  Trigger("AddMirrorM");
  EXPECT_EQ(alias, std::string("Зеркало для WWW"));
  TProject& project = *Program().CurrentProject;
  ASSERT_EQ(project.NumRoots(), 5);
  EXPECT_TRUE(project.Roots[4]->IsMirror);
  EXPECT_EQ(project.Roots[4]->MirroredRootId, 0);
  EXPECT_EQ(project.TemplateRootId, 2);
  QTreeWidgetItem* last = form->Tree()->topLevelItem(form->Tree()->topLevelItemCount() - 1);
  EXPECT_EQ(TProjTree::Caption(last), alias);
  EXPECT_EQ(TProjTree::Picture(last), 21);
}

}  // namespace
}  // namespace shelltest
