// The question about saving the project's changes names the project and its unsaved pages, and a
// No keeps what publishing recorded about the server: it is no change the user can refuse.
#include <QDialog>
#include <cmath>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "platform/time/datetime.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "site/launchers.h"
#include "site/wizard/ftpwizform.h"
#include "tests/shell/loosepages_fixture.h"
#include "tests/support/ftp_test_server.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using desktop::mrCancel;
using desktop::mrNo;
using desktop::mrYes;

class UserSaidProjectTest : public SiteTest {
 protected:
  void Answer(std::initializer_list<int> answers) {
    testenv::Desktop().Clear();
    testenv::Desktop().answers.assign(answers.begin(), answers.end());
  }
};

TEST_F(UserSaidProjectTest, UserSaidTheCloseQuestionNamesTheProjectAndItsUnsavedPages) {
  ASSERT_TRUE(form->OpenFilePage(site.index, 0, 0));
  form->ActiveEditor()->SetSelText("<p>x</p>");
  ASSERT_TRUE(form->OpenFilePage(site.style, 1, 0));
  form->ActiveEditor()->SetSelText("/* x */");
  const std::string question = SiteCloseQuestion(site, "index.html, main.css");
  Answer({mrCancel});
  form->Action("CloseProjM")->DirectClick();
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{question});
  Answer({mrCancel});
  EXPECT_FALSE(form->Life().FormCloseQuery());
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{question});
  // "Закрыть все" asks about each page first, then about the project alone.
  Program().CurrentProject->Modified = true;
  Answer({mrNo, mrNo, mrCancel});
  form->Action("CloseAllFileM")->DirectClick();
  ASSERT_EQ(ShownTexts().size(), 3u);
  EXPECT_EQ(ShownTexts()[2], SiteCloseQuestion(site, ""));
  EXPECT_NE(Program().CurrentProject, nullptr);
}

// Both publishes, a file's and the project's, to a server on this machine; then No.
TEST_F(UserSaidProjectTest, UserSaidNoKeepsWhatBothPublishesRecorded) {
  RegisterSiteLaunchers();  // as the program does at its start
  testenv::FtpTestServer server;
  ASSERT_TRUE(server.Started());
  TProject& project = *Program().CurrentProject;
  TProjectRoot& web = *project.Roots[0];
  // The root made a published one, with all its files, as its properties dialog does on "Да".
  web.Uploaded = true;
  for (auto& unit : web.Units) unit->Upload = true;
  web.FTP.FTPServer = "127.0.0.1";
  web.FTP.FTPport = server.Port();
  web.FTP.FTPuser = "user";
  web.FTP.FTPpass = "pass";
  const TDateTime before = web.Units[0]->DateUploaded;
  // The publishes an hour after the project was saved: their dates tell from the saved ones.
  const TDateTime later = Now() + 1.0 / 24;
  SetClockForTesting([later] { return later; });

  ASSERT_TRUE(form->OpenFilePage(site.index, 0, 0));
  Answer({});
  form->Action("Sendfile1")->DirectClick();
  ASSERT_EQ(ShownTexts(), std::vector<std::string>{});
  ASSERT_GT(web.Units[0]->DateUploaded, before);

  Answer({mrYes});  // the wizard's "work done, close?"
  testenv::Desktop().modalAnswers.push_back([](QDialog& dialog) {
    auto& wizard = dynamic_cast<TFTPWizForm&>(dialog);
    wizard.RefreshBtnClick();
    wizard.OkBtnClick();
    return int(desktop::mrOk);
  });
  ASSERT_TRUE(form->Action("Send1")->Enabled());
  form->Action("Send1")->DirectClick();
  ASSERT_TRUE(testenv::Desktop().modalAnswers.empty());  // the wizard ran
  ASSERT_GT(web.Units[1]->DateUploaded, before);         // main.css went with the project
  std::vector<TDateTime> sent;
  for (const auto& unit : web.Units) sent.push_back(unit->DateUploaded);
  const TDateTime lastFtp = project.LastFTP;

  Answer({mrNo});
  form->Action("CloseProjM")->DirectClick();
  ASSERT_EQ(Program().CurrentProject, nullptr);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{SiteCloseQuestion(site, "")});

  form->OpenDocument(site.project);
  ASSERT_NE(Program().CurrentProject, nullptr);
  const TProject& reopened = *Program().CurrentProject;
  EXPECT_EQ(reopened.LastFTP, std::floor(lastFtp));  // the project file holds its day
  const double second = 1.0 / 86400;
  const TProjectRoot& reopenedWeb = *reopened.Roots[0];
  ASSERT_EQ(reopenedWeb.Units.size(), sent.size());
  for (size_t i = 0; i < sent.size(); ++i)
    EXPECT_NEAR(reopenedWeb.Units[i]->DateUploaded, sent[i], second) << reopenedWeb.Units[i]->Name;
  // What the user refused stays refused: the root's server settings were never saved.
  EXPECT_FALSE(reopenedWeb.Uploaded);
  EXPECT_TRUE(reopenedWeb.FTP.FTPServer.empty());
}

}  // namespace
}  // namespace shelltest
