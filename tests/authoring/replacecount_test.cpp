// What a project-wide replace counts in its question is what it writes: a page whose name holds a
// link another user put there, and a page an unfinished save left cut, are named in the message
// list with their cause, counted among the files it cannot change, and left as they are.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>

#include "authoring/find/findform.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "tests/authoring/authoring_fixture.h"
#include "tests/support/kept_cut.h"
#include "tests/support/stranger_folder.h"

namespace {

using testenv::Desktop;

class ReplaceCount : public AuthoringTest {
 protected:
  // Asks for "ab" replaced by "cd" over the project; the question's text.
  std::string AskToReplace(int answer) {
    form.Pages->setCurrentIndex(1);
    form.FormShow();
    form.AllProjChk->setChecked(true);
    form.FindTextBox->setCurrentText("ab");
    form.ReplaceTextBox->setCurrentText("cd");
    Desktop().Clear();
    Desktop().answers = {answer};
    form.ReplaceBtnClick();
    return Desktop().shown.empty() ? "" : Desktop().shown.front().text;
  }
  // The message list's line naming the file; "" when none does.
  std::string Named(const std::string& path) const {
    for (const std::string& line : shell.messages)
      if (line.find(files::ShownPathText(path)) != std::string::npos) return line;
    return {};
  }

  TFindForm form;
};

std::string Question(int hits, int files, int refused) {
  return "Найдено совпадений: "_w + std::to_string(hits) + ", файлов: "_w + std::to_string(files) +
         ".\r\n" + "Файлов, которые нельзя изменить (причины в списке сообщений): "_w +
         std::to_string(refused) + ".\r\n" + "Изменить во всем проекте (отмена невозможна)?"_w;
}

class FilesByDescriptorReplaceCount : public ReplaceCount {};

TEST_F(FilesByDescriptorReplaceCount, APageWhereAnotherUserPutALinkIsNamedNotCounted) {
  testenv::StrangerFolder team("replacecount");
  if (!team.Ready()) GTEST_SKIP() << team.Why();
  MakeSite();
  TUnit& mine = AddFile("", "", "mine.htm", "ab ab\r\n");
  TUnit& shared = AddListed("", "", "team.htm");
  shared.FullPath = team.Dir() + "team.htm";
  const std::string notes = testenv::FreshDir("replacecount-home") + "notes.txt";
  ASSERT_TRUE(WriteFileBytes(notes, "ab private ab ab\r\n"));
  ASSERT_TRUE(team.PlantLink("team.htm", files::ToNative(notes)));

  EXPECT_EQ(AskToReplace(desktop::mrCancel), Question(2, 1, 1));
  const std::string named = Named(shared.FullPath);
  EXPECT_NE(named.find("ссылка на файл "_w + files::ShownPathText(notes)), std::string::npos)
      << named;

  AskToReplace(desktop::mrOk);
  EXPECT_EQ(testenv::Slurp(mine.FullPath), "cd cd\r\n");
  EXPECT_EQ(testenv::Slurp(notes), "ab private ab ab\r\n");
  EXPECT_EQ(Desktop().shown.back().text, "Произведено замен: 2"_w);
}

class WorkSurvivesReplaceCount : public ReplaceCount {};

TEST_F(WorkSurvivesReplaceCount, ACutPageIsNamedNotCounted) {
  MakeSite();
  TUnit& cut = AddFile("", "", "cut.html", "<p>ab ab old text, longer than the new one</p>\r\n");
  TUnit& whole = AddFile("", "", "whole.html", "<p>ab</p>\r\n");
  const std::string meant = "<p>ab ab new</p>\r\n";
  ASSERT_TRUE(testenv::LeaveCutSave(files::ToNative(cut.FullPath), meant, meant.size()));
  const std::string cutBytes = testenv::Slurp(cut.FullPath);
  ASSERT_NE(cutBytes.find("ab"), std::string::npos);

  EXPECT_EQ(AskToReplace(desktop::mrCancel), Question(1, 1, 1));
  const std::string named = Named(cut.FullPath);
  EXPECT_NE(named.find("прерванного сохранения"_w), std::string::npos) << named;

  AskToReplace(desktop::mrOk);
  EXPECT_EQ(testenv::Slurp(whole.FullPath), "<p>cd</p>\r\n");
  EXPECT_EQ(testenv::Slurp(cut.FullPath), cutBytes);
  EXPECT_EQ(Desktop().shown.back().text, "Произведено замен: 1"_w);
}

}  // namespace
