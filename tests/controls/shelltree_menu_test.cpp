// The item menu in place of the system's: its commands and verbs against the scripted desktop,
// the clipboard and the user's trash, wildcards, the rename request, the hint of the entry under
// the pointer, and how the tree opens it (where, for which node, and when it is forbidden).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "controls/shellcommands.h"
#include "controls/shellitemmenu.h"
#include "controls/shellnamespace.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "platform/windows/apphint.h"
#include "tests/controls/shelltree_fixture.h"
#include "tests/support/posted_events.h"
#include "tests/support/test_env.h"

namespace {

using namespace shelltest;
using testenv::Desktop;

// The last two bits are what the rename and properties verbs need; the rows that pass kFileSystem
// alone expect both to be refused.
constexpr unsigned kFileAttributes =
    shellns::kFileSystem | shellns::kCanRename | shellns::kHasPropSheet;

// Watches for the next menu while it lives: `inside` runs on the menu, then the entry named
// `choice` is chosen (none: the menu is closed).
class NextMenu {
 public:
  // The watch has to exist before the event that opens the menu: a menu may run its own event
  // loop, and then only a timer still gets a turn. The lambda holds `this` and the bare `choice`
  // pointer, so the string must live as long as the watch; literals do.
  NextMenu(std::function<void(QMenu&)> inside, const char* choice) {
    QObject::connect(&poll_, &QTimer::timeout, [this, inside = std::move(inside), choice] {
      // The active popup may be some other kind of widget; the cast lets those pass and the
      // polling goes on.
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      // Stopped before anything else, because `inside` and the key click can process events, and
      // another tick would then handle the same menu twice.
      poll_.stop();
      opened_ = true;
      if (inside) inside(*menu);
      // Entries are found by object name, not by caption. Return triggers the highlighted entry;
      // Escape closes the menu without choosing any.
      if (choice) menu->setActiveAction(menu->findChild<QAction*>(choice));
      QTest::keyClick(menu, choice ? Qt::Key_Return : Qt::Key_Escape);
    });
    poll_.start(10);
  }
  // Whether a menu opened (waited for); the watch ends.
  bool Opened() {
    const bool opened = WaitFor([this] { return opened_; });
    poll_.stop();
    return opened;
  }
  // Whether none opened, nor is open, once the events posted so far are delivered; the watch
  // ends.
  bool NoneOpened() {
    testenv::DeliverPosted();
    poll_.stop();
    // The timer may not have ticked since a menu appeared, so the flag alone could miss it. Asking
    // for the active popup covers that gap.
    return !opened_ && !QApplication::activePopupWidget();
  }

 private:
  QTimer poll_;
  bool opened_ = false;
};

// The tree as the user sees it, rooted at the folder.
std::unique_ptr<TShellTree> ShownTree(const std::string& folder) {
  auto tree = TreeAt(folder);
  // Position and size are fixed because a later test works out a global point from them.
  tree->move(100, 100);
  tree->resize(300, 300);
  tree->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(tree.get()));
  return tree;
}

void ContextMenuKey(TShellTree& tree) {
  // A keyboard request carries no useful position, here (0, 0) in both systems, so the tree has to
  // place the menu by its selected node.
  QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(0, 0));
  QApplication::sendEvent(tree.viewport(), &event);
}

// One menu object serves all rows, so nothing may carry over between calls. The refused rename
// comes right after the accepted one to check that RenameRequested is reset.
TEST(ShellTreeMenu, VerbsActOnTheItems) {
  const std::string base = MakeFolder("verbs", {"folder/", "page.htm"});
  const std::vector<std::string> page{base + "/page.htm"};
  TShellItemMenu menu(nullptr);
  struct Row {
    const char* verb;
    unsigned attributes;
    bool result;
    std::vector<std::string> opened;
    size_t messages;
  } rows[] = {
      {"open", kFileAttributes, true, {files::FromNative(base + "/page.htm")}, 0},
      {"opencontaining", kFileAttributes, true, {files::FromNative(base)}, 0},
      {"properties", kFileAttributes, true, {}, 1},
      {"properties", shellns::kFileSystem, false, {}, 0},
      {"rename", kFileAttributes, true, {}, 0},
      {"rename", shellns::kFileSystem, false, {}, 0},
      {"unknown", kFileAttributes, false, {}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.verb) + " " + std::to_string(row.attributes));
    // The scripted desktop gathers what was opened and shown until it is cleared; without this,
    // the first row's file would turn up in the second row's list.
    Desktop().Clear();
    EXPECT_EQ(menu.Invoke(page, row.attributes, TShellItemMenu::kVerb, row.verb, true, {}),
              row.result);
    EXPECT_EQ(Desktop().opened, row.opened);
    EXPECT_EQ(Desktop().shown.size(), row.messages);
    EXPECT_EQ(menu.RenameRequested(), row.result && std::string(row.verb) == "rename");
  }
  // The rename verb only raises a request for the caller; the file itself keeps its name.
  EXPECT_TRUE(QFile::exists(QString::fromStdString(base + "/page.htm")));
  // The properties mode shows the name, kind, size and permissions.
  Desktop().Clear();
  ASSERT_TRUE(menu.Invoke(page, kFileAttributes, TShellItemMenu::kProperties, "", true, {}));
  const std::string text = Desktop().shown.at(0).text;
  for (const std::string& part :
       {"Имя: page.htm"_w, "Тип: Файл"_w, "Размер: 1 байт"_w, "Права: rw"_w})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  // The default command opens; without items nothing runs.
  Desktop().Clear();
  EXPECT_TRUE(menu.Invoke(page, kFileAttributes, TShellItemMenu::kDefault, "", true, {}));
  EXPECT_EQ(Desktop().opened.size(), 1u);
  EXPECT_FALSE(menu.Invoke({}, kFileAttributes, TShellItemMenu::kDefault, "", true, {}));
}

TEST(ShellTreeMenu, CopyPathAndWildcards) {
  const std::string base = MakeFolder("wild", {"a.txt", "b.TXT", "c.htm", "d/"});
  TShellItemMenu menu(nullptr);
  const std::string win = files::FromNative(base);
  // The wildcard is expanded in the last part of the path and ignores case, so "*.txt" also takes
  // b.TXT. The clipboard receives native paths, one to a line with no line break at the end, while
  // opening hands over the Windows form.
  ASSERT_TRUE(menu.InvokePath(win + "\\*.txt", TShellItemMenu::kVerb, "copypath", true, {}));
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            base + "/a.txt\n" + base + "/b.TXT");
  ASSERT_TRUE(menu.InvokePath(win + "\\*.txt", TShellItemMenu::kVerb, "open", true, {}));
  // The desktop is not cleared in between, so the exact list also shows that copypath opened
  // nothing.
  EXPECT_EQ(Desktop().opened, (std::vector<std::string>{win + "\\a.txt", win + "\\b.TXT"}));
  ASSERT_TRUE(menu.InvokePath(win + "\\d", TShellItemMenu::kVerb, "copypath", true, {}));
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), base + "/d");
  // A mask that matches nothing fails like a missing file, instead of succeeding with no items.
  EXPECT_FALSE(menu.InvokePath(win + "\\*.none", TShellItemMenu::kVerb, "open", true, {}));
  EXPECT_FALSE(menu.InvokePath(win + "\\missing", TShellItemMenu::kVerb, "open", true, {}));
}

TEST(ShellTreeMenu, MoveToTrashAsksAndLeavesTheItemInTheUsersTrash) {
  const std::string base = MakeFolder("trash", {"old stuff/", "old stuff/inner.htm", "kept/"});
  TShellItemMenu menu(nullptr);
  const std::string win = files::FromNative(base);
  // The answer is queued before the call, since the question is asked and answered within it.
  Desktop().answers = {desktop::mrNo};
  EXPECT_FALSE(menu.InvokePath(win + "\\kept", TShellItemMenu::kVerb, "delete", true, {}));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(base + "/kept")));
  ASSERT_EQ(Desktop().shown.size(), 1u);
  EXPECT_EQ(Desktop().shown[0].text, "Переместить \"kept\" в корзину?"_w);

  Desktop().Clear();
  // With false as the fifth argument the item goes without a question, so no answer is queued.
  ASSERT_TRUE(menu.InvokePath(win + "\\old stuff", TShellItemMenu::kVerb, "delete", false, {}));
  EXPECT_TRUE(Desktop().shown.empty());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(base + "/old stuff")));
  // The layout is that of the freedesktop trash: the item itself under files, and under info a
  // record with the same name plus .trashinfo that holds its original path.
  const QString trash = QString::fromStdString(testenv::Root()) + "/data/Trash";
  EXPECT_TRUE(QFile::exists(trash + "/files/old stuff/inner.htm"));
  QFile info(trash + "/info/old stuff.trashinfo");
  ASSERT_TRUE(info.open(QIODevice::ReadOnly));
  // The path line may be percent-encoded.
  const QString text = QString::fromUtf8(info.readAll());
  // The line break in the pattern ties Path= to the start of a line; a header line always comes
  // before it.
  const qsizetype at = text.indexOf("\nPath=");
  ASSERT_GE(at, 0);
  // `at` points at the line break and the pattern is 6 characters long, so the value starts at at
  // + 6. The search for its end begins at at + 1 to step over that same break. In "[Trash
  // Info]\nPath=/t/old%20stuff\n" `at` is 12, the value starts at 18 and the next break is at 32,
  // giving a length of 32 - 12 - 6 = 14.
  const QString path = text.mid(at + 6, text.indexOf('\n', at + 1) - at - 6);
  EXPECT_EQ(QUrl::fromPercentEncoding(path.toUtf8()).toStdString(), base + "/old stuff");

  // An item that cannot go is named as the disk names it.
  Desktop().Clear();
  Desktop().answers = {desktop::mrYes};
  // Called directly because InvokePath already turns down a missing path. After the Yes the move
  // itself fails, so two messages are expected: the question, then the error.
  EXPECT_FALSE(shellcmd::MoveToTrash({base + "/gone"}, true));
  ASSERT_EQ(Desktop().shown.size(), 2u);
  EXPECT_EQ(Desktop().shown[1].text, "Не удалось переместить в корзину "_w +
                                         files::ShownPathText(files::FromNative(base + "/gone")) +
                                         ".");
}

TEST(ShellTreeMenu, RenameFromTheMenuStartsEditingAndTheHintFollowsTheEntry) {
  const std::string base = MakeFolder("menurename", {"name/"});
  auto tree = ShownTree(base);
  TShellNode* node = ChildNamed(tree->RootNode(), "name");
  tree->setCurrentItem(node);
  std::string hint;
  NextMenu watch(
      [&](QMenu& menu) {
        // Another entry is highlighted first just to read its hint. That has to happen while the
        // menu is open, since the hint is empty once it has closed.
        menu.setActiveAction(menu.findChild<QAction*>("ShellPropertiesM"));
        hint = apphint::Get();
      },
      "ShellRenameM");
  ContextMenuKey(*tree);
  EXPECT_TRUE(watch.Opened());
  EXPECT_EQ(hint, "properties|Показывает свойства объекта"_w);
  EXPECT_EQ(apphint::Get(), "");
  const auto editors = tree->viewport()->findChildren<QLineEdit*>();
  // The editor is open but nothing has been committed, so the disk still shows the old name.
  ASSERT_EQ(editors.size(), 1);
  EXPECT_EQ(editors[0]->text(), "name");
  EXPECT_TRUE(QFile::exists(QString::fromStdString(base + "/name")));
}

TEST(ShellTreeMenu, OpensForTheNodeWhereTheUserAsks) {
  const std::string base = MakeFolder("menuplace", {"first/", "second/"});
  auto tree = ShownTree(base);
  TShellNode* second = ChildNamed(tree->RootNode(), "second");

  // The menu key with nothing selected opens nothing.
  tree->setCurrentItem(nullptr);
  NextMenu none({}, nullptr);
  ContextMenuKey(*tree);
  // This also ends the first watch. Left running, it would catch the next menu as well and close
  // it before keyMenu saw it.
  EXPECT_TRUE(none.NoneOpened());

  // With a node selected, a quarter into its label.
  tree->setCurrentItem(second);
  QPoint at;
  NextMenu keyMenu([&](QMenu& menu) { at = menu.pos(); }, nullptr);
  ContextMenuKey(*tree);
  EXPECT_TRUE(keyMenu.Opened());
  // The menu reports a global position, while visualItemRect is relative to the viewport, so the
  // row is converted before comparing.
  const QRect row(tree->viewport()->mapToGlobal(tree->visualItemRect(second).topLeft()),
                  tree->visualItemRect(second).size());
  EXPECT_EQ(at.y(), row.top() + row.height() / 4);
  // The exact x depends on the width of the label, so it is only bounded: past the icon, but left
  // of the row's middle.
  EXPECT_GT(at.x(), row.left() + tree->iconSize().width());
  EXPECT_LT(at.x(), row.center().x());

  // A right click on a node opens its menu there; on empty space nothing.
  NextMenu clickMenu({}, "ShellCopyPathM");
  const QPoint click = tree->visualItemRect(second).center();
  QContextMenuEvent mouse(QContextMenuEvent::Mouse, click, tree->viewport()->mapToGlobal(click));
  QApplication::sendEvent(tree->viewport(), &mouse);
  EXPECT_TRUE(clickMenu.Opened());
  // The copied path tells for which node the menu was opened.
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), base + "/second");
  NextMenu noneOnSpace({}, nullptr);
  // Two rows end far above y = 290. The global point is the same spot, taken from the window's
  // place at (100, 100).
  QContextMenuEvent empty(QContextMenuEvent::Mouse, QPoint(5, 290), QPoint(105, 390));
  QApplication::sendEvent(tree->viewport(), &empty);
  EXPECT_TRUE(noneOnSpace.NoneOpened());
}

TEST(ShellTreeMenu, OnPopupMenuForbidsBothKinds) {
  const std::string base = MakeFolder("veto", {"node/"});
  auto tree = ShownTree(base);
  tree->setCurrentItem(ChildNamed(tree->RootNode(), "node"));
  int asked = 0;
  tree->OnPopupMenu = [&](TShellNode* node, bool& allow) {
    ++asked;
    allow = node->text(0) != "node";
  };
  QMenu form;
  form.addAction("Form command");
  tree->PopupMenu = &form;
  // The form's menu is assigned in both passes, so the veto has to hold for either kind, and the
  // handler is asked once per mode.
  for (TPopupMenuMode mode : {pmm_System, pmm_PopupMenu}) {
    tree->PopupMenuMode = mode;
    NextMenu none({}, nullptr);
    ContextMenuKey(*tree);
    EXPECT_TRUE(none.NoneOpened());
  }
  EXPECT_EQ(asked, 2);
  // Allowed, the form's menu pops up in its mode.
  tree->OnPopupMenu = nullptr;
  // The mode is still pmm_PopupMenu from the last pass of the loop. No watch is needed, because
  // this menu does not hold up the call.
  ContextMenuKey(*tree);
  EXPECT_TRUE(WaitFor([&] { return form.isVisible(); }));
  // Closed by hand, or it would remain the active popup for whatever runs next.
  form.close();
}

}  // namespace
