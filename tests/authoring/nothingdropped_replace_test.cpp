// A project-wide replace over a page an unfinished save left cut: the page is left as it is, with
// the copy of its old text, and the message list names it; the other pages are replaced.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>

#include "authoring/find/findform.h"
#include "platform/files/files.h"
#include "platform/files/keptcopies.h"
#include "platform/text/wintext.h"
#include "tests/authoring/authoring_fixture.h"
#include "tests/support/kept_cut.h"

namespace {

using testenv::Desktop;

class NothingDroppedReplace : public AuthoringTest {};

TEST_F(NothingDroppedReplace, AProjectReplaceLeavesACutPageAloneAndNamesIt) {
  MakeSite();
  TUnit& cut = AddFile("", "", "cut.html", "<p>ab old text, longer than the new one</p>\r\n");
  TUnit& whole = AddFile("", "", "whole.html", "<p>ab</p>\r\n");
  const std::string meant = "<p>ab new</p>\r\n";
  ASSERT_TRUE(testenv::LeaveCutSave(files::ToNative(cut.FullPath), meant, meant.size()));
  const std::string cutBytes = testenv::Slurp(cut.FullPath);

  TFindForm form;
  form.Pages->setCurrentIndex(1);
  form.FormShow();
  form.AllProjChk->setChecked(true);
  form.FindTextBox->setCurrentText("ab");
  form.ReplaceTextBox->setCurrentText("cd");
  Desktop().answers = {desktop::mrOk};
  form.ReplaceBtnClick();

  EXPECT_EQ(testenv::Slurp(whole.FullPath), "<p>cd</p>\r\n");
  EXPECT_EQ(testenv::Slurp(cut.FullPath), cutBytes);
  bool named = false;
  for (const std::string& line : shell.messages)
    named = named || line.find(files::ShownPathText(cut.FullPath)) != std::string::npos;
  EXPECT_TRUE(named);
  // Its opening still finds it cut, and the old text there to put back.
  const files::TKeptCopy kept = files::CheckKeptCopy(cut.FullPath);
  EXPECT_EQ(kept.kind, files::KeptKind::Cut);
  ASSERT_TRUE(files::PutBackKeptCopy(cut.FullPath));
  EXPECT_EQ(testenv::Slurp(cut.FullPath), "<p>ab old text, longer than the new one</p>\r\n");
}

}  // namespace
