// The remote browser and its new-folder dialog against a loopback FTP server.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <map>
#include <set>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/text/pageencoding.h"
#include "site/browse/browseftpform.h"
#include "site/browse/newftpdirform.h"
#include "tests/site/fake_shell.h"
#include "tests/site/site_fixture.h"
#include "tests/support/ftp_test_server.h"
#include "tests/support/posted_events.h"
#include "tests/support/scoped_env.h"
#include "tests/support/silent_address.h"
#include "tests/support/small_disk.h"
#include "tests/support/vsftpd_test_server.h"

namespace {

// The server's home holds two files and two folders, which is why a full listing of the root has 4
// entries. Tests call the form's handlers directly, then compare three things: the rows shown, the
// files on disk under the server's home, and the messages the fake desktop recorded.
class BrowseFtpTest : public SiteTest {
 protected:
  // The server comes first, since Put writes into its home and Info needs its port. The browser is
  // only prepared here: a test may still change FInfo or the server before it calls
  // ConnectBtnClick.
  void SetUp() override {
    SiteTest::SetUp();
    server = std::make_unique<testenv::FtpTestServer>();
    ASSERT_TRUE(server->Started());
    Put("index.html", "<html>index</html>\r\n");
    Put("my file.html", "blanks\r\n");
    Put("docs/a.txt", "a\r\n");
    Put("htdocs/img/icons/i.png", "png");
    browser = std::make_unique<TBrowseFTPFrm>();
    browser->ConnectTimeoutMs = 3000;
    browser->IdleTimeoutMs = 3000;
    browser->FInfo = Info(server->Port());
  }

  // Takes the port alone, so that a test which starts another server on the loopback address can
  // point the browser at it with the same login.
  static TFTPInfo Info(int port) {
    TFTPInfo info;
    info.FTPServer = "127.0.0.1";
    info.FTPport = port;
    info.FTPuser = "user";
    info.FTPpass = "pass";
    return info;
  }

  // Writes straight to the disk, past the FTP connection, so a browser that is already connected
  // shows the file only after it lists again. A failed assertion leaves Put alone, not the calling
  // test.
  void Put(const std::string& path, const std::string& bytes) {
    const std::string file = files::FromNative(server->Home() + "/" + path);
    ASSERT_TRUE(ForceDirectories(ExtractFilePath(file)));
    ASSERT_TRUE(WriteFileBytes(file, bytes));
  }

  QTreeWidget* List() { return browser->findChild<QTreeWidget*>("ListV"); }
  QToolButton* Button(const char* name) { return browser->findChild<QToolButton*>(name); }
  std::string PathText() { return browser->findChild<QLabel*>("PathLbl")->text().toStdString(); }

  // Entry name -> "folder" or "file", as the list shows them.
  std::map<std::string, std::string> Entries() {
    std::map<std::string, std::string> entries;
    for (int i = 0; i < List()->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = List()->topLevelItem(i);
      // The folder flag is kept on column 0 under UserRole + 1. The map is keyed by the shown
      // text, so two rows with the same text would count as one entry.
      entries[item->text(0).toStdString()] =
          item->data(0, Qt::UserRole + 1).toBool() ? "folder" : "file";
    }
    return entries;
  }

  // Gives null when no row has exactly this text. Tests look a row up afresh after each act,
  // because a list that was read again may no longer hold the old item.
  QTreeWidgetItem* Item(const std::string& name) {
    const auto found = List()->findItems(QString::fromStdString(name), Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.front();
  }

  void Select(const std::vector<std::string>& names) {
    List()->clearSelection();
    for (const std::string& name : names) {
      QTreeWidgetItem* item = Item(name);
      ASSERT_NE(item, nullptr) << name;
      // The Select flag adds the row to the selection and makes it current, so several names build
      // up one selection. That is why the old selection is cleared first.
      List()->setCurrentItem(item, 0, QItemSelectionModel::Select);
    }
  }

  // The handler takes no row as an argument and goes by the state of the list, so the folder is
  // selected before the call.
  void Enter(const std::string& folder) {
    Select({folder});
    browser->ListVDblClick();
  }

  // Holds paths of files only: an empty folder leaves no trace in the set, so tests ask ServerHas
  // about folders.
  std::set<std::string> ServerFiles() {
    std::set<std::string> paths;
    for (const auto& [path, bytes] : testenv::FileTree(server->Home())) paths.insert(path);
    return paths;
  }

  bool ServerHas(const std::string& path) {
    return DirectoryExists(files::FromNative(server->Home() + "/" + path)) ||
           FileExists(files::FromNative(server->Home() + "/" + path));
  }

  // Members are destroyed in reverse order, so the browser goes before the server it may still be
  // connected to.
  std::unique_ptr<testenv::FtpTestServer> server;
  std::unique_ptr<TBrowseFTPFrm> browser;
  FakeShell shell{window};
};

TEST_F(BrowseFtpTest, ListsEntersAndGoesUp) {
  browser->ConnectBtnClick();
  ASSERT_TRUE(browser->Connected());
  EXPECT_FALSE(Button("ConnectBtn")->isEnabled());
  EXPECT_EQ(PathText(), "/");
  EXPECT_FALSE(Button("UpDirBtn")->isEnabled());
  EXPECT_EQ(Entries(), (std::map<std::string, std::string>{{"docs", "folder"},
                                                           {"htdocs", "folder"},
                                                           {"index.html", "file"},
                                                           {"my file.html", "file"}}));
  const QTreeWidgetItem* index = Item("index.html");
  // 20 bytes: 6 for the opening tag, 5 for "index", 7 for the closing tag and 2 for the line end.
  EXPECT_EQ(index->text(1).toStdString(), "20");
  // The attributes start with "-" for a plain file, where a folder has "d".
  EXPECT_EQ(index->text(4).toStdString().substr(0, 1), "-");

  Select({"index.html"});
  browser->ListVDblClick();  // a file: stays
  EXPECT_EQ(browser->CurrentPath(), "/");
  Enter("docs");
  EXPECT_EQ(browser->CurrentPath(), "/docs");
  EXPECT_EQ(PathText(), "/docs");
  EXPECT_TRUE(Button("UpDirBtn")->isEnabled());
  EXPECT_EQ(Entries(), (std::map<std::string, std::string>{{"a.txt", "file"}}));
  browser->UpDirBtnClick();
  EXPECT_EQ(browser->CurrentPath(), "/");
  EXPECT_EQ(Entries().size(), 4u);
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

// Every row of a kind shows the one icon made for it: a long listing costs no picture per row.
TEST_F(BrowseFtpTest, GuardedEveryRowSharesTheIconOfItsKind) {
  browser->ConnectBtnClick();
  std::map<bool, std::set<qint64>> icons;
  for (int i = 0; i < List()->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = List()->topLevelItem(i);
    // Copies of one QIcon share a cache key while icons made separately have different ones, so a
    // set with a single key means that all rows of the kind share one icon.
    icons[item->data(0, Qt::UserRole + 1).toBool()].insert(item->icon(0).cacheKey());
  }
  EXPECT_EQ(icons[true].size(), 1u);  // docs, htdocs
  EXPECT_EQ(icons[false].size(), 1u);
  EXPECT_NE(*icons[true].begin(), *icons[false].begin());
}

TEST_F(BrowseFtpTest, NewFolderRenameAndDeleteOfSeveralEntries) {
  browser->ConnectBtnClick();
  // Builds the answer to one modal dialog: it types the name, presses the dialog's button as a
  // user would and hands back the dialog's result. The pointer is captured as it is, which is fine
  // for string literals.
  auto newFolder = [](const char* name) {
    return [name](QDialog& dialog) {
      dialog.findChild<QLineEdit*>("DirEd")->setText(name);
      static_cast<TNewFTPDirForm&>(dialog).Button1Click();
      return dialog.result();
    };
  };
  // The answers are used up in order, one for each dialog opened: the first click gets the empty
  // name, the second gets "sub".
  testenv::Desktop().modalAnswers = {newFolder(""), newFolder("sub")};
  browser->NewDirBtnClick();  // an empty name: the message, no folder
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text, "Невозможно создать папку без имени"_w);
  browser->NewDirBtnClick();
  EXPECT_TRUE(ServerHas("sub"));
  // A missing row makes operator[] add an empty string, so the comparison fails and nothing is
  // thrown.
  EXPECT_EQ(Entries()["sub"], "folder");

  // Setting the text of column 0 raises the same item-changed signal as a finished edit, and that
  // signal is what leads to the rename on the server.
  Item("index.html")->setText(0, "start.html");  // the in-place edit
  EXPECT_TRUE(ServerHas("start.html"));
  EXPECT_FALSE(ServerHas("index.html"));

  // Files and an empty folder are mixed on purpose: FTP removes them with different commands, and
  // one question has to cover all three.
  Select({"my file.html", "sub", "start.html"});
  browser->Delete2Click();  // asked first, answered Yes
  EXPECT_EQ(ServerFiles(), (std::set<std::string>{"docs/a.txt", "htdocs/img/icons/i.png"}));
  EXPECT_FALSE(ServerHas("sub"));
  EXPECT_EQ(Entries(),
            (std::map<std::string, std::string>{{"docs", "folder"}, {"htdocs", "folder"}}));
  // The first message is the earlier complaint about the empty name; the delete adds just its
  // question.
  ASSERT_EQ(testenv::Desktop().shown.size(), 2u);
  EXPECT_EQ(testenv::Desktop().shown[1].text, "Удалить с сервера FTP выбранные записи (3)?"_w);
}

TEST_F(BrowseFtpTest, ARefusedDeleteStopsAndTheListShowsWhatIsLeft) {
  browser->ConnectBtnClick();
  // The folder that fails comes first, so index.html surviving shows that the delete stopped at
  // the refusal and did not go on to the next entry.
  Select({"docs", "index.html"});  // docs is not empty: RMD is refused
  browser->Delete2Click();
  ASSERT_EQ(testenv::Desktop().shown.size(), 2u);  // the question, then the refusal
  EXPECT_EQ(testenv::Desktop().shown[1].icon, desktop::Icon::Error);
  EXPECT_TRUE(ServerHas("index.html"));
  EXPECT_EQ(Entries().size(), 4u);
  // A refusal is an ordinary reply from the server, so it must not be treated as a lost
  // connection.
  EXPECT_TRUE(browser->Connected());
}

// Renaming onto a name the server lists asks first, and so does Delete; "No" leaves the server
// as it was. After each act the list is read again, so that it shows what the server holds and
// no stale row names a file that is gone or renamed.
TEST_F(BrowseFtpTest, WorkingDayRenameOntoAListedNameAndDeleteAskFirst) {
  browser->ConnectBtnClick();
  auto& desktop = testenv::Desktop();
  // Written behind the browser's back: the name can turn up in the list only if the listing is
  // fetched again, even after a "No".
  Put("other.html", "put by someone else");  // not in the list yet

  desktop.answers = {desktop::mrNo};
  Item("my file.html")->setText(0, "index.html");
  // Runs the events the edit left queued, so that the list is examined after it has been read
  // again.
  testenv::DeliverPosted();
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_EQ(desktop.shown[0].text, "На сервере FTP уже есть \"index.html\". Заменить?"_w);
  EXPECT_EQ(desktop.shown[0].icon, desktop::Icon::Question);
  EXPECT_EQ(testenv::Slurp(files::FromNative(server->Home() + "/index.html")),
            "<html>index</html>\r\n");
  EXPECT_EQ(Entries()["my file.html"], "file");
  EXPECT_EQ(Entries()["other.html"], "file");  // read again from the server

  desktop.answers = {desktop::mrYes};
  Item("my file.html")->setText(0, "index.html");
  testenv::DeliverPosted();
  ASSERT_EQ(desktop.shown.size(), 2u);
  // The old content of "my file.html" now stands under index.html, so the file was really moved
  // over the other one. The list then has four rows again: one name gone, and other.html added.
  EXPECT_EQ(testenv::Slurp(files::FromNative(server->Home() + "/index.html")), "blanks\r\n");
  EXPECT_EQ(Entries(), (std::map<std::string, std::string>{{"docs", "folder"},
                                                           {"htdocs", "folder"},
                                                           {"index.html", "file"},
                                                           {"other.html", "file"}}));

  Item("other.html")->setText(0, "free.html");  // no such name: no question
  testenv::DeliverPosted();
  EXPECT_EQ(desktop.shown.size(), 2u);
  EXPECT_TRUE(ServerHas("free.html"));
  EXPECT_EQ(Item("other.html"), nullptr);

  desktop.answers = {desktop::mrNo};
  Select({"index.html"});
  browser->Delete2Click();
  ASSERT_EQ(desktop.shown.size(), 3u);
  EXPECT_EQ(desktop.shown[2].text, "Удалить с сервера FTP файл \"index.html\"?"_w);
  EXPECT_TRUE(ServerHas("index.html"));
  desktop.answers = {desktop::mrYes};
  // The count goes from 3 to 5 here: the question answered "Yes", then the server's refusal.
  Select({"docs"});
  browser->Delete2Click();  // refused: the folder is not empty
  ASSERT_EQ(desktop.shown.size(), 5u);
  EXPECT_EQ(desktop.shown[3].text, "Удалить с сервера FTP папку \"docs\"?"_w);
  EXPECT_TRUE(ServerHas("docs/a.txt"));
}

// A row whose listed name could reach past the folder (a separator, a line break) is shown as
// damaged and never named in a command: inside /sub, Delete, View Source, a double click and OK
// on such rows leave the server's files, the folder and the result as they were.
TEST_F(BrowseFtpTest, ServerKeptWhatDamagedNamesPointAt) {
  // Each line is given to the server as a ready listing line. They cover a step up with either
  // separator, a climb hidden in the middle of a name, a bare carriage return, and a folder as
  // well as files.
  const std::vector<std::string> lines = {
      "-rw-r--r-- 1 u g 7 Jan 5 12:30 ../escape.html",
      "-rw-r--r-- 1 u g 7 Jan 5 12:30 ..\\escape.html",
      "-rw-r--r-- 1 u g 7 Jan 5 12:30 keep.html/../../escape.html",
      "-rw-r--r-- 1 u g 7 Jan 5 12:30 keep\r.html",
      "drwxr-xr-x 2 u g 512 Jan 5 12:30 ../docs",
  };
  std::vector<std::string> options;
  for (const std::string& line : lines) options.insert(options.end(), {"--list-line", line});
  server = std::make_unique<testenv::FtpTestServer>(options);
  ASSERT_TRUE(server->Started());
  // These are the targets the names would reach from /sub: "../escape.html" is this file and
  // "../docs" is this folder. If a raw name got into a command, something here would change.
  Put("escape.html", "escape");
  Put("docs/a.txt", "a");
  Put("sub/keep.html", "keep");
  const std::set<std::string> before = ServerFiles();
  // The browser from SetUp still has the port of the replaced server.
  browser->FInfo = Info(server->Port());
  browser->FInfo.FTPDir = "sub";
  browser->ConnectBtnClick();
  ASSERT_EQ(browser->CurrentPath(), "/sub");

  std::vector<QTreeWidgetItem*> rows;  // every row but keep.html's
  for (int i = 0; i < List()->topLevelItemCount(); ++i)
    if (List()->topLevelItem(i)->text(0) != "keep.html") rows.push_back(List()->topLevelItem(i));
  // No damaged line may be dropped without a trace: each of them must have its row, beside the one
  // for keep.html.
  ASSERT_EQ(rows.size(), lines.size());
  EXPECT_EQ(Entries()["keep.html"], "file");
  for (QTreeWidgetItem* row : rows) {
    SCOPED_TRACE(row->text(0).toStdString());
    EXPECT_TRUE(row->text(0).endsWith(QString::fromUtf8(" (повреждённое имя)")));
    EXPECT_FALSE(row->flags() & (Qt::ItemIsSelectable | Qt::ItemIsEditable));
    EXPECT_FALSE(row->text(0).contains('\r'));
    List()->clearSelection();
    // A row that cannot be selected can still be made current, so this also catches a handler that
    // goes by the current row and ignores the selection.
    List()->setCurrentItem(row, 0, QItemSelectionModel::Select);
    browser->Delete2Click();
    browser->ViewSrcClick();
    browser->ListVDblClick();
    EXPECT_EQ(browser->CurrentPath(), "/sub");
    browser->OkBtnClick();
    // The trailing slash marks the folder being shown, with no entry chosen. The path also keeps
    // the form of FTPDir, which was given here without a leading slash.
    EXPECT_EQ(browser->ResultPath(), "sub/");
  }
  EXPECT_EQ(ServerFiles(), before);
  EXPECT_TRUE(shell.sources.empty());
  // Not even the delete question may appear, since there is no usable entry to ask about.
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

// Names with control characters, NUL or a right-to-left override show escaped, in the list and
// in the questions; the commands still name the entry as the server does.
TEST_F(BrowseFtpTest, BoundedSaidHiddenCharactersInNamesShowEscaped) {
  // The server is replaced so that its home holds nothing but the odd names and the whole list can
  // be compared. The NUL is written as <NUL> in the option and is expected back in the list as
  // \x00.
  server = std::make_unique<testenv::FtpTestServer>(
      std::vector<std::string>{"--list-line", "-rw-r--r-- 1 u g 7 Jan 5 12:30 nul<NUL>.html"});
  ASSERT_TRUE(server->Started());
  Put("bell\a.html", "bell");
  Put("esc\x1b[8mhidden.html", "esc");
  Put("\u202Elmth.exe", "rlo");
  browser->FInfo = Info(server->Port());
  browser->ConnectBtnClick();
  // Escaping alone does not make an entry damaged. Only the name with the NUL gets the suffix and
  // loses selection; the other three remain ordinary files, and one of them is deleted below.
  const std::map<std::string, std::string> expected = {
      {"bell\\x07.html", "file"},
      {"esc\\x1B[8mhidden.html", "file"},
      {"\\u202Elmth.exe", "file"},
      {"nul\\x00.html (повреждённое имя)", "file"},
  };
  EXPECT_EQ(Entries(), expected);
  EXPECT_FALSE(Item("nul\\x00.html (повреждённое имя)")->flags() & Qt::ItemIsSelectable);

  // The row is found by its escaped text, while the check on the server uses the real name. Both
  // hold only if the form keeps the server's name apart from the text it shows.
  Select({"\\u202Elmth.exe"});
  testenv::Desktop().answers.push_back(desktop::mrYes);
  browser->Delete2Click();
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_NE(testenv::Desktop().shown[0].text.find("\"\\u202Elmth.exe\""), std::string::npos)
      << testenv::Desktop().shown[0].text;
  EXPECT_FALSE(ServerHas("\u202Elmth.exe"));
  EXPECT_TRUE(ServerHas("bell\a.html"));
}

TEST_F(BrowseFtpTest, ARefusedRenameKeepsTheNameShown) {
  browser->ConnectBtnClick();
  Item("index.html")->setText(0, "none/x.html");  // no such folder
  // The row already reads "none/x.html" when the form learns of the edit, so the old name has to
  // be put back into it.
  EXPECT_NE(Item("index.html"), nullptr);
  EXPECT_TRUE(ServerHas("index.html"));
  EXPECT_EQ(testenv::Desktop().shown.size(), 1u);
}

// Only an entry's name takes an edit: F2 with the caret on any cell of a row opens the name's
// edit box, and no edit opens on the size, date, time or attributes the server gave.
TEST_F(BrowseFtpTest, OnlyTheNameOfAnEntryIsEdited) {
  browser->ConnectBtnClick();
  QTreeWidget* list = List();
  QTreeWidgetItem* item = Item("index.html");
  ASSERT_NE(item, nullptr);
  // The name's cell, column 0 of the row. The loop starts at column 1 and compares each other cell
  // with this one.
  const QModelIndex name = list->model()->index(list->indexOfTopLevelItem(item), 0);
  for (int column = 1; column < list->columnCount(); ++column) {
    SCOPED_TRACE(column);
    const QModelIndex cell = name.siblingAtColumn(column);
    // Asks for an editor on the cell directly, without a key press; indexWidget would return the
    // editor if one had opened.
    list->edit(cell);
    EXPECT_EQ(list->indexWidget(cell), nullptr);
    // Puts the caret on the cell, so that F2 starts from there and has to be led over to the name.
    list->setCurrentIndex(cell);
    QTest::keyClick(list, Qt::Key_F2);
    auto* edit = qobject_cast<QLineEdit*>(list->indexWidget(name));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(list->indexWidget(cell), nullptr);
    QTest::keyClick(edit, Qt::Key_Escape);
    // Escape closes the edit box, but Qt deletes it later through a posted event. Without running
    // that event here, the old box could still be found in the next round and pass for a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(list->indexWidget(name), nullptr);
  }
  EXPECT_EQ(Entries()["index.html"], "file");
  EXPECT_TRUE(ServerHas("index.html"));
}

// A name typed in the rename is a name in the folder shown: a separator, "." or ".." is refused
// with the local dialogs' message, and the live page stays where it is, on pyftpdlib and on
// vsftpd alike. The new remote folder dialog takes a name the same way.
TEST_F(BrowseFtpTest, GuardedATypedNameNeverMovesAnEntryOutOfItsFolder) {
  testenv::VsftpdTestServer vsftpd;
  ASSERT_TRUE(vsftpd.Started()) << vsftpd.Log();
  struct Server {
    std::string home;
    TFTPInfo info;
  };
  TFTPInfo vsftpdInfo = Info(vsftpd.Port());
  vsftpdInfo.FTPuser = testenv::VsftpdTestServer::kUser;
  vsftpdInfo.FTPpass = testenv::VsftpdTestServer::kPassword;
  // The fixture's own server and vsftpd go through the same checks, each with its home folder, so
  // that the disk can be compared as well.
  const Server servers[] = {{server->Home(), Info(server->Port())}, {vsftpd.Home(), vsftpdInfo}};
  // Several of these would be valid moves if sent as typed: from /site, "../index.html" is a place
  // in the root and "img/index.html" lies in a folder that exists. A refusal by the server can
  // therefore not be relied on to stop them.
  const char* typed[] = {"../index.html", "..\\index.html", "img/index.html", "..", "."};
  for (const Server& s : servers) {
    SCOPED_TRACE(s.home);
    for (const char* path : {"site/index.html", "site/img/a.png"}) {
      const std::string file = files::FromNative(s.home + "/" + path);
      ASSERT_TRUE(ForceDirectories(ExtractFilePath(file)));
      // The content of each file is its own path, so a file that was moved or overwritten shows up
      // when the trees are compared. Put is no help here, as it writes only to the fixture's
      // server.
      ASSERT_TRUE(WriteFileBytes(file, path));
    }
    const auto before = testenv::FileTree(s.home);
    browser = std::make_unique<TBrowseFTPFrm>();
    browser->FInfo = s.info;
    browser->FInfo.FTPDir = "site";
    browser->ConnectBtnClick();
    ASSERT_TRUE(browser->Connected());
    auto& desktop = testenv::Desktop();
    desktop.Clear();
    for (const char* name : typed) {
      SCOPED_TRACE(name);
      // The message depends on the kind of entry renamed, so each name is tried on a file and on a
      // folder.
      for (const auto& [entry, message] : {std::pair{"index.html", "Имя файла неверно"},
                                           std::pair{"img", "Имя директории неверно"}}) {
        desktop.Clear();
        // Also shows that the refusal before this one left the row under its old name.
        ASSERT_NE(Item(entry), nullptr);
        Item(entry)->setText(0, name);
        testenv::DeliverPosted();
        ASSERT_EQ(desktop.shown.size(), 1u);
        EXPECT_EQ(desktop.shown[0].text, std::string(message));
        EXPECT_NE(Item(entry), nullptr);
      }
    }
    desktop.Clear();
    testenv::Desktop().modalAnswers = {[](QDialog& dialog) {
      // If this were obeyed, the folder would appear beside "site" in the server's home, which is
      // the place checked below.
      dialog.findChild<QLineEdit*>("DirEd")->setText("../made");
      static_cast<TNewFTPDirForm&>(dialog).Button1Click();
      return dialog.result();
    }};
    browser->NewDirBtnClick();
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].text, "Имя директории неверно"_w);
    EXPECT_EQ(testenv::FileTree(s.home), before);
    // Checked by itself because an empty folder need not show up in a tree of files.
    EXPECT_FALSE(DirectoryExists(files::FromNative(s.home + "/made")));
    // vsftpd is local to this test and is destroyed before the fixture's members, so the browser
    // has to let go of its connection here.
    browser.reset();
  }
}

TEST_F(BrowseFtpTest, ViewSourceShowsTheRemoteFile) {
  browser->ConnectBtnClick();
  Select({"my file.html"});
  browser->ViewSrcClick();
  ASSERT_EQ(shell.sources.size(), 1u);
  EXPECT_EQ(shell.sources[0], "blanks\r\n");
  // The source comes by way of a download, and the temporary folder must not be left with a copy
  // under this name.
  EXPECT_FALSE(FileExists(files::TempDir() + "~my file.html"));
}

// An undeclared UTF-8 file longer than the bound whose head ends inside a letter shows its head
// up to that letter, and in UTF-8.
TEST_F(BrowseFtpTest, EdgeCodePageViewSourceCutInsideALetterShowsUtf8) {
  // The text grows to at least 5 * 2^18 = 1310720 bytes, well past the bound of 2^20 = 1048576.
  std::string text;
  while (text.size() < (5u << 18)) text += "Жук ✓ ";  // 11 bytes: the bound cuts inside "Ж"
  Put("long.html", text);
  browser->ConnectBtnClick();
  Select({"long.html"});
  browser->ViewSrcClick();
  ASSERT_EQ(shell.sources.size(), 1u);
  // 95325 whole repeats take 1048575 bytes, so the last byte within the bound is the first half of
  // a two-byte "Ж". That byte is dropped, which leaves 2^20 - 1.
  EXPECT_EQ(shell.sources[0], text.substr(0, (1u << 20) - 1));
  // Half a letter at the end would make the bytes invalid UTF-8 and could have them read in
  // another code page. Decoding must give back the same bytes.
  EXPECT_EQ(TextOfFileBytes(shell.sources[0]), shell.sources[0]);
}

TEST_F(BrowseFtpTest, WorkingDayViewSourceNamesTheServerFile) {
  browser->ConnectBtnClick();
  Select({"my file.html"});
  browser->ViewSrcClick();
  EXPECT_EQ(shell.sourceTitles, std::vector<std::string>{"my file.html"});
}

// A download into a full temporary folder names the remote file, the folder the user knows and
// the cause, not the private file the download went to.
TEST_F(BrowseFtpTest, UserSaidViewSourceOnAFullDiskSaysWhatAndWhy) {
  testenv::SmallDisk disk("ftptemp", 256);
  // Without the small disk there is no way to run out of space here, so the test is skipped with
  // the reason and does not fail.
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  disk.Fill();
  browser->ConnectBtnClick();
  Select({"my file.html"});
  testenv::ScopedEnv env;
  // Changed only after the connection and the listing are done, so that the download is the step
  // that meets the full disk.
  env.Set("TMPDIR", files::ToNative(disk.Dir()).c_str());
  // Leaves only the messages of the download to be counted.
  testenv::Desktop().Clear();
  browser->ViewSrcClick();
  EXPECT_TRUE(shell.sources.empty());
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text,
            "Невозможно сохранить загрузку my file.html во временную папку "_w +
                files::ShownPathText(ExcludeTrailingBackslash(disk.Dir())) +
                ": на диске нет места"_w);
}

TEST_F(BrowseFtpTest, OkGivesTheChosenFolderBelowTheStart) {
  browser->FInfo.FTPDir = "/htdocs";
  browser->ConnectBtnClick();
  EXPECT_EQ(browser->CurrentPath(), "/htdocs");
  Enter("img");
  Select({"icons"});
  browser->OkBtnClick();
  EXPECT_EQ(browser->result(), QDialog::Accepted);
  // A chosen folder is added to the current path and gets no trailing slash. With nothing
  // selected, the result below is the current folder with a slash at its end.
  EXPECT_EQ(browser->ResultPath(), "/htdocs/img/icons");
  List()->clearSelection();
  browser->OkBtnClick();
  EXPECT_EQ(browser->ResultPath(), "/htdocs/img/");
  // From /htdocs/img the first step leads to /htdocs and the second to the root, so the user can
  // leave the starting folder upwards.
  browser->UpDirBtnClick();
  browser->UpDirBtnClick();
  Select({"docs"});
  browser->OkBtnClick();
  // In the root the path is already "/", and joining must not double the slash.
  EXPECT_EQ(browser->ResultPath(), "/docs");
}

TEST_F(BrowseFtpTest, ADroppedConnectionIsReportedAndConnectWorksAgain) {
  browser->ConnectBtnClick();
  ASSERT_EQ(Entries().size(), 4u);
  server.reset();  // the server goes away
  // The browser learns of the loss when it next talks to the server, which is the attempt to enter
  // the folder.
  Enter("docs");
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].icon, desktop::Icon::Error);
  EXPECT_FALSE(browser->Connected());
  EXPECT_TRUE(Button("ConnectBtn")->isEnabled());
  EXPECT_EQ(Entries().size(), 4u);  // the list keeps what it showed
  browser->UpDirBtnClick();         // nothing while disconnected
  EXPECT_EQ(testenv::Desktop().shown.size(), 1u);
}

TEST_F(BrowseFtpTest, AFailedConnectShowsTheErrorAndCancelDisconnects) {
  browser->FInfo.FTPpass = "wrong";
  browser->ConnectBtnClick();
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_FALSE(browser->Connected());
  EXPECT_TRUE(Button("ConnectBtn")->isEnabled());
  // The dots stand in for a path as long as there is no connection.
  EXPECT_EQ(PathText(), "...");
  browser->FInfo.FTPpass = "pass";
  // The same form object has to be able to connect after a failure, with the corrected password
  // read from FInfo again.
  browser->ConnectBtnClick();
  EXPECT_TRUE(browser->Connected());
  browser->CloseBtnClick();
  EXPECT_FALSE(browser->Connected());
  EXPECT_EQ(browser->result(), QDialog::Rejected);
}

TEST_F(BrowseFtpTest, CancelWhileConnectingEndsTheWaitQuietly) {
  testenv::FtpTestServer slow({"--slow", "1"});
  ASSERT_TRUE(slow.Started());
  browser->FInfo = Info(slow.Port());
  // The timer can fire only if ConnectBtnClick keeps the event loop running while it waits, so the
  // cancel arrives in the middle of that call. With the browser as its context, the timer is
  // dropped if the browser is destroyed first.
  QTimer::singleShot(300, browser.get(), [this] { browser->CloseBtnClick(); });
  QElapsedTimer took;
  took.start();
  browser->ConnectBtnClick();
  // Half of the 3000 ms connect timeout: a return within this limit is due to the cancel at 300 ms
  // and not to the timeout.
  EXPECT_LT(took.elapsed(), 1500);
  EXPECT_FALSE(browser->Connected());
  EXPECT_EQ(browser->result(), QDialog::Rejected);
  // A wait the user ended is not an error, so no message is expected.
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

// A host name whose first address never answers is reached through the next one, passive and
// active; a name the resolver does not know is named in Russian beside the resolver's words.
TEST_F(BrowseFtpTest, LastDataASilentFirstAddressIsPassedOver) {
  testenv::SilentFirstAddress twofold(server->Port());
  ASSERT_TRUE(twofold.Ready());
  // Passive and active mode open the data connection from opposite sides, so each has to cope with
  // the host's addresses.
  for (const bool passive : {true, false}) {
    SCOPED_TRACE(passive ? "passive" : "active");
    sysUser.FTPpassive = passive;
    browser = std::make_unique<TBrowseFTPFrm>();
    browser->ConnectTimeoutMs = 3000;
    browser->FInfo = Info(server->Port());
    browser->FInfo.FTPServer = testenv::SilentFirstAddress::kName;
    browser->ConnectBtnClick();
    EXPECT_TRUE(browser->Connected());
    // A listing travels over the data connection, so a row proves more than a successful login.
    EXPECT_EQ(Entries()["index.html"], "file");
    EXPECT_TRUE(testenv::Desktop().shown.empty());
  }
  browser = std::make_unique<TBrowseFTPFrm>();
  browser->FInfo = Info(server->Port());
  // Names under .test are reserved and do not exist in the public DNS, so the lookup is bound to
  // fail.
  browser->FInfo.FTPServer = "unknown.test";
  browser->ConnectBtnClick();
  EXPECT_FALSE(browser->Connected());
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text,
            "Не удалось соединиться с unknown.test: адрес узла не найден (Name or service not "
            "known)."_w);
}

TEST_F(BrowseFtpTest, NoServerConnectsNothing) {
  browser->FInfo.FTPServer.clear();
  browser->ConnectBtnClick();
  EXPECT_FALSE(browser->Connected());
  EXPECT_EQ(PathText(), "...");
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

TEST_F(BrowseFtpTest, BrowsingUsesTheProxyAndTheUsersTransferMode) {
  // A second test server plays the proxy and records the commands it is sent. The test judges
  // those commands and does not ask whether the browser ended up connected.
  testenv::FtpTestServer proxy({"--record"});
  ASSERT_TRUE(proxy.Started());
  sysUser.FTPpassive = false;
  TFTPInfo& info = browser->FInfo;
  // This name need not resolve: the connection goes to the proxy's address, and the site is named
  // only inside the USER command.
  info.FTPServer = "ftp.site.test";
  info.FTPport = 21;
  info.FTPuseproxy = true;
  info.SocksType = 1;  // user@site
  info.ProxyServer = "127.0.0.1";
  info.SocksPort = proxy.Port();
  browser->IdleTimeoutMs = 1000;
  browser->ConnectBtnClick();
  const std::vector<std::string> lines = proxy.RecordedLines();
  // Must hold before the first lines are read by index.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "USER user@ftp.site.test");
  EXPECT_EQ(lines[1], "PASS pass");
  // Either PORT or its extended form EPRT means that the client offers an address for the server
  // to connect to, which is active mode. A match at position 0 makes it a command and not part of
  // some other text.
  bool active = false;
  for (const std::string& line : lines)
    active = active || line.rfind("PORT ", 0) == 0 || line.rfind("EPRT ", 0) == 0;
  EXPECT_TRUE(active);
}

}  // namespace
