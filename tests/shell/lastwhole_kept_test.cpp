// The old text of a page whose in-place save never finished waits in the kept folder with the
// record of that save. Opening the page looks at it: a page that holds the text from before or
// after the save opens without a word; a cut one offers its old text back ("Да"), or keeps it
// under a file named in the question ("Нет") and marks the page as cut until it is saved; a copy
// of another file at that path is only named, never written over the page.
#include <QLabel>
#include <QTabWidget>
#include <filesystem>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/keptcopies.h"
#include "platform/files/keptrecord.h"
#include "platform/text/wintext.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;

fileio::TTextPrint PrintOfText(const std::string& text) {
  const int fd = memfd_create("bp-lastwhole-print", MFD_CLOEXEC);
  const bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
  fileio::TTextPrint print = fileio::PrintOf(fd);
  close(fd);
  if (!written) print.size = -1;
  return print;
}

class LastWholeKeptOffer : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    dir = testenv::FreshDir("lastwhole-kept");
    page = dir + "page.html";
    ASSERT_TRUE(WriteFileBytes(page, "nnnnnnnn cut short"));
    slot = files::ToNative(files::UserDataDir()) + "kept" + files::ToNative(page);
    form = StartWithoutPages();
  }
  void TearDown() override {
    DropPages(*form);
    form.reset();
    std::error_code error;
    fs::remove_all(files::ToNative(files::UserDataDir()) + "kept", error);
    ShellTest::TearDown();
  }
  // What a save of meant over the old text left when it was killed: the copy and its record;
  // another file, when the page is not the one written.
  void LeaveCopy(const std::string& meant, bool anotherFile = false) {
    fs::create_directories(slot);
    ASSERT_TRUE(WriteFileBytes(files::FromNative(slot + "/old-text"), kOld));
    struct stat info {};
    ASSERT_EQ(stat(files::ToNative(page).c_str(), &info), 0);
    const fileio::TKeptRecord record{info.st_dev, info.st_ino + (anotherFile ? 1 : 0),
                                     PrintOfText(kOld), PrintOfText(meant), {}};
    ASSERT_TRUE(WriteFileBytes(files::FromNative(slot + "/record"), fileio::RecordText(record)));
  }
  QString TabText() const {
    const auto* tabs = form->findChild<QTabWidget*>("EditPages");
    return tabs->tabText(tabs->currentIndex());
  }
  static constexpr char kOld[] = "<p>the old text</p>";
  std::string dir, page, slot;
  std::unique_ptr<TMainForm> form;
};

TEST_F(LastWholeKeptOffer, NoKeepsTheOldTextInTheNamedFileAndMarksThePageUntilItIsSaved) {
  LeaveCopy("nnnnnnnn the whole new text");
  testenv::Desktop().answers.assign({desktop::mrNo});
  form->OpenDocument(page);
  ASSERT_NE(form->ActiveEditor(), nullptr);
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  const std::string question = testenv::Desktop().shown[0].text;
  EXPECT_NE(question.find(files::ShownPathText(page)), std::string::npos) << question;
  // The file the old text stays in: the page's name and the date, beside the copy.
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(slot)) kept.push_back(entry.path().string());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(kept[0].ends_with(" page.html")) << kept[0];
  EXPECT_NE(question.find(files::ShownPathText(files::FromNative(kept[0]))), std::string::npos)
      << question;
  EXPECT_EQ(testenv::Slurp(files::FromNative(kept[0])), kOld);
  EXPECT_EQ(form->ActiveEditor()->Lines().Get(0), "nnnnnnnn cut short");
  EXPECT_EQ(TabText(), wintext::ToQt("page.html (неполный)"_w));
  EXPECT_NE(form->StatusPanel(3)->text().indexOf(wintext::ToQt("файл неполный"_w)), -1);

  // A save of the page ends the mark and leaves the old text where it was named.
  TMyEdit* editor = form->ActiveEditor();
  editor->SelectAll();
  editor->SetSelText("mended by hand");
  ASSERT_TRUE(form->SaveEditor(editor, false));
  EXPECT_EQ(TabText(), "page.html");
  EXPECT_EQ(form->StatusPanel(3)->text().indexOf(wintext::ToQt("файл неполный"_w)), -1);
  EXPECT_EQ(testenv::Slurp(files::FromNative(kept[0])), kOld);
  DropPages(*form);
  testenv::Desktop().Clear();
  form->OpenDocument(page);
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

TEST_F(LastWholeKeptOffer, YesPutsTheOldTextBack) {
  LeaveCopy("nnnnnnnn the whole new text");
  testenv::Desktop().answers.assign({desktop::mrYes});
  form->OpenDocument(page);
  ASSERT_NE(form->ActiveEditor(), nullptr);
  EXPECT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(form->ActiveEditor()->Lines().Get(0), kOld);
  EXPECT_FALSE(form->ActiveEditor()->Modified());
  EXPECT_EQ(testenv::Slurp(page), kOld);
  EXPECT_EQ(TabText(), "page.html");
  EXPECT_FALSE(fs::exists(slot));
}

// The page holds the text the save meant to write (it completed) or its text from before (it
// changed nothing): the copy goes without a word.
TEST_F(LastWholeKeptOffer, AWholePageOpensWithoutAWord) {
  for (const std::string& meant : {std::string("nnnnnnnn cut short"), std::string("other")}) {
    SCOPED_TRACE(meant);
    if (meant == "other") {
      ASSERT_TRUE(WriteFileBytes(page, kOld));
    }
    LeaveCopy(meant);
    testenv::Desktop().Clear();
    form->OpenDocument(page);
    ASSERT_NE(form->ActiveEditor(), nullptr);
    EXPECT_TRUE(testenv::Desktop().shown.empty());
    EXPECT_FALSE(fs::exists(slot));
    DropPages(*form);
  }
}

// A copy whose record names another file (a site made anew at that path): it is set aside and
// named, and the page stays as it is.
TEST_F(LastWholeKeptOffer, ACopyOfAnotherFileIsOnlyNamed) {
  LeaveCopy("nnnnnnnn the whole new text", true);
  form->OpenDocument(page);
  ASSERT_NE(form->ActiveEditor(), nullptr);
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].buttons, desktop::mbOK);
  EXPECT_EQ(testenv::Slurp(page), "nnnnnnnn cut short");
  EXPECT_EQ(TabText(), "page.html");
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(slot)) kept.push_back(entry.path().string());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_NE(testenv::Desktop().shown[0].text.find(files::ShownPathText(files::FromNative(kept[0]))),
            std::string::npos);
  EXPECT_EQ(testenv::Slurp(files::FromNative(kept[0])), kOld);
}

}  // namespace
}  // namespace shelltest
