// A double click on a message that points into the open project: the project's file by its
// root and file index, whatever file name the line carries.
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shell/messages/messagepane.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

class WholeMessagePlace : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    DropPages(*form);
  }
};

TEST_F(WholeMessagePlace, OpensTheProjectFileByRootAndFileIndex) {
  TUnit* style = Program().CurrentProject->GetUnit(0, 1);
  ASSERT_NE(style, nullptr);
  ASSERT_EQ(style->FullPath, site.style);
  TUnit* logo = Program().CurrentProject->GetUnit(0, 4);
  ASSERT_NE(logo, nullptr);
  ASSERT_EQ(logo->FullPath, site.logo);
  // Project maintenance and project search name the file as the project shows it.
  form->AddMessage("main.css: 2", "css/main.css", 3, 2, 1, 0);
  form->AddMessage("logo.gif", "logo.gif", 0, 0, 4, 0);
  form->Messages().OpenLine(0);
  ASSERT_EQ(form->PageCount(), 1);
  TMyEdit* page = form->ActiveEditor();
  EXPECT_EQ(page->FileName(), site.style);
  EXPECT_EQ(page->UnitIndex(), 1);
  EXPECT_EQ(page->RootIndex(), 0);
  EXPECT_EQ(page->CaretXY(), (TBufferCoord{3, 2}));
  EXPECT_TRUE(style->Open);
  page->SetCaretXY({1, 1});
  form->Messages().OpenLine(0);  // the open page again, not a second one
  EXPECT_EQ(form->PageCount(), 1);
  EXPECT_EQ(form->ActiveEditor()->CaretXY(), (TBufferCoord{3, 2}));
  testenv::Desktop().Clear();
  form->Messages().OpenLine(1);  // not a text file: no page, no word
  EXPECT_EQ(form->PageCount(), 1);
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

// Indexes move: after a file with a lower index left the project, and after another project
// opened, the line about main.css still opens main.css with the caret at its place.
TEST_F(WholeMessagePlace, SaidRightALineOpensTheFileItNames) {
  form->AddMessage("main.css: 2", site.style, 3, 2, 1, 0);
  auto expectStyleOpened = [&] {
    form->Messages().OpenLine(0);
    TMyEdit* page = form->ActiveEditor();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->FileName(), site.style);
    EXPECT_EQ(page->CaretXY(), (TBufferCoord{3, 2}));
    DropPages(*form);
  };

  form->Tree()->MenuNode = Node("index.html");
  testenv::Desktop().answers = {desktop::mrYes, desktop::mrNo};  // from the project, not the disk
  form->Action("RemoveUnit1")->DirectClick();
  ASSERT_EQ(Program().CurrentProject->GetUnit(0, 1)->FullPath, site.print);
  expectStyleOpened();

  const FixtureSite other = MakeFixtureSite("messageplace-other");
  form->OpenDocument(other.project);
  ASSERT_EQ(Program().CurrentProject->FileName, other.project);
  ASSERT_EQ(Program().CurrentProject->GetUnit(0, 1)->FullPath, other.style);
  expectStyleOpened();
}

}  // namespace
}  // namespace shelltest
