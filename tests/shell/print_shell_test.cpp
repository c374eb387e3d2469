// The File menu's Print: a job that runs prints quietly; one that cannot start or finish says why.
#include <QDir>
#include <cerrno>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

class WholePrint : public ShellTest {
 protected:
  void TearDown() override {
    if (form) DropPages(*form);
    form.reset();
    ShellTest::TearDown();
  }
  // Prints a page of text through the menu command, the print dialog printing to the file.
  void PrintTo(const std::string& nativeFile) {
    if (!form) form = StartWithoutPages();
    if (form->PageCount() == 0) form->Pages().NewEditorPage()->SetText("<p>printed</p>");
    testenv::Desktop().Clear();
    testenv::Desktop().printAnswers.push_back(true);
    testenv::Desktop().printFiles.push_back(nativeFile);
    form->Action("PrintFileM")->DirectClick();
  }

  std::unique_ptr<TMainForm> form;
};

TEST_F(WholePrint, AJobThatCannotStartSaysWhyAndOneThatRunsSaysNothing) {
  const std::string dir = files::ToNative(testenv::FreshDir("print"));
  PrintTo(dir + "page.pdf");
  EXPECT_TRUE(testenv::Desktop().shown.empty());
  EXPECT_EQ(testenv::Slurp(files::FromNative(dir + "page.pdf")).substr(0, 5), "%PDF-");

  const std::string unreachable = dir + "no such folder/page.pdf";
  PrintTo(unreachable);
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  const testenv::ShownMessage& shown = testenv::Desktop().shown[0];
  EXPECT_EQ(shown.icon, desktop::Icon::Error);
  EXPECT_EQ(shown.text.rfind("Не удалось начать печать: невозможно записать файл "_w +
                                 std::string(unreachable),
                             0),
            0u)
      << std::string(shown.text);
  EXPECT_EQ(shown.text.back(), '.');
  EXPECT_FALSE(QDir(QString::fromStdString(dir + "no such folder")).exists());
}

// A job that started and could not be written whole says so, and the file named keeps what it
// held: here a full disk.
TEST_F(WholePrint, SaidRightAPrintThatFailsAfterItStartedSaysWhy) {
  testenv::SmallDisk disk("print-full", 64);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  const std::string file = disk.Dir() + "page.pdf";
  ASSERT_TRUE(WriteFileBytes(file, "kept"));
  disk.Fill();
  PrintTo(files::ToNative(file));
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  const testenv::ShownMessage& shown = testenv::Desktop().shown[0];
  EXPECT_EQ(shown.icon, desktop::Icon::Error);
  EXPECT_EQ(shown.text, "Печать не завершена: невозможно записать файл "_w +
                            files::ShownPathText(file) + ": " + files::WriteFailureReason(ENOSPC) +
                            ".")
      << std::string(shown.text);
  EXPECT_EQ(testenv::Slurp(file), "kept");
}

}  // namespace
}  // namespace shelltest
