// The insert commands in a running window: tags of tree nodes with the user's HTML options, a
// node dropped on a page, the text of a file, and grabbed pictures through the optimizer and
// the picture dialog.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QMimeData>
#include <QStatusBar>

#include "images/capture/screencapture.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "shell/projtree.h"
#include "shellapi/grabbedimage.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

class InsertTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    user = Program().CurrentUser;
    user->SyntaxOpt.UseXHTML = false;
    user->SyntaxOpt.Lowercase = false;
    form->Tree()->setCurrentItem(Node("index.html"));
    form->MainCommands().Tree().OpenNode();
    page = form->ActiveEditor();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsProjectFile());
  }
  void TearDown() override {
    GrabbedImageOptimizer() = nullptr;
    SiteTest::TearDown();
  }
  std::string FirstLine() { return std::string(page->Lines().Get(0)); }
  // The window's capture at once, of a 4 x 5 picture in the colour.
  capture::TScreenCapture& InstantCapture(Qt::GlobalColor colour) {
    capture::TScreenCapture& cap = form->Views().ScreenCapture();
    cap.Delay = 0;
    cap.Minimize = false;
    cap.Grab = [colour](const QRect&) {
      QImage shot(4, 5, QImage::Format_RGB32);
      shot.fill(colour);
      return shot;
    };
    return cap;
  }

  TCurrentUser* user = nullptr;
  TMyEdit* page = nullptr;
};

TEST_F(InsertTest, PictureTagOfATinyPngWithItsSizeAndTheUsersOptions) {
  ASSERT_TRUE(QImage(2, 3, QImage::Format_RGB32)
                  .save(QString::fromStdString(files::ToNative(site.logo)), "PNG"));
  user->SyntaxOpt.UseXHTML = true;
  user->SyntaxOpt.Lowercase = true;
  form->Tree()->MenuNode = Node("logo.gif");
  form->Action("Insertimage1")->DirectClick();
  EXPECT_EQ(
      FirstLine().rfind("<img src=\"logo.gif\" alt=\"logo.gif\" width=\"2\" height=\"3\" />", 0),
      0u)
      << FirstLine();
  // A style sheet from the page's root into its folder.
  page->SetText("");
  form->Tree()->MenuNode = Node("main.css");
  form->Action("InsertStyle1")->DirectClick();
  EXPECT_EQ(page->GetText(), "<link rel=\"Stylesheet\" href=\"css/main.css\" type=\"text/css\" />");
}

TEST_F(InsertTest, ANodeDroppedOnAPageLinksTheDraggedNode) {
  page->SetText("");
  form->Tree()->MenuNode = Node("css");  // a menu opened earlier on another node
  form->Tree()->setCurrentItem(Node("print.css"));
  QMimeData data;
  data.setData(TProjTree::kNodeMimeType, QByteArray());
  bool accept = false;
  page->OnDragOver(page, data, 0, 0, accept);
  EXPECT_TRUE(accept);
  bool handled = false;
  page->OnDragDrop(page, data, 0, 0, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(page->GetText(), "<A HREF=\"css/print/print.css\">print.css</A>");
  EXPECT_EQ(page->CaretX(), static_cast<int>(page->GetText().size()) - 3);
}

using TreeInsertTest = InsertTest;

// "&URL" and "&Full URL" put a node's address in place of the selection; an empty address
// (a root without a web address, the page's own folder) leaves the selection as it was and
// the status line tells why.
TEST_F(TreeInsertTest, AnEmptyAddressKeepsTheSelectionAndTheStatusLineSaysWhy) {
  struct Case {
    const char* command;
    const char* page;
    const char* node;
    std::string note;
  };
  const std::string noAddress = "\" нет веб-адреса: вставлять нечего"_w;
  const Case cases[] = {
      {"InsertURL1", "index.html", "WWW", "У корня \"WWW"_w + noAddress},
      {"InsFullURLTM", "index.html", "Templates", "У корня \"Templates"_w + noAddress},
      {"InsertURL1", "main.css", "css",
       "Это папка самой страницы, её относительный адрес пуст: вставлять нечего"_w},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " on " + c.node + " from " + c.page);
    form->Tree()->setCurrentItem(Node(c.page));
    form->MainCommands().Tree().OpenNode();
    TMyEdit* target = form->ActiveEditor();
    ASSERT_NE(target, nullptr);
    const std::string text = target->GetText();
    target->SetBlockBegin({1, 1});
    target->SetBlockEnd({4, 1});
    const std::string selected = target->GetSelText();
    ASSERT_FALSE(selected.empty());
    form->statusBar()->clearMessage();
    form->Tree()->MenuNode = Node(c.node);
    form->Action(c.command)->DirectClick();
    EXPECT_EQ(target->GetText(), text);
    EXPECT_EQ(target->GetSelText(), selected);
    EXPECT_EQ(wintext::FromQt(form->statusBar()->currentMessage()), c.note);
  }
  // A root with a web address gives it in place of the selection.
  Program().CurrentProject->Roots[0]->RootURL = "http://example.org";
  form->Pages().SetActivePage(page);
  page->SetText("<p>old</p>");
  page->SetBlockBegin({4, 1});
  page->SetBlockEnd({7, 1});
  form->Tree()->MenuNode = Node("WWW");
  form->Action("InsFullURLTM")->DirectClick();
  EXPECT_EQ(page->GetText(), "<p>http://example.org</p>");
}

TEST_F(InsertTest, TextFromAFileEndsWithALineBreak) {
  const std::string file = testenv::FreshDir("insert-text") + "part.txt";
  ASSERT_TRUE(WriteFileBytes(file, "one\r\ntwo"));
  page->SetText("");
  testenv::Desktop().fileAnswers.push_back({file});
  form->Action("InstTextFFM")->DirectClick();
  EXPECT_EQ(page->GetText(), "one\r\ntwo\r\n");
  // A cancelled dialog inserts nothing.
  form->Action("InstTextFFM")->DirectClick();
  EXPECT_EQ(page->GetText(), "one\r\ntwo\r\n");
}

TEST_F(InsertTest, GrabbedPicturesGoThroughTheOptimizerAndThePictureDialog) {
  std::vector<TGrabbedImage> optimized;
  int optimizerResult = desktop::mrOk;
  GrabbedImageOptimizer() = [&](TGrabbedImage& grabbed) {
    optimized.push_back(grabbed);
    grabbed.FileName = ExtractFilePath(site.logo) + "shot.png";
    return optimizerResult;
  };
  std::vector<TLaunchPlace> inserted;
  Launchers()["PictureDialog"] = [&](const TLaunchPlace& place) {
    inserted.push_back(place);
    return desktop::mrOk;
  };
  capture::TScreenCapture& cap = InstantCapture(Qt::red);
  form->UpdateMenuStates();
  ASSERT_TRUE(form->Action("CapDesktopM")->Enabled());
  form->Action("CapDesktopM")->DirectClick();
  ASSERT_EQ(optimized.size(), 1u);
  EXPECT_EQ(optimized[0].Picture.size(), QSize(4, 5));
  EXPECT_EQ(optimized[0].FileName, ExtractFilePath(site.index) + "clipbrd.bmp");
  EXPECT_EQ(optimized[0].SizeText, "60 байт"_w);
  ASSERT_EQ(inserted.size(), 1u);
  EXPECT_EQ(inserted[0].Text, ExtractFilePath(site.logo) + "shot.png");
  ASSERT_NE(inserted[0].Root, nullptr);
  EXPECT_EQ(inserted[0].Root->RootAlias, "WWW");
  EXPECT_EQ(inserted[0].Dir, nullptr);

  // A cancelled optimizer inserts nothing; so do a failed capture and a cancelled area.
  optimizerResult = desktop::mrCancel;
  form->Action("InsClipImgM")->DirectClick();
  EXPECT_EQ(optimized.size(), 2u);
  EXPECT_EQ(inserted.size(), 1u);
  cap.Grab = [](const QRect&) -> QImage { throw std::runtime_error("no screen"); };
  form->Action("CapDesktopM")->DirectClick();
  ASSERT_GT(form->MessList()->count(), 0);
  EXPECT_TRUE(form->MessList()->item(form->MessList()->count() - 1)->text().contains("no screen"));
  form->Action("CapAreaM")->DirectClick();
  EXPECT_EQ(optimized.size(), 2u);
  EXPECT_EQ(inserted.size(), 1u);
}

// "Снимок окна..." on Qt's offscreen platform, which has no X server: a Russian error line,
// nothing inserted, the program goes on.
using CaptureNoScreenTest = InsertTest;

TEST_F(CaptureNoScreenTest, WindowCommandReportsInRussianAndInsertsNothing) {
  int grabbed = 0;
  GrabbedImageOptimizer() = [&](TGrabbedImage&) {
    ++grabbed;
    return desktop::mrOk;
  };
  Launchers()["PictureDialog"] = [](const TLaunchPlace&) {
    ADD_FAILURE() << "a picture was inserted";
    return desktop::mrCancel;
  };
  form->Views().ScreenCapture().Delay = 0;
  page->SetText("");
  form->UpdateMenuStates();
  ASSERT_TRUE(form->Action("CapWinM")->Enabled());
  form->Action("CapWinM")->DirectClick();
  ASSERT_GT(form->MessList()->count(), 0);
  EXPECT_EQ(form->MessList()->item(form->MessList()->count() - 1)->text(),
            "Ошибка: Снимок окна возможен только под X11.");
  EXPECT_EQ(grabbed, 0);
  EXPECT_EQ(page->GetText(), "");
  EXPECT_TRUE(form->isVisible());
}

// The clipboard is the user's: a capture reaches it only with the picture inserted.
class CaptureClipboardTest : public InsertTest {
 protected:
  void SetUp() override {
    InsertTest::SetUp();
    InstantCapture(Qt::blue);
    GrabbedImageOptimizer() = [this](TGrabbedImage&) {
      ++optimized;
      return optimizerResult;
    };
    Launchers()["PictureDialog"] = [this](const TLaunchPlace&) {
      ++shown;
      return dialogResult;
    };
    QApplication::clipboard()->setText("kept text");
    form->UpdateMenuStates();
  }
  void TearDown() override {
    QApplication::clipboard()->clear();
    InsertTest::TearDown();
  }
  static bool TextKept() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && !data->hasImage() && QApplication::clipboard()->text() == "kept text";
  }

  int optimizerResult = desktop::mrOk;
  int dialogResult = desktop::mrOk;
  int optimized = 0;
  int shown = 0;
};

TEST_F(CaptureClipboardTest, ACancelledInsertLeavesTheClipboardAsItWas) {
  struct Case {
    const char* how;
    int optimizer;
    int dialog;
    int shown;
  };
  const Case cases[] = {{"optimizer cancelled", desktop::mrCancel, desktop::mrOk, 0},
                        {"picture dialog cancelled", desktop::mrOk, desktop::mrCancel, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    optimizerResult = c.optimizer;
    dialogResult = c.dialog;
    optimized = shown = 0;
    form->Action("CapDesktopM")->DirectClick();
    EXPECT_EQ(optimized, 1);
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(TextKept());
  }
  // A click without a drag selects no area: nothing to insert, nothing copied.
  testenv::Desktop().modalAnswers.push_back([](QDialog&) { return int(QDialog::Accepted); });
  optimized = 0;
  form->Action("CapAreaM")->DirectClick();
  EXPECT_EQ(optimized, 0);
  EXPECT_TRUE(TextKept());
  EXPECT_TRUE(form->Views().ScreenCapture().Auto);

  // An inserted capture is on the clipboard, as the component puts it there.
  dialogResult = desktop::mrOk;
  shown = 0;
  form->Action("CapDesktopM")->DirectClick();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(4, 5));
}

TEST_F(CaptureClipboardTest, ImageFromAClipboardOfTextSaysItHoldsNoPicture) {
  testenv::Desktop().Clear();
  form->Action("InsClipImgM")->DirectClick();
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text, "В буфере обмена нет рисунка."_w);
  EXPECT_EQ(optimized, 0);
  EXPECT_TRUE(TextKept());
}

}  // namespace
}  // namespace shelltest
