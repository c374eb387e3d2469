// "Open from Web" against a loopback HTTP server: the saved bytes, errors, Cancel, the history.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWhatsThis>

#include "controls/bookmarks/bookmarkloader.h"
#include "platform/files/files.h"
#include "platform/network/httpget.h"
#include "platform/shown/filesize.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "shellapi/shellservices.h"
#include "site/launchers.h"
#include "site/openweb/openwebform.h"
#include "site/openweb/urlfetch.h"
#include "site/options/ftpsetuphook.h"
#include "tests/site/fake_shell.h"
#include "tests/site/site_fixture.h"
#include "tests/support/bookmark_fixture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/small_disk.h"

namespace {

// A Python server on a free loopback port, which names its port on its output after "port ".
class PythonServer {
 public:
  // Blocks until the script has printed its port or 10 seconds have passed. The port stays 0 when
  // Python fails to start or prints nothing usable, so a test asserts that port is above 0 before
  // it uses Url. The "-u" switch keeps Python from holding the line back in its buffer.
  explicit PythonServer(const QStringList& arguments) {
    process.start("/usr/bin/python3", QStringList{"-u"} + arguments);
    QElapsedTimer waited;
    waited.start();
    QByteArray out;
    while (port == 0 && waited.elapsed() < 10000) {
      process.waitForReadyRead(200);
      out += process.readAllStandardOutput();
      // The number is read once its line is complete, so a port cut between two reads is not
      // taken: "port 43" waits for the rest. "port 43210 (http" is split at the space and "port
      // 43210\n" is trimmed, and both give 43210.
      const int at = out.toLower().indexOf("port ");
      if (at >= 0 && out.indexOf('\n', at) > 0)
        port = out.mid(at + 5).split(' ').front().trimmed().toInt();
    }
  }
  // The scripts serve until stopped, so the process is killed, then waited for, because a QProcess
  // should not be destroyed while its program still runs.
  ~PythonServer() {
    process.kill();
    process.waitForFinished(3000);
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + "/" + path;
  }

  // A QProcess cannot be copied, so neither can this class. The two functions below return it as a
  // temporary built directly in the caller's variable.
  QProcess process;
  int port = 0;
};

// python3 -m http.server serving a folder.
PythonServer HttpServer(const std::string& nativeFolder) {
  // Port "0" lets the system choose a free port, which http.server then prints in its opening
  // line, where the constructor finds it.
  return PythonServer({"-m", "http.server", "0", "--bind", "127.0.0.1", "--directory",
                       QString::fromStdString(nativeFolder)});
}

// Answers one request with a body that never ends: pieces of `piece` bytes, each after pauseMs,
// under a length announced in the headers (none when 0).
PythonServer EndlessServer(long long announced, int piece, int pauseMs) {
  // The three numbers reach the script as sys.argv[1] to [3], with the pause turned from
  // milliseconds into seconds. It accepts a single connection, so each test needs its own server.
  // When the client hangs up, sendall raises OSError and the script ends.
  return PythonServer(
      {"-c",
       "import socket, sys, time\n"
       "announced, piece, pause = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]) / 1000\n"
       "s = socket.socket()\n"
       "s.bind(('127.0.0.1', 0))\n"
       "s.listen(1)\n"
       "print('port', s.getsockname()[1], flush=True)\n"
       "c, _ = s.accept()\n"
       "c.recv(65536)\n"
       "length = b'Content-Length: %d\\r\\n' % announced if announced else b''\n"
       "c.sendall(b'HTTP/1.1 200 OK\\r\\nConnection: close\\r\\n' + length + b'\\r\\n')\n"
       "try:\n"
       "    while True:\n"
       "        c.sendall(b'x' * piece)\n"
       "        time.sleep(pause)\n"
       "except OSError:\n"
       "    pass\n",
       QString::number(announced), QString::number(piece), QString::number(pauseMs)});
}

class OpenWebTest : public SiteTest {
 protected:
  // The base fixture is set up first, then the folders, then the user whose PrefFolder will hold
  // the address history. Program() receives a plain pointer while the fixture keeps ownership, so
  // user has to outlive every dialog a test opens.
  void SetUp() override {
    SiteTest::SetUp();
    SetNetworkModuleFolder(BP_BIN_DIR);
    served = testenv::FreshDir("served");
    ASSERT_TRUE(WriteFileBytes(served + "page.html", PictureBytes(300000)));
    ASSERT_TRUE(ForceDirectories(served + "docs"));
    ASSERT_TRUE(WriteFileBytes(served + "docs\\index.html", "<html>docs</html>"));
    saveTo = testenv::FreshDir("saved");
    user = std::make_unique<TCurrentUser>(testenv::FreshDir("profiles") + "users.ini", "tester");
    user->PrefFolder = testenv::FreshDir("prefs");
    Program().CurrentUser = user.get();
  }

  // Runs the fetch of url; the save dialog answers name (none: cancelled).
  std::string Fetch(const std::string& url, const std::string& name) {
    if (!name.empty()) testenv::Desktop().fileAnswers = {{saveTo + name}};
    TOpenWebFrm dialog;
    dialog.SetURL(url);
    // The handler is called directly, without showing the dialog. It returns when the download and
    // the save questions are over, so FileName can be read straight after; it is empty when
    // nothing was saved.
    dialog.OkBtnClick();
    return dialog.FileName();
  }

  std::string served, saveTo;
  std::unique_ptr<TCurrentUser> user;
};

TEST_F(OpenWebTest, TheSavedFileEqualsTheServedBytes) {
  // Binding the returned temporary to a const reference extends its life to the end of the test,
  // so the server keeps running until then.
  const PythonServer& http = HttpServer(files::ToNative(served));
  ASSERT_GT(http.port, 0);
  EXPECT_EQ(Fetch(http.Url("page.html"), "copy.bin"), saveTo + "copy.bin");
  EXPECT_EQ(testenv::Slurp(saveTo + "copy.bin"), PictureBytes(300000));
  const desktop::FileDialog& asked = testenv::Desktop().fileDialogs.at(0);
  // The name offered to the user comes from the last part of the address, not from the "copy.bin"
  // that the scripted answer then picks.
  EXPECT_EQ(asked.FileName, "page.html");
  EXPECT_EQ(asked.InitialDir, "C:\\Download\\");
  EXPECT_TRUE(testenv::Desktop().shown.empty());

  // A folder address is redirected to its index; a name without extension gets ".html".
  EXPECT_EQ(Fetch(http.Url("docs"), "docs"), saveTo + "docs.html");
  EXPECT_EQ(testenv::Slurp(saveTo + "docs.html"), "<html>docs</html>");
}

// Without a usable temporary folder the message is Russian and names the folder and the cause.
TEST_F(OpenWebTest, WorkingDayNoTemporaryFolderNamesItAndTheCause) {
  // TMPDIR will point at an ordinary file, so no folder can be made inside it, whatever rights the
  // test runs with.
  const std::string notAFolder = testenv::FreshDir("tmpfile") + "tmp";
  ASSERT_TRUE(WriteFileBytes(notAFolder, "x"));
  testenv::ScopedEnv env;
  env.Set("TMPDIR", files::ToNative(notAFolder).c_str());
  // No server is started for this address. The one message expected is about the folder, so the
  // failure has to come before any connection error could be shown.
  EXPECT_EQ(Fetch("http://127.0.0.1:9/page.html", "page.html"), "");
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text, "Невозможно создать временную папку в "_w +
                                                  files::ShownPathText(notAFolder) +
                                                  ": папка не найдена"_w);
}

// The save dialog asked about "notes"; "notes.html" is replaced only after a question, and
// "Нет" goes back to the save dialog.
TEST_F(OpenWebTest, KeptHtmlFileOfATypedNameUntilAsked) {
  const PythonServer& http = HttpServer(files::ToNative(served));
  ASSERT_GT(http.port, 0);
  const std::string notes = saveTo + "notes.html";
  ASSERT_TRUE(WriteFileBytes(notes, "my notes"));
  // The first answer becomes notes.html, which exists, so the question is asked and answered with
  // mrNo. The save dialog then takes the second answer, which becomes other.html. One message in
  // shown proves that the free name raised no question.
  testenv::Desktop().fileAnswers = {{saveTo + "notes"}, {saveTo + "other"}};
  testenv::Desktop().answers = {desktop::mrNo};
  TOpenWebFrm dialog;
  dialog.SetURL(http.Url("docs/index.html"));
  dialog.OkBtnClick();
  EXPECT_EQ(dialog.FileName(), saveTo + "other.html");
  EXPECT_EQ(testenv::Slurp(notes), "my notes");
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text,
            "Перезаписать существующий файл "_w + files::ShownPathText(notes) + "?");

  testenv::Desktop().answers = {desktop::mrYes};
  EXPECT_EQ(Fetch(http.Url("docs/index.html"), "notes"), notes);
  EXPECT_EQ(testenv::Slurp(notes), "<html>docs</html>");
}

TEST_F(OpenWebTest, AnHttpErrorSavesNothing) {
  const PythonServer& http = HttpServer(files::ToNative(served));
  ASSERT_GT(http.port, 0);
  EXPECT_EQ(Fetch(http.Url("missing.html"), "missing.html"), "");
  // Fetch had an answer ready, yet no save dialog was opened: the status is checked before the
  // user is asked for a name.
  EXPECT_TRUE(testenv::Desktop().fileDialogs.empty());
  EXPECT_FALSE(FileExists(saveTo + "missing.html"));
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_NE(testenv::Desktop().shown[0].text.find("404"), std::string::npos);
}

// A full temporary folder: the message names the address, the folder the user knows and the
// cause in words, not the private file inside it.
TEST_F(OpenWebTest, UserSaidAFullTemporaryFolderIsNamedWithTheCause) {
  const PythonServer& http = HttpServer(files::ToNative(served));
  ASSERT_GT(http.port, 0);
  // The small disk may be impossible to mount on some machines, in which case the test is skipped
  // rather than failed. It is filled before TMPDIR points to it, so the 300000 bytes of page.html
  // find no room.
  testenv::SmallDisk disk("webtemp", 256);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  disk.Fill();
  testenv::ScopedEnv env;
  env.Set("TMPDIR", files::ToNative(disk.Dir()).c_str());
  EXPECT_EQ(Fetch(http.Url("page.html"), "copy.bin"), "");
  EXPECT_FALSE(FileExists(saveTo + "copy.bin"));
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  const std::string& text = testenv::Desktop().shown[0].text;
  EXPECT_NE(text.find(files::ShownPathText(ExcludeTrailingBackslash(disk.Dir()))),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("на диске нет места"_w), std::string::npos) << text;
  EXPECT_EQ(text.find("download.tmp"), std::string::npos) << text;
  EXPECT_EQ(text.find("Unknown"), std::string::npos) << text;
}

TEST_F(OpenWebTest, CancelDuringADownloadStopsItAndLeavesNothing) {
  // The announced 100000000 bytes stay below the 268435456 allowed, so the length is not refused.
  // One piece of 65536 bytes arrives, then the server sleeps for 60 seconds, so Cancel has to
  // interrupt a transfer that is waiting for data.
  const PythonServer& server = EndlessServer(100000000, 65536, 60000);
  ASSERT_GT(server.port, 0);
  const QStringList tempBefore = QDir(QDir::tempPath()).entryList(QDir::AllEntries);
  TOpenWebFrm dialog;
  dialog.SetURL(server.Url("big.bin"));
  QTimer cancel;
  // Polls every 5 ms and cancels once the bar has moved, so that the download is known to be under
  // way. The timers can fire because OkBtnClick lets events run while it waits.
  QObject::connect(&cancel, &QTimer::timeout, [&] {
    if (dialog.findChild<QProgressBar*>("ProgressBar")->value() > 0) dialog.CloseBtnClick();
  });
  cancel.start(5);
  // If the bar does not move, this closes the dialog after 10 seconds. The test then fails on the
  // 9000 ms limit below instead of hanging.
  QTimer::singleShot(10000, &dialog, [&] { dialog.CloseBtnClick(); });  // a bound on the wait
  QElapsedTimer took;
  took.start();
  dialog.OkBtnClick();
  EXPECT_LT(took.elapsed(), 9000);
  EXPECT_EQ(dialog.FileName(), "");
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(testenv::Desktop().fileDialogs.empty());
  EXPECT_TRUE(testenv::Desktop().shown.empty());
  EXPECT_EQ(QDir(QDir::tempPath()).entryList(QDir::AllEntries), tempBefore);
}

TEST_F(OpenWebTest, ShortcutFileAndClipboardFillTheBox) {
  const std::string shortcut = saveTo + "link.URL";
  ASSERT_TRUE(WriteFileBytes(shortcut, "[InternetShortcut]\r\nURL=http://example.test/a.html\r\n"));
  TOpenWebFrm dialog;
  testenv::Desktop().fileAnswers = {{shortcut}};
  dialog.PathBtnClick();
  EXPECT_EQ(dialog.URL(), "http://example.test/a.html");
  EXPECT_EQ(testenv::Desktop().fileDialogs.at(0).Filter, "Ярлыки Интернета|*.url|"_w);
  // This file was not created and is no shortcut; choosing it must leave the address already in
  // the box.
  testenv::Desktop().fileAnswers = {{saveTo + "other.txt"}};
  dialog.PathBtnClick();
  EXPECT_EQ(dialog.URL(), "http://example.test/a.html");
  QApplication::clipboard()->setText("http://example.test/b.html");
  dialog.Paste1Click();
  EXPECT_EQ(dialog.URL(), "http://example.test/b.html");
}

TEST_F(OpenWebTest, ImportPutsABookmarkIntoTheBox) {
  testenv::PlantBookmark("http://planted.example/a.html");
  TOpenWebFrm dialog;
  QAction* import = dialog.findChild<QAction*>("Bookmarks1");
  ASSERT_NE(import, nullptr);
  EXPECT_FALSE(import->isEnabled());
  dialog.show();
  // The menu is filled by a background thread started when the dialog is shown. Waiting for it
  // ensures that the planted bookmark has been read before it is removed.
  TMyThread::WaitForAll();
  testenv::RemovePlantedBookmarks();
  EXPECT_TRUE(import->isEnabled());
  QAction* link = testenv::FindBookmark(import->menu(), "http://planted.example/a.html");
  ASSERT_NE(link, nullptr);
  link->trigger();
  EXPECT_EQ(dialog.URL(), "http://planted.example/a.html");
  dialog.CloseBtnClick();
}

TEST_F(OpenWebTest, TheHistoryIsKeptInTheUsersFolder) {
  {
    // Each dialog is closed and destroyed before the next is built, so the history can pass
    // between them through lastweb.dat. Closing stores the address, and a later one goes after the
    // earlier ones.
    TOpenWebFrm dialog;
    EXPECT_EQ(dialog.URL(), "http://");
    dialog.SetURL("http://a.test/1.html");
    dialog.CloseBtnClick();
  }
  {
    TOpenWebFrm dialog;  // the default text itself is kept too
    dialog.CloseBtnClick();
  }
  EXPECT_EQ(testenv::Slurp(user->PrefFolder + "lastweb.dat"),
            "http://a.test/1.html\r\nhttp://\r\n");
  TOpenWebFrm dialog;
  auto* box = dialog.findChild<QComboBox*>("URLEd");
  ASSERT_EQ(box->count(), 2);
  EXPECT_EQ(box->itemText(0), "http://a.test/1.html");
}

// Addresses with letters of any script are kept: Windows-1251 letters as such in the stored
// history, the others in its escape form, and both read back as they were typed.
TEST_F(OpenWebTest, UnicodeInsideTheHistoryKeepsEveryLetter) {
  {
    TOpenWebFrm dialog;
    dialog.SetURL("http://пример.test/Школа/café ✓.html");
    dialog.CloseBtnClick();
  }
  // Cyrillic letters take one byte each in Windows-1251, such as EF for "п". The "é" and the check
  // mark have no place there, so they are stored by code point as <00E9> and <2713>.
  EXPECT_EQ(testenv::Slurp(user->PrefFolder + "lastweb.dat"),
            "http://\xEF\xF0\xE8\xEC\xE5\xF0.test/\xD8\xEA\xEE\xEB\xE0/caf<00E9> "
            "<2713>.html\r\n");
  TOpenWebFrm dialog;
  auto* box = dialog.findChild<QComboBox*>("URLEd");
  ASSERT_EQ(box->count(), 1);
  EXPECT_EQ(box->itemText(0), QString::fromUtf8("http://пример.test/Школа/café ✓.html"));
}

TEST_F(OpenWebTest, TheCommandOpensTheSavedFileOutsideTheProject) {
  const PythonServer& http = HttpServer(files::ToNative(served));
  ASSERT_GT(http.port, 0);
  FakeShell shell(window);
  Launchers().clear();
  RegisterSiteLaunchers();
  const std::string url = http.Url("docs/index.html");
  testenv::Desktop().fileAnswers = {{saveTo + "index.html"}};
  // Stands in for the user when the command runs its dialog modally: it fills in the address,
  // presses OK and hands back the dialog's result, on which the command goes on to open the file.
  testenv::Desktop().modalAnswers = {[&](QDialog& dialog) {
    auto& form = static_cast<TOpenWebFrm&>(dialog);
    form.SetURL(url);
    form.OkBtnClick();
    return form.result();
  }};
  Launchers().at("OpenFromWeb")(TLaunchPlace{});
  // The hook and the launcher list outlive this test, so both are emptied to keep later tests from
  // meeting what was registered here.
  FtpSetupDialogHook() = nullptr;
  ASSERT_EQ(window.openFileCalls.size(), 1u);
  EXPECT_EQ(window.openFileCalls[0].fileName, saveTo + "index.html");
  EXPECT_EQ(window.openFileCalls[0].unitIndex, -1);
  EXPECT_EQ(window.openFileCalls[0].rootIndex, -1);
  Launchers().clear();
}

using LastDataOpenWeb = OpenWebTest;

// F1 on a control, or a click on it in What's This mode (Shift+F1 here, the title-bar button
// elsewhere), opens the control's help; the click does nothing else.
TEST_F(LastDataOpenWeb, F1AndWhatsThisOpenTheHelpOfTheControl) {
  TOpenWebFrm dialog;
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
  dialog.show();
  // Without an active window, focusWidget() may be null and the keys sent below would have no
  // target.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  auto* url = dialog.findChild<QComboBox*>("URLEd");
  ASSERT_NE(url, nullptr);
  const struct {
    QWidget* control;
    int context;
  } cases[] = {{url->lineEdit(), 71},
               {dialog.findChild<QPushButton*>("OkBtn"), 72},
               {dialog.findChild<QPushButton*>("CloseBtn"), 73}};
  std::vector<int>& shown = testenv::Desktop().helpShown;
  for (const auto& [control, context] : cases) {
    ASSERT_NE(control, nullptr);
    control->setFocus();
    shown.clear();
    // The key goes to the widget that really holds the focus, since a control may pass it on to
    // another, as the edit line inside a combo box does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(shown, std::vector<int>{context});

    shown.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    QTest::mouseClick(control, Qt::LeftButton);
    EXPECT_EQ(shown, std::vector<int>{context});
    EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
    // Leaves the mode even if the check above failed, so that the next control starts from the
    // normal state.
    QWhatsThis::leaveWhatsThisMode();
  }
  // OkBtn and CloseBtn were both clicked in the loop, so a dialog still open shows that those
  // clicks did not reach the buttons' own actions.
  EXPECT_TRUE(dialog.isVisible());

  // A control without help of its own and of the window: nothing.
  shown.clear();
  QWhatsThis::enterWhatsThisMode();
  QTest::mouseClick(dialog.findChild<QProgressBar*>("ProgressBar"), Qt::LeftButton);
  QWhatsThis::leaveWhatsThisMode();
  EXPECT_TRUE(shown.empty());
  dialog.CloseBtnClick();
}

// A download is bounded in bytes and in time: a longer one, announced or arriving, or one still
// arriving at the deadline, is refused with the bound it reached, and nothing of it is kept.
using BoundedSaidOpenWeb = OpenWebTest;

TEST_F(BoundedSaidOpenWeb, ALengthBeyondTheBoundIsRefusedAtOnceAndNothingIsSaved) {
  // The announced 300 << 20 is 314572800 bytes, over the bound of 256 << 20, or 268435456. At
  // 65536 bytes every 50 ms the body would need over three minutes to reach that bound, so a
  // prompt refusal must rest on the header.
  const PythonServer server = EndlessServer(300ll << 20, 65536, 50);
  ASSERT_GT(server.port, 0);
  testenv::Desktop().Clear();
  EXPECT_EQ(Fetch(server.Url("big.html"), "big.html"), "");
  EXPECT_EQ(testenv::Desktop().fileDialogs.size(), 0u);
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text, "Файл "_w + server.Url("big.html") +
                                                  " не загружен: он длиннее "_w +
                                                  FormatSizeText(true, double(256 << 20)) + ".");
  EXPECT_FALSE(FileExists(saveTo + "big.html"));
}

TEST_F(BoundedSaidOpenWeb, AnEndlessOrEverSlowBodyIsCutAtItsBoundAndLeavesNoFile) {
  struct Case {
    const char* name;
    int piece, pauseMs;
    std::string why;
  };
  // No length is announced, so the limits must work on what arrives. The first case passes 1 << 20
  // bytes after 16 pieces of 65536. The second brings about 10 bytes in 2 seconds and is never
  // silent for long, so a limit on idle time alone would not stop it.
  const Case cases[] = {
      {"endless", 65536, 0, "он длиннее "_w + FormatSizeText(true, double(1 << 20))},
      {"a byte at a time", 1, 200, "сервер не передал его за 2 с"_w},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PythonServer server = EndlessServer(0, c.piece, c.pauseMs);
    ASSERT_GT(server.port, 0);
    TUrlFetch fetch;
    fetch.URL = server.Url("page.html");
    fetch.FileName = testenv::FreshDir("bounded-fetch") + "download.tmp";
    fetch.MaxBytes = 1 << 20;
    fetch.MaxReceiveMs = 2000;
    EXPECT_FALSE(fetch.Execute());
    EXPECT_EQ(fetch.ErrorText(), "Файл "_w + fetch.URL + " не загружен: "_w + c.why + ".");
    EXPECT_FALSE(FileExists(fetch.FileName));
  }
}

}  // namespace
