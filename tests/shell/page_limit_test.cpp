// A file opened while 100 pages are open is refused in one message that says why.
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

class SaidRightPageLimit : public PagelessShellTest {};

TEST_F(SaidRightPageLimit, AFileOpenedPastTheLimitIsRefusedInOneMessage) {
  const std::string file = testenv::FreshDir("page-limit") + "a.html";
  ASSERT_TRUE(WriteFileBytes(file, "<p>a</p>\r\n"));
  while (form->PageCount() < 100) ASSERT_NE(form->Pages().NewEditorPage(), nullptr);
  testenv::Desktop().Clear();
  form->OpenDocument(file);
  EXPECT_FALSE(form->OpenFilePage(file, -1, -1));
  std::vector<std::string> shown;
  for (const auto& message : testenv::Desktop().shown) shown.push_back(message.text);
  EXPECT_EQ(shown, std::vector<std::string>(2, "Невозможно создать более 100 страниц."_w));
  EXPECT_EQ(form->PageCount(), 100);
}

}  // namespace
}  // namespace shelltest
