// Publishing keeps what the server holds: a refused rename never costs the live copy (proftpd
// with RNTO denied), a confirmed store that the server neither sizes nor lists is not taken as
// sent, and a log-in with letters outside ASCII reaches vsftpd and proftpd as typed.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "site/ftp/ftpwork.h"
#include "site/ftpsetup/ftpsetupform.h"
#include "site/wizard/ftpwizform.h"
#include "tests/site/site_fixture.h"
#include "tests/support/ftp_test_server.h"
#include "tests/support/proftpd_test_server.h"
#include "tests/support/vsftpd_test_server.h"

namespace {

bool Sent(const TUnit& unit) { return unit.DateUploaded > EncodeDate(2021, 1, 1); }

void PutNative(const std::string& home, const std::string& path, const std::string& bytes) {
  const std::string file = files::FromNative(home + "/" + path);
  ASSERT_TRUE(ForceDirectories(ExtractFilePath(file)));
  ASSERT_TRUE(WriteFileBytes(file, bytes));
}

class ServerKeptTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    MakeSite();
    root->Uploaded = true;
  }

  void Point(int port, const std::string& user, const std::string& password) {
    root->FTP.FTPServer = "127.0.0.1";
    root->FTP.FTPport = port;
    root->FTP.FTPuser = user;
    root->FTP.FTPpass = password;
  }

  // Sends every file of the root through the wizard, with short time-outs.
  void Publish() {
    testenv::Desktop().Clear();
    TFTPWizForm wizard;
    wizard.NewWorker = [] {
      auto work = std::make_unique<TFTPWorkForm>();
      work->ConnectTimeoutMs = 3000;
      work->IdleTimeoutMs = 3000;
      return work;
    };
    wizard.RefreshBtnClick();
    wizard.OkBtnClick();
  }

  // The messages of the work log that hold text.
  size_t LogLinesWith(const std::string& text) {
    return size_t(std::count_if(window.messages.begin(), window.messages.end(), [&](const auto& m) {
      return m.text.find(text) != std::string::npos;
    }));
  }
};

// On proftpd with RNTO denied the first refused rename switches the root to direct uploads, once
// and said in the log: no live copy is deleted, no file but the first goes twice, no temporary
// stays, and a file whose direct upload is refused keeps its live copy and is named as not sent.
TEST_F(ServerKeptTest, ServerKeptLiveCopiesWhenProftpdRefusesRenames) {
  testenv::ProftpdTestServer server("user", "pass",
                                    "<Limit RNTO>\nDenyAll\n</Limit>\n"
                                    "PathDenyFilter \"locked\\.html$\"\n");
  ASSERT_TRUE(server.Started()) << server.Log();
  PutNative(server.Home(), "index.html", "the live index");
  PutNative(server.Home(), "locked.html", "the live locked page");
  PutNative(server.Home(), "docs/a.html", "the live a");
  TUnit& index = AddFile("", "", "index.html", "the new index");
  TUnit& locked = AddFile("", "", "locked.html", "the new locked page");
  TUnit& page = AddFile("docs", "", "a.html", "the new a");
  Point(server.Port(), "user", "pass");
  Publish();

  const std::map<std::string, std::string> expected{{"index.html", "the new index"},
                                                    {"locked.html", "the live locked page"},
                                                    {"docs/a.html", "the new a"}};
  EXPECT_EQ(testenv::FileTree(server.Home()), expected);
  EXPECT_TRUE(Sent(index));
  EXPECT_FALSE(Sent(locked));
  EXPECT_TRUE(Sent(page));
  EXPECT_EQ(LogLinesWith("не переименовывает файлы"_w), 1u);
  const auto& shown = testenv::Desktop().shown;
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(shown[0].text.starts_with("Не отправлены файлы корня WWW:\n"_w +
                                        files::ShownPathText(locked.FullPath) + ": "))
      << shown[0].text;

  size_t parts = 0;
  std::map<std::string, int> stored;
  for (const std::string& line : server.Commands()) {
    SCOPED_TRACE(line);
    const bool part = line.find(".bpx-part") != std::string::npos;
    EXPECT_FALSE(line.starts_with("DELE ") && !part);
    if (line.starts_with("STOR ")) part ? ++parts : ++stored[line.substr(5, line.rfind(' ') - 5)];
  }
  EXPECT_EQ(parts, 1u);  // the first file's, before the refused rename
  for (const auto& [name, count] : stored) EXPECT_EQ(count, 1) << name;
}

// A server that refuses SIZE, hides names starting with a dot and confirms a store whose data it
// never read: the temporary, moved to a name its listing shows, is found empty, so the live copy
// keeps its name and bytes, the file is named as not sent and not recorded as sent.
TEST_F(ServerKeptTest, ServerKeptTheLiveCopyWhenAStoreIsNeitherSizedNorListed) {
  testenv::FtpTestServer server({"--refuse-size", "--hide-dot-files", "--close-data-unread",
                                 "a.html", "--drop-data-reply", "226 Transfer complete."});
  ASSERT_TRUE(server.Started());
  PutNative(server.Home(), "a.html", "the live page");
  TUnit& page = AddFile("", "", "a.html", "the new page");
  Point(server.Port(), "user", "pass");
  Publish();

  const std::map<std::string, std::string> expected{{"a.html", "the live page"}};
  EXPECT_EQ(testenv::FileTree(server.Home()), expected);
  EXPECT_FALSE(Sent(page));
  const auto& shown = testenv::Desktop().shown;
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0].text,
            "Не отправлены файлы корня WWW:\n"_w + files::ShownPathText(page.FullPath) +
                ": Сервер FTP подтвердил приём файла, но хранит 0 байт вместо 12."_w);
}

// Types the log-in into the FTP settings dialog and presses OK.
std::function<int(QDialog&)> TypeLogIn(const QString& user, const QString& password) {
  return [user, password](QDialog& dialog) {
    dialog.show();
    dialog.findChild<QLineEdit*>("HostEd")->setText("127.0.0.1");
    dialog.findChild<QLineEdit*>("LoginEd")->setText(user);
    dialog.findChild<QLineEdit*>("PassEd")->setText(password);
    dialog.findChild<QPushButton*>("OkBtn")->click();
    dialog.hide();
    return dialog.result() == QDialog::Accepted ? int(desktop::mrOk) : int(desktop::mrCancel);
  };
}

struct TLogInCase {
  const char* server;
  const char* user;
  const char* password;
};

// A log-in typed with Cyrillic letters, or with letters Windows-1251 lacks, is stored in the site
// file, comes back into the dialog letter for letter, and logs in to servers holding it as UTF-8:
// vsftpd with the password on its list, proftpd with the user of its own file.
TEST_F(ServerKeptTest, ServerKeptLogInsTypedOutsideAscii) {
  const TLogInCase cases[] = {
      {"vsftpd", "anonymous", "пароль"},
      {"vsftpd", "anonymous", "pässwörd"},
      {"proftpd", "редактор", "pässwörd ✓"},
  };
  for (const TLogInCase& c : cases) {
    SCOPED_TRACE(std::string(c.server) + " " + c.password);
    const QString user = QString::fromUtf8(c.user), password = QString::fromUtf8(c.password);
    std::unique_ptr<testenv::VsftpdTestServer> vsftpd;
    std::unique_ptr<testenv::ProftpdTestServer> proftpd;
    int port = 0;
    if (std::string(c.server) == "vsftpd") {
      const std::string list = testenv::FreshDir("passwords") + "list";
      ASSERT_TRUE(WriteFileBytes(list, std::string(c.password) + "\n"));
      vsftpd = std::make_unique<testenv::VsftpdTestServer>(
          "no_anon_password=NO\nsecure_email_list_enable=YES\nemail_password_file=" +
          files::ToNative(list) + "\n");
      ASSERT_TRUE(vsftpd->Started()) << vsftpd->Log();
      port = vsftpd->Port();
    } else {
      proftpd = std::make_unique<testenv::ProftpdTestServer>(c.user, c.password);
      ASSERT_TRUE(proftpd->Started()) << proftpd->Log();
      port = proftpd->Port();
    }

    TFTPInfo typed;
    typed.FTPsavepass = true;
    testenv::Desktop().modalAnswers.push_back(TypeLogIn(user, password));
    ASSERT_TRUE(EditFtpSettings(typed));
    const std::string site = testenv::FreshDir("site") + "site.ftp";
    ASSERT_TRUE(typed.ExportClientSettings(site));
    TFtpSetupForm form;
    form.LoadFtpFile(site);
    EXPECT_EQ(form.findChild<QLineEdit*>("LoginEd")->text(), user);
    EXPECT_EQ(form.findChild<QLineEdit*>("PassEd")->text(), password);

    TFTPInfo stored;
    ASSERT_TRUE(stored.ImportClientSettings(site));
    stored.FTPport = port;
    TFTPWorkForm work;
    work.FInfo = stored;
    work.ConnectTimeoutMs = 3000;
    work.IdleTimeoutMs = 3000;
    EXPECT_NO_THROW(work.ConnectSite());
    work.FinishFTPWork();
  }
}

}  // namespace
