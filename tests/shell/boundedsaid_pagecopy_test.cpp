// A page whose folder takes no new file is copied for the browser into the user's data folder:
// when that copy cannot be written, the message names that folder, not the page's own.
#include <filesystem>

#include <unistd.h>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;

class BoundedSaidPageCopy : public ShellTest {};

TEST_F(BoundedSaidPageCopy, ACopyRefusedInTheDataFolderNamesThatFolder) {
  const std::string dir = testenv::FreshDir("boundedsaid-pagecopy");
  const std::string page = dir + "page.html";
  ASSERT_TRUE(WriteFileBytes(page, "<p>text</p>"));
  testenv::ReadOnlyMount readOnly(dir);
  if (!readOnly.Mounted()) GTEST_SKIP() << readOnly.Why();
  // A file where the data folder's copies should go.
  const std::string copies = files::ToNative(files::UserDataDir()) + "copies";
  fs::create_directories(fs::path(copies).parent_path());
  ASSERT_TRUE(WriteFileBytes(files::FromNative(copies), "a file"));
  std::unique_ptr<TMainForm> form = StartWithoutPages();
  form->OpenDocument(page);
  ASSERT_NE(form->ActiveEditor(), nullptr);
  testenv::Desktop().Clear();
  EXPECT_FALSE(form->SaveEditor(form->ActiveEditor(), true));
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  const std::string said = testenv::Desktop().shown[0].text;
  EXPECT_EQ(said.find("в её папку"_w), std::string::npos) << said;
  EXPECT_NE(said.find("в папку "_w + files::ShownPathText(files::FromNative(copies))),
            std::string::npos)
      << said;
  DropPages(*form);
  form.reset();
  fs::remove(copies);
}

}  // namespace
}  // namespace shelltest
