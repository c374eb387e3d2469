// The about box's version and mail, and the source-view window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTimer>

#include "controls/versioninfo.h"
#include "platform/text/wintext.h"
#include "shell/about/aboutbox.h"
#include "shell/about/programtitle.h"
#include "shell/srcview/srcviewform.h"
#include "shellapi/shellservices.h"
#include "tests/support/test_env.h"

namespace {

TEST(AboutBoxTest, VersionLabelSkipsTheReleasePartAndMailCarriesIt) {
  const TVersionInfoResource info("Brindlepress", "4.3.0.12");
  EXPECT_EQ(AboutVersionLabel(info), "Brindlepress 4.3.12");
  EXPECT_EQ(AboutMailUrl("Brindlepress 4.3.12"), "mailto:?Subject=Brindlepress%204.3.12");
  // Parts are counted from zero; one that is absent or not a number reads as 0.
  EXPECT_EQ(TVersionInfoResource("X", "7").FileVersion().GetVersionPart(1), 0);
  EXPECT_EQ(TVersionInfoResource("X", "1.a.3.4").FileVersion().GetVersionPart(1), 0);

  // The program's own table comes from the build; the box shows it and mails it.
  const TVersionInfoResource own;
  EXPECT_EQ(own.ProductName(), "Brindlepress");
  TdlgAbout box(info);
  EXPECT_EQ(box.VerLabel()->text(), "Brindlepress 4.3.12");
  EXPECT_EQ(box.windowTitle(), "About Loomery");
  EXPECT_EQ(MainWindowTitle(info), "Quorvane Loomery 4.3 PL12");
  testenv::Desktop().Clear();
  box.btnEMailClick();
  EXPECT_EQ(testenv::Desktop().opened,
            (std::vector<std::string>{"mailto:?Subject=Brindlepress%204.3.12"}));
}

TEST(AboutBoxTest, ShowsTheBuildsVersion) {
  // The braces matter: with parentheses this line would declare a function instead of creating a
  // box.
  TdlgAbout box{TVersionInfoResource()};
  EXPECT_EQ(box.VerLabel()->text().toStdString(),
            BP_EXPECTED_PRODUCT " " BP_EXPECTED_ABOUT_VERSION);
}

TEST(AboutBoxTest, TheLauncherShowsTheBoxModally) {
  RegisterAboutBox();
  std::string label;
  // The answer is queued before the launch, because the launcher returns only after the dialog has
  // been answered. The label is copied inside the callback, while the dialog exists, and the
  // returned 1 becomes the launcher's result.
  testenv::Desktop().modalAnswers.push_back([&](QDialog& dialog) {
    label = dialog.findChild<QLabel*>("VerLabel")->text().toStdString();
    return 1;
  });
  EXPECT_EQ(Launchers().at("About")(TLaunchPlace{}), 1);
  EXPECT_EQ(label.rfind("Brindlepress ", 0), 0u);
  // The launcher table outlives the test, so the entry is taken out again.
  Launchers().erase("About");
}

TEST(SourceViewTest, CaptionCopyAndExit) {
  RegisterSourceView();
  SrcViewForm()->ShowText("main.css", "body { color: red }");
  // With false the call returns the existing window or null and creates nothing, as the check
  // after the delete shows.
  TSrcViewForm* form = SrcViewForm(false);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Источник: main.css"));
  EXPECT_TRUE(form->Memo1()->isReadOnly());

  QAction* copy = form->PopupMenu1()->actions().at(0);
  // The handler that runs before the menu shows sets whether copying is enabled, so it has to be
  // called again after the selection changes.
  form->PopupMenu1Popup();
  EXPECT_FALSE(copy->isEnabled());
  QTextCursor cursor = form->Memo1()->textCursor();
  // Moving from 0 to 4 with the anchor kept selects the first four characters, "body".
  cursor.setPosition(0);
  cursor.setPosition(4, QTextCursor::KeepAnchor);
  form->Memo1()->setTextCursor(cursor);
  form->PopupMenu1Popup();
  EXPECT_TRUE(copy->isEnabled());
  copy->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "body");

  // The launcher shows the place's text in the same window, titled with what it is.
  Launchers().at("SourceView")(TLaunchPlace{.SubDir = {}, .Text = "<p>x</p>", .What = "a.html"});
  EXPECT_EQ(SrcViewForm(false), form);
  EXPECT_EQ(form->Memo1()->toPlainText(), "<p>x</p>");
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Источник: a.html"));
  // The second menu item only hides the window; the object lives on until the delete below.
  form->PopupMenu1()->actions().at(1)->trigger();
  EXPECT_FALSE(form->isVisible());
  Launchers().erase("SourceView");
  delete form;
  EXPECT_EQ(SrcViewForm(false), nullptr);
}

// Closing the main window ends the program while the source view is still open.
TEST(WorkingDaySourceView, ProgramEndsWithTheMainWindow) {
  QWidget mainWindow;
  mainWindow.show();
  SrcViewForm()->ShowText("main.css", "body {}");
  // Removes the source view when the test ends, so that no open window is carried into the next
  // one.
  const auto cleanup = qScopeGuard([] { delete SrcViewForm(false); });
  // An exit code other than 0 tells a loop stopped by the deadline from one that ended by itself;
  // without the deadline a failure would hang the run.
  constexpr int kStillRunning = 7;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(kStillRunning); });
  deadline.start(20000);
  // The zero timer closes the window once the event loop is running, since a request to quit made
  // before exec would have no effect.
  QTimer::singleShot(0, &mainWindow, [&mainWindow] { mainWindow.close(); });
  EXPECT_EQ(QApplication::exec(), 0);
}

// A page's file shown in the encoding its bytes hold.
TEST(SourceViewTest, TrueBytesAFileIsShownInTheEncodingItsPageWouldRead) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* shown;  // UTF-8
  };
  // The same word comes as UTF-8 and as Windows-1251 with no declaration in either, so the bytes
  // alone must decide. A byte-order mark is not part of the shown text.
  const Case cases[] = {
      {"undeclared utf-8", "<p>Привет ✓</p>", "<p>Привет ✓</p>"},
      {"byte-order mark", "\xEF\xBB\xBFЁж", "Ёж"},
      {"windows-1251", "<p>Привет</p>"_w, "<p>Привет</p>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SrcViewForm()->ShowText("page.html", c.bytes);
    EXPECT_EQ(SrcViewForm()->Memo1()->toPlainText(), QString::fromUtf8(c.shown));
  }
  delete SrcViewForm(false);
}

}  // namespace
