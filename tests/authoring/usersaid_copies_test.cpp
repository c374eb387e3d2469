// A file is taken for the file at the place it is copied to only when it is that file: a folder
// whose name differs in letter case is another folder, where the copy is made, or a file there
// replaced only after the question.
#include <gtest/gtest.h>

#include <filesystem>

#include "authoring/common/externalfile.h"
#include "authoring/common/projectlink.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "shellapi/myedit.h"
#include "tests/authoring/authoring_fixture.h"
#include "tests/support/test_env.h"

namespace {

using testenv::Desktop;

class UserSaidCopies : public AuthoringTest {
 protected:
  void SetUp() override {
    AuthoringTest::SetUp();
    dir = testenv::FreshDir("usersaid-copies");
    chosen = dir + "site\\Pic.gif";
    ASSERT_TRUE(ForceDirectories(dir + "site"));
    ASSERT_TRUE(WriteFileBytes(chosen, "chosen"));
  }
  void TearDown() override {
    shell.activeEditor = nullptr;
    AuthoringTest::TearDown();
  }
  std::string dir, chosen;
};

TEST_F(UserSaidCopies, AFolderInAnotherCaseGetsTheCopyOrTheQuestion) {
  struct Case {
    const char* name;
    const char* held;  // the file at the target first; nullptr: none
    int answer;
    TCopyResult result;
  };
  const Case cases[] = {
      {"no file of that name", nullptr, desktop::mrNo, TCopyResult::Done},
      {"another file, No", "other", desktop::mrNo, TCopyResult::Refused},
      {"another file, Yes", "other", desktop::mrYes, TCopyResult::Done},
  };
  ASSERT_TRUE(ForceDirectories(dir + "Site"));
  const std::string target = dir + "Site\\Pic.gif";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Desktop().Clear();
    std::filesystem::remove(files::ToNative(target, files::Access::Write));
    if (c.held) {
      ASSERT_TRUE(WriteFileBytes(target, c.held));
    }
    Desktop().answers = {c.answer};
    EXPECT_EQ(CopyUnlessSame(chosen, target), c.result);
    EXPECT_EQ(testenv::Slurp(target), c.result == TCopyResult::Done ? "chosen" : c.held);
    EXPECT_EQ(Desktop().shown.size(), c.held ? 1u : 0u);
    EXPECT_EQ(testenv::Slurp(chosen), "chosen");
  }
  // The file itself, by its name or through a link, is no copy and no question.
  std::filesystem::create_symlink(files::ToNative(chosen), files::ToNative(dir + "link.gif"));
  Desktop().Clear();
  EXPECT_EQ(CopyUnlessSame(chosen, chosen), TCopyResult::Done);
  EXPECT_EQ(CopyUnlessSame(chosen, dir + "link.gif"), TCopyResult::Done);
  EXPECT_TRUE(Desktop().shown.empty());
}

// A file copied beside the page: a folder whose name differs in case is another folder.
TEST_F(UserSaidCopies, AFileIsCopiedBesideThePageWhoseFolderDiffersInCase) {
  ASSERT_TRUE(ForceDirectories(dir + "Site"));
  TMyEdit page;
  page.Document().SetFileName(dir + "Site\\page.html");
  shell.activeEditor = &page;
  std::string reference;
  ASSERT_TRUE(ExternalReference(chosen, true, true, true, reference));
  EXPECT_EQ(reference, "Pic.gif");
  EXPECT_EQ(testenv::Slurp(dir + "Site\\Pic.gif"), "chosen");
}

}  // namespace
