// Another user puts a link at the open project's file: the save's question says where the link
// leads and whose that file is, its default writes nothing, and Yes replaces the link by the
// project's own file, leaving the linked file as it was.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QMessageBox>
#include <QPushButton>
#include <filesystem>

#include "platform/desktop/desktop.h"
#include "platform/desktop/messagebuttons.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shell/session/projectsession.h"
#include "tests/shell/loosepages_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;

class NobodyElseLink : public SiteTest {};

TEST_F(NobodyElseLink, TheQuestionNamesWhereAPlantedLinkLeadsAndItsDefaultWritesNothing) {
  const passwd* daemon = getpwnam("daemon");
  if (!daemon) GTEST_SKIP() << "no user daemon";
  const std::string theirs = testenv::FreshDir("nobodyelse-theirs") + "theirs.txt";
  const std::string theirsNative = files::ToNative(theirs), bpj = files::ToNative(site.project);
  ASSERT_TRUE(WriteFileBytes(theirs, "theirs"));
  ASSERT_EQ(chown(theirsNative.c_str(), daemon->pw_uid, daemon->pw_gid), 0);
  ASSERT_EQ(chmod(theirsNative.c_str(), 0666), 0);
  ASSERT_EQ(unlink(bpj.c_str()), 0);
  ASSERT_EQ(symlink(theirsNative.c_str(), bpj.c_str()), 0);

  TProject* project = Program().CurrentProject;
  project->FTP.FTPServer = "ftp.example.org";
  project->FTP.FTPpass = "Zk7-only-mine";
  project->FTP.FTPsavepass = true;
  project->Modified = true;
  testenv::Desktop().shown.clear();
  EXPECT_FALSE(SaveProjectFile(project->FileName));  // the box's default
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  const testenv::ShownMessage& asked = testenv::Desktop().shown[0];
  EXPECT_NE(asked.buttons & desktop::mbDefaultCancel, 0);
  EXPECT_EQ(asked.text,
            "Файл проекта "_w + files::ShownPathText(site.project) +
                " изменен внешней программой!\nТеперь это ссылка на файл "_w +
                files::ShownPathText(theirs) +
                " пользователя daemon; «Да» запишет на это место новый файл проекта, а "
                "тот файл не изменится.\nЗаписать поверх него изменения проекта? "
                "(Нет - перегрузить проект из файла)\nНесохраненные изменения проекта будут "
                "потеряны."_w);
  EXPECT_TRUE(fs::is_symlink(bpj));
  EXPECT_EQ(testenv::Slurp(theirs), "theirs");

  // Yes replaces the link by the user's own file; the linked file stays as it was.
  testenv::Desktop().answers = {desktop::mrYes};
  ASSERT_TRUE(SaveProjectFile(project->FileName));
  EXPECT_FALSE(fs::is_symlink(bpj));
  EXPECT_NE(testenv::Slurp(site.project).find("Zk7-only-mine"), std::string::npos);
  struct stat info {};
  ASSERT_EQ(stat(bpj.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(info.st_uid, geteuid());
  EXPECT_EQ(testenv::Slurp(theirs), "theirs");
  ASSERT_EQ(stat(theirsNative.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0666u);
}

// The real box opens with Cancel as its default button: Enter writes nothing.
TEST(NobodyElseQuestion, ABoxWithCancelAsItsDefaultOpensOnCancel) {
  QMessageBox box;  // never shown
  const auto buttons = desktop::AddMessageButtons(
      box, desktop::mbYes | desktop::mbNo | desktop::mbCancel | desktop::mbDefaultCancel);
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[2].second, desktop::mrCancel);
  EXPECT_EQ(box.defaultButton(), buttons[2].first);
}

}  // namespace
}  // namespace shelltest
