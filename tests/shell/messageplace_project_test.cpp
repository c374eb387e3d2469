// A double click on a message that points into the open project: the project's file by its
// root and file index, whatever file name the line carries.
#include "platform/wintext.h"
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

}  // namespace
}  // namespace shelltest
