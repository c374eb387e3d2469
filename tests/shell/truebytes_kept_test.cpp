// The old text of a page whose in-place save never finished waits in the kept folder below the
// page's whole path: opening the page offers it back, "Да" puts it back, "Нет" leaves the page
// and the copy, and the next completed save drops the copy.
#include <QByteArray>
#include <filesystem>

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/keptcopies.h"
#include "platform/wintext.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

class TrueBytesKeptTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    dir = testenv::FreshDir("truebytes-kept");
    page = dir + "page.html";
    ASSERT_TRUE(WriteFileBytes(page, "nnnnnnnn cut short"));
    kept = files::ToNative(files::UserDataDir()) + "kept" + files::ToNative(page);
    std::filesystem::create_directories(std::filesystem::path(kept).parent_path());
    ASSERT_TRUE(WriteFileBytes(files::FromNative(kept), "<p>the old text</p>"));
    form = StartWithoutPages();
  }
  void TearDown() override {
    DropPages(*form);
    form.reset();
    ShellTest::TearDown();
  }
  std::string dir, page, kept;
  std::unique_ptr<TMainForm> form;
};

TEST_F(TrueBytesKeptTest, OpeningThePageOffersItsOldTextBack) {
  testenv::Desktop().answers.assign({desktop::mrNo});
  form->OpenDocument(page);
  ASSERT_NE(form->ActiveEditor(), nullptr);
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  const std::string question = testenv::Desktop().shown[0].text;
  EXPECT_NE(question.find(files::ShownPathText(page)), std::string::npos) << question;
  EXPECT_NE(question.find(files::ShownPathText(files::FromNative(kept))), std::string::npos);
  // "Нет" leaves the page as it is and the copy for the next opening.
  EXPECT_EQ(form->ActiveEditor()->Lines().Get(0), "nnnnnnnn cut short");
  EXPECT_EQ(files::KeptCopyOf(page), kept);
  DropPages(*form);

  testenv::Desktop().Clear();
  testenv::Desktop().answers.assign({desktop::mrYes});
  form->OpenDocument(page);
  ASSERT_NE(form->ActiveEditor(), nullptr);
  EXPECT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(form->ActiveEditor()->Lines().Get(0), "<p>the old text</p>");
  EXPECT_FALSE(form->ActiveEditor()->Modified());
  EXPECT_EQ(testenv::Slurp(page), "<p>the old text</p>");
  EXPECT_FALSE(std::filesystem::exists(kept));
  EXPECT_EQ(files::KeptCopyOf(page), "");
}

TEST_F(TrueBytesKeptTest, ACompletedSaveDropsTheCopy) {
  testenv::Desktop().answers.assign({desktop::mrNo});
  form->OpenDocument(page);
  ASSERT_NE(form->ActiveEditor(), nullptr);
  TMyEdit* editor = form->ActiveEditor();
  editor->SelectAll();
  editor->SetSelText("mended by hand");
  ASSERT_TRUE(form->SaveEditor(editor, false));
  EXPECT_EQ(testenv::Slurp(page), "mended by hand");
  EXPECT_FALSE(std::filesystem::exists(kept));
  DropPages(*form);
  testenv::Desktop().Clear();
  form->OpenDocument(page);
  ASSERT_NE(form->ActiveEditor(), nullptr);
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

}  // namespace
}  // namespace shelltest
