// A publish sends what it opened beneath the site's folder, never what a name leads to: a link
// that leaves the site, a hard link or another user's file in a team folder are named as not
// sent, with why, on the wizard's road and on Publish File alike. The other user is a real
// second uid ("daemon"); without root the tests are skipped.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "site/publishfile.h"
#include "site/wizard/ftpwizform.h"
#include "tests/site/publish_files.h"
#include "tests/site/site_fixture.h"
#include "tests/support/ftp_test_server.h"

namespace {

constexpr const char* kSecret = "-----BEGIN PRIVATE KEY----- of the user";

class FilesByDescriptorPublish : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    const passwd* other = getpwnam("daemon");
    if (geteuid() != 0 || !other) GTEST_SKIP() << "a second local user (daemon) needs root";
    otherUid = other->pw_uid;
    MakeUploadSite();
    // A team folder: others may put files there.
    ASSERT_EQ(chmod(NativeRoot().c_str(), 0777), 0);
    secret = files::ToNative(IncludeTrailingBackslash(project->GetRootDir()) + "notes.txt");
    PutNative(secret, kSecret);
    ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
  }

  // A page of the root whose name another user replaced by what make puts there.
  TUnit& Planted(const std::string& name, const std::function<int(const std::string&)>& make) {
    TUnit& unit = AddFile("", "", name, "the page the editor shows");
    const std::string native = files::ToNative(unit.FullPath);
    unlink(native.c_str());
    EXPECT_EQ(make(native), 0) << name;
    return unit;
  }

  void Point(int port) {
    root->FTP.FTPServer = "127.0.0.1";
    root->FTP.FTPport = port;
    root->FTP.FTPuser = "user";
    root->FTP.FTPpass = "pass";
  }

  // Everything the server holds, with no byte of the secret among it.
  static void ExpectNoSecret(const std::map<std::string, std::string>& tree) {
    for (const auto& [name, bytes] : tree)
      EXPECT_EQ(bytes.find("PRIVATE KEY"), std::string::npos) << name << " reached the server";
  }

  uid_t otherUid = 0;
  std::string secret;
};

TEST_F(FilesByDescriptorPublish, OnlyFilesBeneathTheSiteGoAndTheOthersAreNamedWithWhy) {
  AddFile("", "", "index.html", "the index");
  Planted("inner.html", [](const std::string& at) { return symlink("index.html", at.c_str()); });
  TUnit& relative = Planted(
      "about.html", [](const std::string& at) { return symlink("../notes.txt", at.c_str()); });
  TUnit& absolute = Planted(
      "abs.html", [this](const std::string& at) { return symlink(secret.c_str(), at.c_str()); });
  TUnit& hard = Planted("hard.html",
                        [this](const std::string& at) { return link(secret.c_str(), at.c_str()); });
  TUnit& theirs = AddFile("", "", "theirs.html", "a page of another user");
  ASSERT_EQ(chown(files::ToNative(theirs.FullPath).c_str(), otherUid, otherUid), 0);

  testenv::FtpTestServer server;
  ASSERT_TRUE(server.Started());
  Point(server.Port());
  testenv::Desktop().Clear();
  auto wizard = Wizard();
  wizard->findChild<QCheckBox*>("IgnorChk")->setChecked(true);
  wizard->RefreshBtnClick();
  wizard->OkBtnClick();

  const auto tree = testenv::FileTree(server.Home());
  ExpectNoSecret(tree);
  EXPECT_EQ(tree, (std::map<std::string, std::string>{{"index.html", "the index"},
                                                      {"inner.html", "the index"}}));
  const auto& shown = testenv::Desktop().shown;
  ASSERT_FALSE(shown.empty());
  const std::string& list = shown.front().text;
  const struct {
    const TUnit* unit;
    std::string why;
  } refused[] = {
      {&relative, "за пределы папки сайта"_w},
      {&absolute, "за пределы папки сайта"_w},
      {&hard, "жёсткая ссылка"_w},
      {&theirs, "файл пользователя daemon"_w},
  };
  for (const auto& r : refused) {
    const std::string name = files::ShownPathText(r.unit->FullPath);
    const size_t at = list.find(name);
    ASSERT_NE(at, std::string::npos) << name << " is not named in:\n" << list;
    const std::string line = list.substr(at, list.find('\n', at) - at);
    EXPECT_NE(line.find(r.why), std::string::npos) << line;
    EXPECT_FALSE(Sent(*r.unit)) << name;
  }
}

// F5 on a page whose name now leads out of the site: nothing goes, the message list says why.
TEST_F(FilesByDescriptorPublish, PublishFileSendsNothingALinkLeadsTo) {
  TUnit& page = Planted("about.html",
                        [](const std::string& at) { return symlink("../notes.txt", at.c_str()); });
  testenv::FtpTestServer server;
  ASSERT_TRUE(server.Started());
  Point(server.Port());
  testenv::Desktop().Clear();
  testenv::FakePage active(page.FullPath, page.Index, root->RootID);
  PublishFile(&active);

  EXPECT_EQ(testenv::FileTree(server.Home()), (std::map<std::string, std::string>{}));
  EXPECT_FALSE(Sent(page));
  ASSERT_FALSE(window.messages.empty());
  const std::string& said = window.messages.back().text;
  EXPECT_NE(said.find("не отправлен"_w), std::string::npos) << said;
  EXPECT_NE(said.find("за пределы папки сайта"_w), std::string::npos) << said;
}

}  // namespace
