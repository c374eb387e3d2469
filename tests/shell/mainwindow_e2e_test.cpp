// The main road through the real main window: start with a project, see its tree, open pages
// from it, type, save, save the project, close; a second start brings it all back.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "platform/time/datetime.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/settings/sysuser.h"
#include "shell/pictures.h"
#include "shell/projtree.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/posted_events.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

struct NodeRow {
  int depth;
  std::string caption;
  int picture;
};

std::vector<NodeRow> TreeRows(TProjTree& tree) {
  std::vector<NodeRow> rows;
  for (QTreeWidgetItem* node : tree.AllNodes()) {
    int depth = 0;
    for (QTreeWidgetItem* p = node->parent(); p; p = p->parent()) ++depth;
    rows.push_back({depth, TProjTree::Caption(node), TProjTree::Picture(node)});
  }
  return rows;
}

QTreeWidgetItem* NodeByCaption(TProjTree& tree, const std::string& caption) {
  for (QTreeWidgetItem* node : tree.AllNodes())
    if (TProjTree::Caption(node) == caption) return node;
  return nullptr;
}

void DoubleClick(TProjTree& tree, QTreeWidgetItem* node) {
  tree.scrollToItem(node);
  tree.setCurrentItem(node);
  testenv::WaitFor(
      [&] { return tree.viewport()->rect().contains(tree.visualItemRect(node).center()); });
  const QPoint at = tree.visualItemRect(node).center();

  QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Typed characters, each one key press carrying its text.
void TypeText(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, c.isLetterOrNumber() ? 0 : c.unicode(), Qt::NoModifier, c);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, c);
    QApplication::sendEvent(widget, &release);
  }
}

void PressCtrlS(TMainForm& form) {
  form.activateWindow();
  QTest::keyClick(form.ActiveEditor(), Qt::Key_S, Qt::ControlModifier);
}

using MainWindowEndToEndTest = ShellTest;

TEST_F(MainWindowEndToEndTest, ProjectOpenedEditedSavedAndReopenedWithItsSettings) {
  const FixtureSite site = MakeFixtureSite("e2e-site");
  SetClockForTesting([] { return EncodeDate(2024, 5, 17) + EncodeTime(10, 20, 30, 0); });

  // A first run sets the user's options, as the options dialog would.
  auto form = Start();
  TCurrentUser& firstUser = *Program().CurrentUser;
  firstUser.EditorOpt.WrapOnLoad = true;
  firstUser.EditorOpt.RightEdge = 40;
  firstUser.EditorOpt.TagCompletion = true;
  firstUser.DoOnStart = saLastProject;
  ASSERT_TRUE(Close(form));

  // Started with the project as argument.
  form = Start({site.project});
  ASSERT_NE(Program().CurrentProject, nullptr);
  EXPECT_EQ(form->PageCount(), 0);
  const std::vector<NodeRow> expected = {
      {0, "WWW", 2},       {1, "css", 2},        {2, "print", 1},      {3, "print.css", 4},
      {2, "main.css", 4},  {1, "index.html", 3}, {1, "notes.txt", 13}, {1, "logo.gif", 14},
      {0, "Templates", 2}, {1, "page.html", 3}};
  const std::vector<NodeRow> rows = TreeRows(*form->Tree());
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].caption);
    EXPECT_EQ(rows[i].depth, expected[i].depth);
    EXPECT_EQ(rows[i].caption, expected[i].caption);
    EXPECT_EQ(rows[i].picture, expected[i].picture);
  }
  QTreeWidgetItem* web = form->Tree()->topLevelItem(0);
  web->setExpanded(true);
  EXPECT_EQ(web->icon(0).pixmap(16).toImage(),
            TreePictureImage(1).convertToFormat(QImage::Format_ARGB32_Premultiplied));

  // A double click opens the page.
  DoubleClick(*form->Tree(), NodeByCaption(*form->Tree(), "index.html"));
  ASSERT_EQ(form->PageCount(), 1);
  TMyEdit* index = form->ActiveEditor();
  EXPECT_EQ(index->FileName(), site.index);
  EXPECT_TRUE(index->Document().SoftBreaksInserted());  // the long line is wrapped for display

  // Cyrillic text and an auto-closed table, typed at the end of the first line; Ctrl+S writes
  // the file as it was plus the typing.
  index->setFocus();
  index->SetCaretXY({7, 1});
  TypeText(index, QString::fromUtf8("Мир<table>"));
  EXPECT_EQ(std::string(index->Lines().Get(0)), "<html>Мир<table></table>"_w);
  EXPECT_EQ(index->CaretColumn(), 17);
  PressCtrlS(*form);
  EXPECT_FALSE(index->Modified());
  EXPECT_EQ(testenv::Slurp(site.index), "<html>Мир<table></table>"_w + IndexBytes().substr(6));

  // The LF page and the page with "¬" at a line end are written back byte for byte.
  for (const char* name : {"main.css", "notes.txt"}) {
    DoubleClick(*form->Tree(), NodeByCaption(*form->Tree(), name));
    PressCtrlS(*form);
  }
  EXPECT_EQ(form->PageCount(), 3);
  EXPECT_EQ(testenv::Slurp(site.style), StyleBytes());
  EXPECT_EQ(testenv::Slurp(site.notes), NotesBytes());
  EXPECT_TRUE(testenv::Desktop().shown.empty());

  // "&Save Project" stamps the typed-in file in the project file.
  form->Action("SaveProjM")->DirectClick();
  const TUnit& indexUnit = *Program().CurrentProject->Roots[0]->Units[0];
  EXPECT_EQ(indexUnit.DateModified, Now());
  EXPECT_NE(testenv::Slurp(site.project).find("index.html"), std::string::npos);
  EXPECT_NE(testenv::Slurp(site.project).find("20240517102030"), std::string::npos);

  // Placement, navigation width and a hidden toolbar before the exit.
  form->setGeometry(40, 50, 820, 610);
  form->findChild<QSplitter*>("MainSplitter")->setSizes({230, 590});
  ASSERT_TRUE(testenv::WaitFor([&] { return form->size() == QSize(820, 610); }));
  testenv::DeliverPosted();  // the layout the resize asked for
  const int navWidth = form->NavPaneWidth();
  form->Action("ShowToolsTBM")->DirectClick();
  EXPECT_FALSE(form->Bar("Tools")->Visible());
  ASSERT_TRUE(Close(form));
  std::vector<std::string> beside;  // the pages' folder holds the site's files alone
  for (const TSearchRec& entry : ListDirectory(site.dir + "www\\")) beside.push_back(entry.Name);
  EXPECT_EQ(beside, (std::vector<std::string>{"css", "index.html", "logo.gif", "notes.txt"}));

  // The second run opens the last project with its open pages and the settings kept.
  form = Start();
  ASSERT_NE(Program().CurrentProject, nullptr);
  EXPECT_EQ(Program().CurrentProject->FileName, site.project);
  EXPECT_EQ(form->PageCount(), 3);
  EXPECT_EQ(form->FindPageByFileName(site.index), 0);
  EXPECT_EQ(Program().SysUser->RecentProjects, std::vector<std::string>{site.project});
  EXPECT_EQ(form->Bars().ListOf("RescentProjectItems")->Items().size(), 1u);
  EXPECT_GE(form->Bars().ListOf("RescentFileItems")->Items().size(), 3u);
  EXPECT_EQ(form->geometry(), QRect(40, 50, 820, 610));
  EXPECT_EQ(form->NavPaneWidth(), navWidth);
  EXPECT_FALSE(form->Bar("Tools")->Visible());
  EXPECT_TRUE(form->Bar("File Bar")->Visible());
  EXPECT_FALSE(form->Action("ShowToolsTBM")->Down());
  EXPECT_TRUE(testenv::Desktop().shown.empty());
  ASSERT_TRUE(Close(form));
}

}  // namespace
}  // namespace shelltest
