// The main window's server commands: "&Connect..." on roots that upload, and "Send &To" with
// the saved FTP servers.
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTreeWidget>

#include "platform/files/files.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shell/projtree.h"
#include "shellapi/optionsview.h"
#include "site/options/ftpserverfiles.h"
#include "tests/shell/barlinks.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// Starts the real main window on a fixture site with two saved FTP servers, one marked for the
// menu and one not, then drives the server commands through it. Upload commands end in a recording
// launcher and dialogs in queued answers, so the tests observe which root or dialog was reached.
// Menu states are recomputed explicitly before a test reads or clicks an entry that depends on
// them.
class PublishTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    site = MakeFixtureSite("publish");
    const std::string ftp = files::UserDataDir() + "FTP";
    ASSERT_TRUE(ForceDirectories(ftp));
    // Both files are written before Start, because the first "Send To" check expects "marked" with
    // no refresh in between.
    SaveServer(ftp + "\\marked.ftp", true);
    SaveServer(ftp + "\\unmarked.ftp", false);
    form = Start({site.project});
    ASSERT_NE(Program().CurrentProject, nullptr);
  }
  void TearDown() override {
    DropPages(*form);
    form.reset();
    // The launcher table outlives a test, and the entry set by a test captures that test's locals
    // by reference, so it must not survive into the next one.
    Launchers().clear();
    ShellTest::TearDown();
  }

  static void SaveServer(const std::string& file, bool inMenu) {
    TFTPInfo info;
    info.FTPServer = "127.0.0.1";
    info.FTPpass = "pass";
    info.FTPsavepass = true;
    ASSERT_TRUE(info.ExportClientSettings(file));
    SetFtpInSubmenu(file, inMenu);
  }

  // Gives the first node with this caption, or null when none matches.
  QTreeWidgetItem* Node(const std::string& caption) {
    for (QTreeWidgetItem* node : form->Tree()->AllNodes())
      if (TProjTree::Caption(node) == caption) return node;
    return nullptr;
  }

  // The saved servers of "Send To" (the mail commands stand beside them).
  TbxBarListItem* Servers() {
    TbxBarListItem* list = form->Bars().ListOf("FTPListM");
    EXPECT_TRUE(HasItem(form->MenuOf("File/Send &To")->ItemLinks(), list));
    return list;
  }

  std::vector<std::string> SendToEntries() { return Servers()->Items(); }

  FixtureSite site;
  std::unique_ptr<TMainForm> form;
};

TEST_F(PublishTest, ConnectStandsOnlyOnRootsThatUpload) {
  std::vector<TProjectRoot*> browsed;
  Launchers()["BrowseFtp"] = [&](const TLaunchPlace& place) {
    browsed.push_back(place.Root);
    return 0;
  };
  form->UpdateMenuStates();
  TProjectRoot* web = Program().CurrentProject->Roots[0].get();
  TProjectRoot* templates = Program().CurrentProject->Roots[1].get();
  web->Uploaded = true;
  templates->Uploaded = false;
  TbxBarButton* connect = form->Action("FTPConnect");
  const std::pair<const char*, bool> cases[] = {
      {"WWW", true}, {"Templates", false}, {"css", false}, {"index.html", false}};
  // A folder and a file hide the command even though "css" lies under WWW, whose Uploaded flag is
  // set: the node itself must be the root.
  for (const auto& [caption, shown] : cases) {
    form->Views().ProjTreeMenuItems(Node(caption));
    EXPECT_EQ(connect->Visible() == ivAlways, shown) << caption;
  }
  form->Tree()->MenuNode = Node("WWW");
  connect->Click();
  form->Tree()->MenuNode = Node("index.html");  // not a root: nothing
  connect->Click();
  // Exactly one recorded root shows both that the first click reached WWW and that the second
  // added nothing.
  EXPECT_EQ(browsed, std::vector<TProjectRoot*>{web});
}

TEST_F(PublishTest, SendToListsTheMarkedServersForAnOpenPage) {
  EXPECT_EQ(SendToEntries(), std::vector<std::string>{"marked"});
  OptionsViewHooks().SetFtpServers({"one", "two"});
  EXPECT_EQ(SendToEntries(), (std::vector<std::string>{"one", "two"}));
  TbxBarListItem* entry = Servers();
  ASSERT_TRUE(form->OpenFilePage(site.index, -1, -1));
  form->UpdateMenuStates();
  EXPECT_TRUE(entry->Enabled());
  DropPages(*form);
  form->UpdateMenuStates();
  EXPECT_FALSE(entry->Enabled());
}

TEST_F(PublishTest, ASavedServersDialogCancelledSendsNothing) {
  ASSERT_TRUE(form->OpenFilePage(site.index, -1, -1));
  form->UpdateMenuStates();
  TbxBarListItem* entry = Servers();
  ASSERT_TRUE(entry->Enabled());
  // Index 0 is "marked", the only server listed.
  entry->SetItemIndex(0);
  int asked = 0;
  // Returning 0 is QDialog::Rejected, the user's cancel.
  testenv::Desktop().modalAnswers = {[&](QDialog& dialog) {
    ++asked;
    EXPECT_EQ(dialog.objectName(), "SaveWebFrm");
    return 0;
  }};
  entry->Click();
  // Without this count, the empty message list below would also pass if no dialog had opened.
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

}  // namespace
}  // namespace shelltest
