// A page's server script reads files beneath the project's roots only: a file elsewhere (the
// user's key), the clipboard or the user's details are refused and named in a page of another
// user; the user's own page asks once, naming them, and Enter refuses. The other user is a real
// second uid ("daemon"); without root the tests are skipped.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/openedfile.h"
#include "platform/text/wintext.h"
#include "site/ftp/preparepasses.h"
#include "tests/site/site_fixture.h"

namespace {

constexpr const char* kKey = "-----BEGIN OPENSSH PRIVATE KEY-----";
constexpr const char* kClip = "the user's clipboard";

class FilesByDescriptorIncludes : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    const passwd* other = getpwnam("daemon");
    if (geteuid() != 0 || !other) GTEST_SKIP() << "a second local user (daemon) needs root";
    otherUid = other->pw_uid;
    MakeSite();
    const std::string home = testenv::FreshDir("include-home");
    ASSERT_TRUE(ForceDirectories(home + ".ssh"));
    key = home + ".ssh\\id_rsa";
    ASSERT_TRUE(WriteFileBytes(key, kKey));
    AddFile("", "", "part.txt", "PART", 1);
    const TUnit& unit = AddFile("", "", "team.html", "<html>");
    page = unit.FullPath;
    pageIndex = unit.Index;
    clipboardBefore = QGuiApplication::clipboard()->text();
    QGuiApplication::clipboard()->setText(kClip);
  }
  void TearDown() override {
    if (qGuiApp && !page.empty()) QGuiApplication::clipboard()->setText(clipboardBefore);
    SiteTest::TearDown();
  }

  // The page's copy expanded as a publish or a preview expands it, for a page of owner.
  std::string Expanded(unsigned owner) {
    const std::string copy = testenv::FreshDir("include-copy") + "team.html.~ftp";
    EXPECT_TRUE(WriteFileBytes(copy, "<html><% include \"" + files::ShownPathText(key) +
                                         "\" %>|<% print $clipboard %>|<% print $usermail %>|"
                                         "<% include \"part.txt\" %></html>"));
    window.messages.clear();
    testenv::Desktop().shown.clear();
    ExpandServerIncludes(copy, page, root->RootID, pageIndex, owner);
    return testenv::Slurp(copy);
  }

  std::string Messages() const {
    std::string all;
    for (const auto& line : window.messages) all += line.text + "\n";
    return all;
  }

  uid_t otherUid = 0;
  std::string key, page;
  int pageIndex = -1;
  QString clipboardBefore;
};

TEST_F(FilesByDescriptorIncludes, AnotherUsersPageReadsNothingOutsideTheSite) {
  const std::string out = Expanded(otherUid);
  EXPECT_EQ(out, "<html>|||PART\r\n</html>");
  EXPECT_TRUE(testenv::Desktop().shown.empty()) << "nobody is asked about another user's page";
  const std::string said = Messages();
  EXPECT_NE(said.find(files::ShownPathText(key)), std::string::npos) << said;
  EXPECT_NE(said.find("$clipboard"), std::string::npos) << said;
  EXPECT_NE(said.find("$usermail"), std::string::npos) << said;
  EXPECT_NE(said.find("daemon"), std::string::npos) << said;
}

TEST_F(FilesByDescriptorIncludes, TheUsersOwnPageAsksOnceAndEnterRefuses) {
  EXPECT_EQ(Expanded(files::UserUid()), "<html>|||PART\r\n</html>");
  const auto& shown = testenv::Desktop().shown;
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].buttons & desktop::mbDefaultNo, 0);
  EXPECT_NE(shown[0].text.find(files::ShownPathText(key)), std::string::npos) << shown[0].text;
  EXPECT_NE(shown[0].text.find("$clipboard"), std::string::npos) << shown[0].text;

  testenv::Desktop().answers = {desktop::mrYes};
  const std::string out = Expanded(files::UserUid());
  EXPECT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_NE(out.find(kKey), std::string::npos) << out;
  EXPECT_NE(out.find(kClip), std::string::npos) << out;
}

}  // namespace
