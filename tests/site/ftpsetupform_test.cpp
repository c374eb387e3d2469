// The FTP settings dialog: reading site files, the empty-host question, Cancel and OK.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <fstream>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "site/ftpsetup/ftpsetupform.h"
#include "tests/support/test_env.h"

namespace {

// Tests the FTP settings dialog from two sides: what FInfo holds after a site file went through
// LoadFtpFile and StoreToInfo, and what EditFtpSettings leaves in the caller's info once the
// dialog is answered. For the second kind, the callback that works the dialog and the answers to
// message boxes are queued in the test desktop first, since EditFtpSettings does not come back
// until the dialog has been dealt with.
std::string WriteSiteFile(const std::string& text) {
  const std::string path = testenv::FreshDir("ftpsite") + "site.ftp";
  std::ofstream(files::ToNative(path, files::Access::Write), std::ios::binary) << text;
  return path;
}

// FInfo is read only after StoreToInfo, and it is returned by value because the form ends here.
TFTPInfo Loaded(const std::string& text) {
  TFtpSetupForm form;
  EXPECT_TRUE(form.LoadFtpFile(WriteSiteFile(text)));
  form.StoreToInfo();
  return form.FInfo;
}

TEST(FtpSetupForm, LoadFtpFileDefaults) {
  struct Case {
    const char* text;
    std::string host, login, pass, proxyPass;
    int port, socksType;
    bool savePass, binary;
  };
  // Each section's savepass governs its own password: 0 under [MAIN] turns "secret" into "", while
  // 0 under [PROXY] drops "pp" and leaves the main password at its default.
  const Case cases[] = {
      {"", "localhost", "anonymous", "527@", "", 21, -1, true, true},
      {"[MAIN]\nsavepass=1\n", "localhost", "anonymous", "527@", "", 21, -1, true, true},
      {"[MAIN]\nsavepass=0\nassword=secret\n", "localhost", "anonymous", "", "", 21, -1, false,
       true},
      {"[MAIN]\nURL=ftp.example.org\nlogin=bob\nport=2121\nassword=pw\nbinarymode=0\n"
       "[PROXY]\ntype=2\nsavepass=1\nassword=pp\n",
       "ftp.example.org", "bob", "pw", "pp", 2121, 2, true, false},
      {"[PROXY]\nsavepass=0\nassword=pp\n", "localhost", "anonymous", "527@", "", 21, -1, true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TFTPInfo info = Loaded(c.text);
    EXPECT_EQ(info.FTPServer, c.host);
    EXPECT_EQ(info.FTPuser, c.login);
    EXPECT_EQ(info.FTPpass, c.pass);
    EXPECT_EQ(info.ProxyPass, c.proxyPass);
    EXPECT_EQ(info.FTPport, c.port);
    EXPECT_EQ(info.SocksType, c.socksType);
    EXPECT_EQ(info.FTPsavepass, c.savePass);
    EXPECT_EQ(info.FTPbinary, c.binary);
  }
}

TFTPInfo SampleInfo() {
  TFTPInfo info;
  info.FTPServer = "ftp.example.org";
  info.FTPDir = "/htdocs";
  info.FTPuser = "user";
  info.FTPpass = "pass";
  info.FTPport = 2121;
  info.FTPuseproxy = true;
  info.SocksType = 3;
  info.ProxyServer = "proxy";
  return info;
}

// Compares the eight fields SampleInfo sets; a field added there has to be added here too, or a
// change to it goes unnoticed.
bool Same(const TFTPInfo& a, const TFTPInfo& b) {
  return a.FTPServer == b.FTPServer && a.FTPDir == b.FTPDir && a.FTPuser == b.FTPuser &&
         a.FTPpass == b.FTPpass && a.FTPport == b.FTPport && a.FTPuseproxy == b.FTPuseproxy &&
         a.SocksType == b.SocksType && a.ProxyServer == b.ProxyServer;
}

// Answers the dialog: sets the host text, then presses OK or Cancel.
std::function<int(QDialog&)> Press(const char* button, QString host) {
  // Runs later, inside the modal call, so the host is captured by value. A dialog that did not
  // accept OK still has the result Rejected and so reports mrCancel.
  return [button, host](QDialog& dialog) {
    dialog.show();
    dialog.findChild<QLineEdit*>("HostEd")->setText(host);
    dialog.findChild<QPushButton*>(button)->click();
    dialog.hide();
    return dialog.result() == QDialog::Accepted ? int(desktop::mrOk) : int(desktop::mrCancel);
  };
}

TEST(FtpSetupForm, CancelKeepsWhatItWasGivenOkTakesTheEdits) {
  auto& desk = testenv::Desktop();
  TFTPInfo info = SampleInfo();
  desk.modalAnswers.push_back(Press("CloseBtn", "changed"));
  EXPECT_FALSE(EditFtpSettings(info));
  EXPECT_TRUE(Same(info, SampleInfo()));

  // Cancel left info equal to the sample, so this round starts from the same values and only the
  // host may differ.
  desk.modalAnswers.push_back(Press("OkBtn", "changed"));
  EXPECT_TRUE(EditFtpSettings(info));
  TFTPInfo expected = SampleInfo();
  expected.FTPServer = "changed";
  EXPECT_TRUE(Same(info, expected));
}

TEST(FtpSetupForm, AnEmptyHostAsksAndNoKeepsTheDialogOpen) {
  auto& desk = testenv::Desktop();
  TFTPInfo info = SampleInfo();
  // No leaves the dialog unaccepted, so the callback ends it as cancelled and the call returns
  // false.
  desk.answers = {desktop::mrNo};
  desk.modalAnswers.push_back(Press("OkBtn", ""));
  EXPECT_FALSE(EditFtpSettings(info));
  ASSERT_EQ(desk.shown.size(), 1u);
  EXPECT_EQ(desk.shown[0].text, "Хост не определен. Продолжить?"_w);

  desk.answers = {desktop::mrYes};
  desk.modalAnswers.push_back(Press("OkBtn", ""));
  EXPECT_TRUE(EditFtpSettings(info));
  EXPECT_EQ(info.FTPServer, "");
}

TEST(FtpSetupForm, BothPasswordsAreMasked) {
  TFtpSetupForm form;
  EXPECT_EQ(form.findChild<QLineEdit*>("PassEd")->echoMode(), QLineEdit::Password);
  EXPECT_EQ(form.findChild<QLineEdit*>("PPassEd")->echoMode(), QLineEdit::Password);
}

}  // namespace
