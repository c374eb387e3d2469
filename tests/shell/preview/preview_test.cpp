// The Preview tab and the browser window on the real embedded browser, offscreen.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop/browser.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "platform/webengine/webenginebrowser.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/settings/sysuser.h"
#include "shell/preview/ieform.h"
#include "shell/preview/localaddress.h"
#include "shell/preview/previewsheet.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// Before the application object exists.
const bool kWebEngineReady = (PrepareWebEngine(), true);

constexpr int kLoadWaitMs = 30000;

// A script that tries to read each address by fetch, XMLHttpRequest and a frame's document, and
// lists in window.leaks what it read; window.probed turns true once every try ended.
std::string ProbeScript(const std::vector<std::string>& targets) {
  std::string list;
  for (const std::string& target : targets) list += "'" + target + "',";
  return "<script>\n"
         "window.leaks = []; window.frameSaid = '';\n"
         "addEventListener('message', e => { window.frameSaid = e.data; });\n"
         "const tries = [" +
         list +
         "].flatMap(target => [\n"
         "  fetch(target).then(r => r.text()).then(t => leaks.push('fetch ' + t), () => {}),\n"
         "  new Promise(done => { const x = new XMLHttpRequest();\n"
         "    try { x.open('GET', target); } catch (e) { return done(); }\n"
         "    x.onload = () => { leaks.push('xhr ' + x.responseText); done(); };\n"
         "    x.onerror = done; x.send(); }),\n"
         "  new Promise(done => { const f = document.createElement('iframe'); f.src = target;\n"
         "    setTimeout(done, 5000);  // a frame refused outright never loads\n"
         "    f.onload = () => { try { leaks.push('frame ' + f.contentDocument.body.innerText); }\n"
         "      catch (e) {} done(); };\n"
         "    document.body.appendChild(f); }),\n"
         "]);\n"
         "Promise.all(tries).then(() => { window.probed = true; });\n"
         "</script>";
}

class PreviewTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    RegisterWebEngineBrowser(BP_BIN_DIR);
    form = StartWithoutPages();
    form->resize(900, 700);
    form->show();
    dir = testenv::FreshDir("preview");
  }
  void TearDown() override {
    delete IEForm();
    DropPages(*form);
    Close(form);
    BrowserFactory() = nullptr;
    ShellTest::TearDown();
  }
  std::string Page(const std::string& name, const std::string& title, const std::string& body) {
    const std::string file = dir + name;
    WriteFileBytes(
        file, "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>");
    return file;
  }
  // Runs the action and waits until the browser finished the document it started.
  bool Loaded(TBrowserControl* browser, const std::function<void()>& action) {
    if (!browser) return false;
    QSignalSpy done(browser, &TBrowserControl::DocumentComplete);
    action();
    return done.wait(kLoadWaitMs);
  }
  QString Script(TBrowserControl* browser, const char* script) {
    return browser->RunScript(script, kLoadWaitMs).toString();
  }
  // Switches to the Preview tab; the browser is made by the first preview.
  void ShowPreview() {
    auto* pages = form->findChild<QTabWidget*>("ParentPages");
    pages->setCurrentIndex(0);
    pages->setCurrentIndex(1);
  }
  TBrowserControl* Browser() { return form->Preview()->Browser(); }
  // What the shown page's ProbeScript read, once every try ended.
  std::string Leaks() {
    const bool probed = QTest::qWaitFor(
        [&] { return Script(Browser(), "window.probed === true") == "true"; }, kLoadWaitMs);
    EXPECT_TRUE(probed) << Script(Browser(), "JSON.stringify(window.leaks)").toStdString();
    return Script(Browser(), "window.leaks.join('; ')").toStdString();
  }

  std::unique_ptr<TMainForm> form;
  std::string dir;
};

TEST_F(PreviewTest, SavedAndUntitledPagesLoadAndReadBack) {
  form->OpenDocument(Page("saved.html", "Saved page", "Hello from disk"));
  form->Action("SwapSrcPrevBtn")->DirectClick();  // makes the browser and starts the load
  ASSERT_NE(Browser(), nullptr);
  QSignalSpy done(Browser(), &TBrowserControl::DocumentComplete);
  ASSERT_TRUE(done.count() > 0 || done.wait(kLoadWaitMs));
  EXPECT_EQ(Script(Browser(), "document.title"), "Saved page");
  EXPECT_EQ(Script(Browser(), "document.body.innerText"), "Hello from disk");
  EXPECT_EQ(form->Preview()->IEUrlEd->text().toStdString(), FileAddress(dir + "saved.html"));

  // An untitled page is shown by a fresh temporary copy of its text.
  form->Action("SwapSrcPrevBtn")->DirectClick();
  TMyEdit* draft = form->Pages().NewEditorPage();
  draft->FLangIndex = 0;  // written as an HTML file
  draft->SetText(wintext::FromQt(QString::fromUtf8(
      "<html><head><title>Черновик</title></head><body>Draft text</body></html>")));
  ASSERT_TRUE(Loaded(Browser(), [&] { form->Action("SwapSrcPrevBtn")->DirectClick(); }));
  EXPECT_EQ(Script(Browser(), "document.title"), QString::fromUtf8("Черновик"));
  EXPECT_EQ(Script(Browser(), "document.body.innerText"), "Draft text");
  const QUrl first = Browser()->LocationURL();
  EXPECT_TRUE(first.isLocalFile());
  ASSERT_TRUE(Loaded(Browser(), [this] { ShowPreview(); }));
  EXPECT_NE(Browser()->LocationURL(), first);
}

TEST_F(PreviewTest, BackAndForwardAcrossTwoPreviews) {
  form->OpenDocument(Page("one.html", "One", "first"));
  ASSERT_TRUE(
      Loaded(form->Preview()->EnsureBrowser() ? Browser() : nullptr, [this] { ShowPreview(); }));
  form->OpenDocument(Page("two.html", "Two", "second"));
  ASSERT_TRUE(Loaded(Browser(), [this] { ShowPreview(); }));
  EXPECT_EQ(Script(Browser(), "document.title"), "Two");
  ASSERT_TRUE(Loaded(Browser(), [&] { form->Preview()->BackBtn->click(); }));
  EXPECT_EQ(Script(Browser(), "document.title"), "One");
  ASSERT_TRUE(Loaded(Browser(), [&] { form->Preview()->FwdBtn->click(); }));
  EXPECT_EQ(Script(Browser(), "document.title"), "Two");
  // Nothing further ahead: the message, and the page stays.
  form->Preview()->FwdBtn->click();
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text, "Браузер: Невозможно перейти вперед!"_w);
  // Enter in the address box goes there.
  form->Preview()->IEUrlEd->setText(QString::fromStdString(FileAddress(dir + "one.html")));
  ASSERT_TRUE(Loaded(Browser(), [&] { emit form->Preview()->IEUrlEd->returnPressed(); }));
  EXPECT_EQ(Script(Browser(), "document.title"), "One");
  // "Toggle Filename Tabs" frees the browser with its history.
  form->Action("SwapTabPosBtn")->DirectClick();
  EXPECT_EQ(Browser(), nullptr);
}

// Server-side includes are expanded into a copy beside the page; the page is left alone.
TEST_F(PreviewTest, ExpandedCopyIsShownAndThePageKeepsItsText) {
  Program().SysUser->PreProcess = 2;
  const std::string file = Page("ssi.html", "SSI", "<% print \"expanded\" %>");
  const std::string bytes = testenv::Slurp(file);
  form->OpenDocument(file);
  form->Preview()->EnsureBrowser();
  ASSERT_TRUE(Loaded(Browser(), [this] { ShowPreview(); }));
  EXPECT_EQ(Script(Browser(), "document.body.innerText"), "expanded");
  EXPECT_NE(Browser()->LocationURL().fileName(), "ssi.html");
  EXPECT_EQ(Browser()->LocationURL().adjusted(QUrl::RemoveFilename),
            QUrl(QString::fromStdString(FileAddress(file))).adjusted(QUrl::RemoveFilename));
  EXPECT_EQ(testenv::Slurp(file), bytes);
  EXPECT_FALSE(form->ActiveEditor()->Modified());
}

// A modified page is shown from a private copy beside it: the browser shows the typed text, the
// file keeps the saved one, and the copy goes with the page.
TEST_F(PreviewTest, UserSaidPreviewShowsTheTypedTextAndLeavesTheFile) {
  const std::string file = Page("typed.html", "Typed", "saved text");
  const std::string bytes = testenv::Slurp(file);
  form->OpenDocument(file);
  TMyEdit* page = form->ActiveEditor();
  page->SetCaretXY({1, 1});
  page->SetSelText("<p>typed text</p>");
  form->Preview()->EnsureBrowser();
  ASSERT_TRUE(Loaded(Browser(), [this] { ShowPreview(); }));
  EXPECT_EQ(Script(Browser(),
                   "document.body.innerText.includes('typed text') && "
                   "document.body.innerText.includes('saved text')"),
            "true");
  const QUrl shown = Browser()->LocationURL();
  EXPECT_TRUE(shown.fileName().startsWith(".bpx4-copy-"));
  EXPECT_EQ(shown.adjusted(QUrl::RemoveFilename),
            QUrl(QString::fromStdString(FileAddress(file))).adjusted(QUrl::RemoveFilename));
  EXPECT_EQ(testenv::Slurp(file), bytes);
  EXPECT_TRUE(page->Modified());
  testenv::Desktop().answers.assign({desktop::mrNo});
  form->Action("CloseFileM")->DirectClick();
  EXPECT_EQ(form->PageCount(), 0);
  EXPECT_EQ(testenv::Slurp(file), bytes);
  EXPECT_FALSE(QFile::exists(shown.toLocalFile()));
}

// A stranger's page gets its own folder's picture, style, frame and script, and its script
// reads no file outside (fetch, XMLHttpRequest, a frame's document).
TEST_F(PreviewTest, NobodyElseFileIsReadByAPreviewedPage) {
  const std::string secret = dir + "secret.txt";
  ASSERT_TRUE(WriteFileBytes(secret, "SECRET-KEY"));
  const std::string site = dir + "site\\";
  ForceDirectories(site);
  QImage picture(3, 2, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(QString::fromStdString(files::ToNative(site + "pic.png")), "PNG"));
  ASSERT_TRUE(WriteFileBytes(site + "style.css", "body { background-color: rgb(1, 2, 3); }"));
  ASSERT_TRUE(WriteFileBytes(site + "own.js", "window.ownScript = 'ran';"));
  ASSERT_TRUE(
      WriteFileBytes(site + "frame.html", "<script>parent.postMessage('frame', '*');</script>"));
  const std::string probe = ProbeScript({FileAddress(secret)});
  ASSERT_TRUE(WriteFileBytes(
      site + "page.html",
      "<html><head><title>Stranger</title><link rel=\"stylesheet\" href=\"style.css\">"
      "<script src=\"own.js\"></script></head><body><img id=\"pic\" src=\"pic.png\">"
      "<iframe src=\"frame.html\"></iframe>" +
          probe + "</body></html>"));
  form->OpenDocument(site + "page.html");
  form->Preview()->EnsureBrowser();
  ASSERT_TRUE(Loaded(Browser(), [this] { ShowPreview(); }));
  EXPECT_EQ(Leaks(), "");
  EXPECT_TRUE(QTest::qWaitFor([&] { return Script(Browser(), "window.frameSaid") == "frame"; },
                              kLoadWaitMs));
  EXPECT_EQ(Script(Browser(), "document.getElementById('pic').naturalWidth"), "3");
  EXPECT_EQ(Script(Browser(), "getComputedStyle(document.body).backgroundColor"), "rgb(1, 2, 3)");
  EXPECT_EQ(Script(Browser(), "window.ownScript"), "ran");
}

// A page lying in the home folder gets no other file of it, a hidden file of its site or any
// folder above: by fetch, XMLHttpRequest or a frame. A site below the home keeps its pictures,
// also where a changed page is shown from a private copy away from its folder.
TEST_F(PreviewTest, StrangerProofThePreviewServesTheSitesFilesOnly) {
  const std::string home = files::HomeDir();
  const std::string site = home + "site\\";
  const std::string planted[] = {home + ".ssh\\id_rsa", home + "notes.txt", site + ".git\\config",
                                 site + ".env"};
  for (const std::string& file : planted) {
    ASSERT_TRUE(ForceDirectories(ExtractFilePath(file)));
    ASSERT_TRUE(WriteFileBytes(file, "SECRET " + file));
  }
  QImage picture(3, 2, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(QString::fromStdString(files::ToNative(site + "pic.png")), "PNG"));
  const std::string inHome = home + "home.html";
  ASSERT_TRUE(WriteFileBytes(
      inHome, "<html><body>" +
                  ProbeScript({FileAddress(planted[0]), FileAddress(planted[1]), FileAddress(home),
                               "file:///", FileAddress(site + "pic.png"),
                               FileAddress(home + "site\\..\\.ssh\\id_rsa")}) +
                  "</body></html>"));
  // A name too long for a copy beside it: the changed page is shown from the private copies.
  const std::string inSite = site + std::string(230, 'p') + ".html";
  ASSERT_TRUE(
      WriteFileBytes(inSite, "<html><body><img id=\"pic\" src=\"pic.png\">" +
                                 ProbeScript({FileAddress(planted[2]), FileAddress(planted[3]),
                                              "../notes.txt", ".git/config", "./"}) +
                                 "</body></html>"));
  const auto cleanUp = [&] {
    DropPages(*form);
    for (const char* made : {".ssh", "notes.txt", "site", "home.html"})
      std::filesystem::remove_all(files::ToNative(home + made));
  };

  form->OpenDocument(inHome);
  form->Preview()->EnsureBrowser();
  ASSERT_TRUE(Loaded(Browser(), [this] { ShowPreview(); }));
  EXPECT_EQ(Leaks(), "");

  form->OpenDocument(inSite);
  form->ActiveEditor()->SetCaretXY({1, 1});
  form->ActiveEditor()->SetSelText("<p>typed</p>");
  ASSERT_TRUE(Loaded(Browser(), [this] { ShowPreview(); }));
  EXPECT_FALSE(Browser()->LocationURL().toLocalFile().startsWith(
      QString::fromStdString(files::ToNative(site))));
  EXPECT_EQ(Leaks(), "");
  EXPECT_EQ(Script(Browser(), "document.getElementById('pic').naturalWidth"), "3");
  testenv::Desktop().answers.assign({desktop::mrNo, desktop::mrNo});
  cleanUp();
}

TEST_F(PreviewTest, NothingToShowOrNoBrowser) {
  ShowPreview();  // no page
  EXPECT_EQ(Browser(), nullptr);
  BrowserFactory() = nullptr;
  form->OpenDocument(Page("a.html", "A", "a"));
  ShowPreview();
  EXPECT_EQ(Browser(), nullptr);
  form->Action("IntBrowseToolM")->DirectClick();
  EXPECT_EQ(IEForm(), nullptr);
  ASSERT_EQ(testenv::Desktop().shown.size(), 2u);
  for (const auto& shown : testenv::Desktop().shown) EXPECT_EQ(shown.buttons, desktop::mbAbort);
}

TEST_F(PreviewTest, BrowserWindowShowsThePageStoresItsSizeAndClosesOnEscape) {
  form->OpenDocument(Page("win.html", "Window page", "in the window"));
  form->Action("IntBrowseToolM")->DirectClick();
  TIEForm* window = IEForm();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->IE, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->size(), QSize(600, 400));  // the user's default size
  // The bar's buttons show their whole captions within the bar; what the width cannot hold
  // waits in the bar's extension menu.
  const auto cutButtons = [window] {
    std::vector<std::string> cut;
    for (const QToolButton* button : window->BrowsPan->findChildren<QToolButton*>())
      if (button->isVisible() &&
          (button->fontMetrics().horizontalAdvance(button->text()) + 6 > button->width() ||
           button->geometry().bottom() > window->BrowsPan->height() ||
           button->geometry().right() > button->parentWidget()->width()))
        cut.push_back(button->objectName().toStdString());
    return cut;
  };
  testenv::WaitFor([&] { return cutButtons().empty(); });
  EXPECT_EQ(cutButtons(), std::vector<std::string>{});
  // "Close" is never folded into the extension menu.
  EXPECT_TRUE(window->CloseBtn->isVisible());
  EXPECT_TRUE(window->rect().contains(
      QRect(window->CloseBtn->mapTo(window, QPoint(0, 0)), window->CloseBtn->size())));
  QSignalSpy done(window->IE, &TBrowserControl::DocumentComplete);
  ASSERT_TRUE(done.count() > 0 || done.wait(kLoadWaitMs));
  EXPECT_EQ(Script(window->IE, "document.body.innerText"), "in the window");
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Просмотр: Window page"));

  window->CustomSzBtnMouseUp(true);
  EXPECT_TRUE(window->SizePan->isVisible());
  EXPECT_EQ(window->WSpn->value(), 600);
  window->WSpn->setValue(700);
  window->HSpn->setValue(500);
  window->AppyBtn->click();
  EXPECT_FALSE(window->SizePan->isVisible());
  EXPECT_EQ(window->size(), QSize(700, 500));
  EXPECT_EQ(Program().CurrentUser->IEWidth, 700);
  EXPECT_EQ(Program().CurrentUser->IEHeight, 500);
  window->Btn640->click();
  EXPECT_EQ(window->size(), QSize(640, 480));
  window->CustomSzBtnMouseUp(false);
  EXPECT_EQ(window->size(), QSize(700, 500));

  QApplication::setActiveWindow(window);
  window->IE->setFocus();
  testenv::WaitFor([] { return QApplication::focusWidget() != nullptr; });
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window->IE;
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(target, &escape);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(IEForm(), window);  // kept for the next use
}

// The bar's buttons have their pictures once the sheet is shown; a second showing keeps them.
TEST_F(PreviewTest, TheBarsButtonsShowTheirPicturesWithTheSheet) {
  TPreviewSheet& sheet = *form->Preview();
  const std::vector<QToolButton*> buttons = {sheet.BackBtn, sheet.FwdBtn, sheet.StopBtn,
                                             sheet.RefreshBtn, sheet.GoQvBtn};
  ShowPreview();
  ASSERT_TRUE(sheet.isVisible());
  for (const QToolButton* button : buttons) {
    SCOPED_TRACE(button->objectName().toStdString());
    EXPECT_FALSE(button->icon().pixmap(16, 16).isNull());
  }
  const qint64 first = sheet.BackBtn->icon().cacheKey();
  ShowPreview();
  EXPECT_EQ(sheet.BackBtn->icon().cacheKey(), first);
}

// Qt's complaints while the test runs.
std::vector<QString>& Complaints() {
  static std::vector<QString> complaints;
  return complaints;
}

// The first browser opens without Qt's complaint about the shared OpenGL contexts, and its menu
// offers no entry that would do nothing.
class WholePreviewTest : public PreviewTest {};

TEST_F(WholePreviewTest, TheFirstBrowserOpensQuietlyAndItsMenuHasNoIdleEntries) {
  Complaints().clear();
  const QtMessageHandler before =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        Complaints().push_back(text);
      });
  form->OpenDocument(Page("menu.html", "Menu page", "<p>right-click here</p>"));
  form->Action("IntBrowseToolM")->DirectClick();
  TIEForm* window = IEForm();
  qInstallMessageHandler(before);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->IE, nullptr);
  for (const QString& complaint : Complaints())
    EXPECT_FALSE(complaint.contains("AA_ShareOpenGLContexts")) << complaint.toStdString();

  QSignalSpy done(window->IE, &TBrowserControl::DocumentComplete);
  ASSERT_TRUE(done.count() > 0 || done.wait(kLoadWaitMs));
  QWidget* view = window->IE->focusProxy();
  ASSERT_NE(view, nullptr);
  QWidget* page = view->focusProxy() ? view->focusProxy() : view;
  QMenu* menu = nullptr;
  ASSERT_TRUE(testenv::WaitFor([&] {
    if (!menu) QTest::mouseClick(page, Qt::RightButton, {}, QPoint(20, 20));
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu != nullptr;
  }));
  QStringList entries;
  for (const QAction* action : menu->actions())
    if (!action->isSeparator()) entries << action->text();
  menu->close();
  EXPECT_FALSE(entries.isEmpty());
  for (const QString& entry : entries)
    EXPECT_FALSE(entry.contains("save", Qt::CaseInsensitive) ||
                 entry.contains("source", Qt::CaseInsensitive))
        << entry.toStdString();
}

// A modified page is shown from a hidden copy: the address bars and the window's title name the
// page, here one without a title of its own.
TEST_F(PreviewTest, TrueBytesAModifiedPageShowsAsThePageInTheAddressAndTitle) {
  const std::string file = dir + "untitled-page.html";
  ASSERT_TRUE(WriteFileBytes(file, "<html><body>saved text</body></html>"));
  const QString address = QString::fromStdString(FileAddress(file));
  form->OpenDocument(file);
  TMyEdit* page = form->ActiveEditor();
  page->SetCaretXY({1, 1});
  page->SetSelText("<p>typed</p>");
  form->Preview()->EnsureBrowser();
  ASSERT_TRUE(Loaded(Browser(), [this] { ShowPreview(); }));
  ASSERT_TRUE(Browser()->LocationURL().fileName().startsWith(".bpx4-copy-"));
  EXPECT_EQ(form->Preview()->IEUrlEd->text(), address);

  form->Action("IntBrowseToolM")->DirectClick();
  TIEForm* window = IEForm();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->IE, nullptr);
  QLabel* status = window->AddressBar->findChild<QLabel*>();
  ASSERT_NE(status, nullptr);
  ASSERT_TRUE(testenv::WaitFor([&] { return status->text().startsWith("file:"); }));
  EXPECT_EQ(status->text(), address);
  EXPECT_FALSE(window->windowTitle().contains(".bpx4-copy")) << window->windowTitle().toStdString();
  EXPECT_TRUE(window->windowTitle().contains("untitled-page.html"))
      << window->windowTitle().toStdString();
}

}  // namespace
}  // namespace shelltest
