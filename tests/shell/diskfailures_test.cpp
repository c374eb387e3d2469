// The main window on a real full disk and a read-only one: no answer costs a file, a failed
// save keeps the window and says why, a No writes nothing, and settings that cannot be written
// are said at start.
#include <QListWidget>
#include <algorithm>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/settings/regstore.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/sysuser.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using desktop::mrNo;
using desktop::mrYes;

// Puts the main window through saves, closes and starts while a small disk is full, a folder is
// mounted read-only, or a folder sits where the settings file belongs. Tests queue the dialog
// answers on the test desktop, act on the window, then compare the whole list of shown texts and
// the bytes on disk. The desktop is cleared just before the step under test, so the list holds
// that step's messages in order. The fixtures build on one another: the base owns the window, the
// derived ones add a read-only project or the settings store.
std::vector<std::string> Shown() {
  std::vector<std::string> texts;
  for (const auto& m : testenv::Desktop().shown) texts.push_back(m.text);
  return texts;
}

std::string Native(const std::string& winPath) {
  return std::string(files::ToNative(winPath));
}

class DiskFailureTest : public ShellTest {
 protected:
  // The window may be null here: a test can skip before it starts one, and Close is handed the
  // pointer itself. Pages are dropped first, so those a test left changed are gone before the
  // window, and the window goes before the base fixture is taken down.
  void TearDown() override {
    if (form) DropPages(*form);
    form.reset();
    ShellTest::TearDown();
  }
  std::unique_ptr<TMainForm> form;
};

TEST_F(DiskFailureTest, FullDiskNoAfterASaveClosesThePageAndKeepsTheSavedFile) {
  testenv::SmallDisk disk("fulldisk-page", 128);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  const std::string file = disk.Dir() + "page.html";
  const std::string original(20 * 1024, 'o');
  ASSERT_TRUE(WriteFileBytes(file, original));
  form = StartWithoutPages();
  form->OpenDocument(file);
  TMyEdit* page = form->ActiveEditor();
  ASSERT_NE(page, nullptr);
  page->SelectAll();
  page->SetSelText(std::string(20 * 1024, 's'));
  ASSERT_TRUE(form->SaveEditor(page, false));
  // The save above needs room, so the disk is filled only after it; the later close is what meets
  // the full disk.
  disk.Fill();
  page->SetSelText("typed");
  testenv::Desktop().Clear();
  testenv::Desktop().answers.assign({mrNo});
  EXPECT_TRUE(form->ClosePage(page, true, false));
  EXPECT_EQ(form->PageCount(), 0);
  // The file must hold the 20480 bytes of 's' from the save: neither the 'o' text it had at first
  // nor "typed", which the No gave up.
  EXPECT_EQ(testenv::Slurp(file), std::string(20 * 1024, 's'));
  EXPECT_EQ(Shown(),
            std::vector<std::string>{"Сохранить изменения в файл "_w + Native(file) + "?"});
}

// The fixture site's project, changed, with its folder read-only.
class ReadOnlyProjectTest : public DiskFailureTest {
 protected:
  // The mount comes last: the site has to be written, opened as a project and its file read into
  // original while the folder is still ordinary. Modified is set by hand, so the project counts as
  // unsaved although its file is untouched. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    DiskFailureTest::SetUp();
    site = MakeFixtureSite(testing::UnitTest::GetInstance()->current_test_info()->name());
    form = Start({site.project});
    ASSERT_NE(Program().CurrentProject, nullptr);
    DropPages(*form);
    Program().CurrentProject->Modified = true;
    original = testenv::Slurp(site.project);
    readOnly = std::make_unique<testenv::ReadOnlyMount>(site.dir);
  }
  // The window goes while the folder is still read-only, and only then is the mount released.
  // readOnly may be null when SetUp stopped early; reset does nothing then.
  void TearDown() override {
    DiskFailureTest::TearDown();
    readOnly.reset();
  }
  std::string SaveError(const std::string& file) const {
    return "Ошибка при сохранении файла "_w + Native(file) + ": диск только для чтения"_w;
  }

  FixtureSite site;
  std::string original;
  std::unique_ptr<testenv::ReadOnlyMount> readOnly;
};

TEST_F(ReadOnlyProjectTest, ReadOnlyDiskKeepsTheWindowOpenWhenTheProjectCannotBeSaved) {
  if (!readOnly->Mounted()) GTEST_SKIP() << readOnly->Why();
  testenv::Desktop().Clear();
  testenv::Desktop().answers.assign({mrYes});
  EXPECT_FALSE(Close(form));
  ASSERT_TRUE(form);
  // Order counts: first the question, then the error. The extra parentheses keep the comma inside
  // the braces from splitting the macro's arguments.
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{SiteCloseQuestion(site, ""), SaveError(site.project)}));
  EXPECT_NE(Program().CurrentProject, nullptr);
  EXPECT_FALSE(Program().CurrentProject->IsSaved());
  EXPECT_EQ(testenv::Slurp(site.project), original);
}

TEST_F(ReadOnlyProjectTest, SaveFailureIsSaidOnceWithItsCause) {
  if (!readOnly->Mounted()) GTEST_SKIP() << readOnly->Why();
  {
    SCOPED_TRACE("project save");
    testenv::Desktop().Clear();
    form->Action("SaveProjM")->DirectClick();
    EXPECT_EQ(Shown(), std::vector<std::string>{SaveError(site.project)});
  }
  {
    SCOPED_TRACE("page save");
    ASSERT_TRUE(form->OpenFilePage(site.style, 1, 0));
    form->ActiveEditor()->SetSelText("/* x */");
    testenv::Desktop().Clear();
    EXPECT_FALSE(form->SaveEditor(form->ActiveEditor(), false));
    EXPECT_EQ(Shown(), std::vector<std::string>{SaveError(site.style)});
    DropPages(*form);
  }
  {
    SCOPED_TRACE("save as");
    const std::string outside = testenv::FreshDir("saveas-outside") + "page.txt";
    ASSERT_TRUE(WriteFileBytes(outside, "text"));
    form->OpenDocument(outside);
    const std::string target = site.dir + "copy.txt";
    testenv::Desktop().Clear();
    testenv::Desktop().fileAnswers.push_back({target});
    EXPECT_TRUE(form->SaveEditorAs());
    EXPECT_EQ(Shown(), std::vector<std::string>{SaveError(target)});
    // A save-as that failed leaves the page under its old name, and the recent list still starts
    // with the file that was opened, not with copy.txt.
    EXPECT_EQ(form->ActiveEditor()->FileName(), outside);
    EXPECT_EQ(Program().SysUser->RecentFiles.front(), outside);
  }
}

// "Закрыть все" keeps a project whose save failed, with its changes.
TEST_F(ReadOnlyProjectTest, LastRoadsCloseAllKeepsAProjectWhoseSaveFailed) {
  if (!readOnly->Mounted()) GTEST_SKIP() << readOnly->Why();
  testenv::Desktop().Clear();
  testenv::Desktop().answers.assign({mrYes});
  form->Commands().Run("CloseAllFileM");
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{SiteCloseQuestion(site, ""), SaveError(site.project)}));
  ASSERT_NE(Program().CurrentProject, nullptr);
  EXPECT_FALSE(Program().CurrentProject->IsSaved());
  EXPECT_EQ(testenv::Slurp(site.project), original);
}

TEST_F(DiskFailureTest, LastRoadsCancelAtAPageQuestionOfCloseAllIsNoError) {
  form = StartWithoutPages();
  const std::string file = testenv::FreshDir("lastroads-cancel") + "page.txt";
  ASSERT_TRUE(WriteFileBytes(file, "old"));
  form->OpenDocument(file);
  ASSERT_NE(form->ActiveEditor(), nullptr);
  form->ActiveEditor()->SetSelText("new ");
  testenv::Desktop().Clear();
  testenv::Desktop().answers.assign({desktop::mrCancel});
  form->Commands().Run("CloseAllFileM");
  // A Cancel stops the command after its one question: the exact list shows that no error follows,
  // and the page stays open.
  EXPECT_EQ(Shown(),
            std::vector<std::string>{"Сохранить изменения в файл "_w + Native(file) + "?"});
  EXPECT_EQ(form->PageCount(), 1);
}

// A page opens on a full disk without a word, nothing is written beside it, and a No after a save
// keeps what was saved.
TEST_F(DiskFailureTest, LastRoadsAFullDiskOpensThePageAndANoKeepsTheSave) {
  testenv::SmallDisk disk("lastroads-backup", 128);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  const std::string file = disk.Dir() + "page.html";
  const std::string opened(16 * 1024, 'o');
  ASSERT_TRUE(WriteFileBytes(file, opened));
  // Room held back for later: Fill takes what is left, and deleting this file frees its 24 KB,
  // enough for the 16389 bytes of the page with "typed" in front.
  ASSERT_TRUE(WriteFileBytes(disk.Dir() + "spare", std::string(24 * 1024, 's')));
  form = StartWithoutPages();
  disk.Fill();
  testenv::Desktop().Clear();
  form->OpenDocument(file);
  TMyEdit* page = form->ActiveEditor();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(Shown().empty());
  ASSERT_TRUE(DeleteFile(disk.Dir() + "spare"));
  page->SetSelText("typed");
  ASSERT_TRUE(form->SaveEditor(page, false));
  page->SetSelText("more");
  testenv::Desktop().Clear();
  testenv::Desktop().answers.assign({mrNo});
  EXPECT_TRUE(form->ClosePage(page, true, false));
  // "more" was typed after the save and given up by the No, so only "typed" precedes the old text.
  EXPECT_EQ(testenv::Slurp(file), "typed" + opened);
  EXPECT_EQ(ListDirectory(disk.Dir()).size(), 2u);  // the page and the filler
}

TEST_F(DiskFailureTest, LastRoadsAnUnchangedPageOnADiskTurnedReadOnlyLetsTheWindowClose) {
  form = StartWithoutPages();
  const std::string dir = testenv::FreshDir("lastroads-readonly");
  ASSERT_TRUE(WriteFileBytes(dir + "page.txt", "text"));
  form->OpenDocument(dir + "page.txt");
  ASSERT_EQ(form->PageCount(), 1);
  // Mounted over the folder only once the page is open. Being a local, it is released when the
  // test body ends, before TearDown runs.
  testenv::ReadOnlyMount readOnly(dir);
  if (!readOnly.Mounted()) GTEST_SKIP() << readOnly.Why();
  testenv::Desktop().Clear();
  EXPECT_TRUE(Close(form));
  // front() is reached only when the check fails, and then the list is not empty.
  EXPECT_TRUE(Shown().empty()) << Shown().front();
}

// The user's settings store as the test leaves it: a read-only folder, or a folder in place of
// the file.
class UnwritableSettingsTest : public DiskFailureTest {
 protected:
  static std::string StoreFile() { return regstore::FileName(RegRoot::CurrentUser); }
  // Starts and closes the window; what it showed at start and at exit.
  void StartAndClose(std::vector<std::string>& atStart, std::vector<std::string>& atExit) {
    testenv::Desktop().Clear();
    form = StartWithoutPages();
    atStart = Shown();
    // Clearing again parts the two lists, so a warning repeated at exit would land in atExit.
    testenv::Desktop().Clear();
    EXPECT_TRUE(Close(form));
    atExit = Shown();
  }
};

TEST_F(UnwritableSettingsTest, UnwritableSettingsAreSaidOnceAtStart) {
  struct Case {
    const char* name;
    bool folderInPlace;  // else the store's folder is read-only
    const char* cause;
  };
  const Case cases[] = {{"read-only folder", false, "диск только для чтения"},
                        {"folder in place of the file", true, "на этом месте папка"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetSettings();
    std::unique_ptr<testenv::ReadOnlyMount> readOnly;
    const std::string folder = ExtractFilePath(StoreFile());
    ASSERT_TRUE(ForceDirectories(folder));
    if (c.folderInPlace) {
      // A file of that name would stand in the way of the folder; the result is ignored because
      // there may be none.
      DeleteFile(StoreFile());
      ASSERT_TRUE(ForceDirectories(StoreFile()));
    } else {
      readOnly = std::make_unique<testenv::ReadOnlyMount>(folder);
      // Skips the rest of the test as well, the folder case included.
      if (!readOnly->Mounted()) GTEST_SKIP() << readOnly->Why();
    }
    std::vector<std::string> atStart, atExit;
    StartAndClose(atStart, atExit);
    const std::string warning = "Настройки не будут сохранены: файл "_w + Native(StoreFile()) +
                                " нельзя записать ("_w + std::string(c.cause) + ").";
    EXPECT_EQ(atStart, std::vector<std::string>{warning});
    EXPECT_TRUE(atExit.empty()) << atExit.front();
    // The mount goes before the cleanup, and the folder put in the store's place is removed so
    // that a file can stand there again.
    readOnly.reset();
    if (DirectoryExists(StoreFile())) {
      ASSERT_TRUE(RemoveDir(StoreFile()));
    }
  }
}

TEST_F(UnwritableSettingsTest, ADamagedStoreIsToldInTheMessageListWithItsCopy) {
  ForgetSettings();
  ASSERT_TRUE(ForceDirectories(ExtractFilePath(StoreFile())));
  std::string text;
  ReadFileBytes(StoreFile(), text);
  text += "[\\Software\\Quorvane\\Brindlepress\\BPX4\\Rescent]\nunit0=sz:Sa";  // cut
  ASSERT_TRUE(WriteFileBytes(StoreFile(), text));
  // The bytes above were written past the store's own code, so it is reset before the window
  // starts and reads them.
  regstore::Reset();
  form = StartWithoutPages();
  const std::string copy = StoreFile() + ".bad";
  EXPECT_EQ(testenv::Slurp(copy), text);
  std::vector<std::string> told;  // the lines naming the store and its copy
  for (int row = 0; row < form->MessList()->count(); ++row) {
    const std::string line = wintext::FromQt(form->MessList()->item(row)->text());
    if (line.find(Native(StoreFile())) != std::string::npos &&
        line.find(Native(copy)) != std::string::npos)
      told.push_back(line);
  }
  EXPECT_EQ(told.size(), 1u);
  EXPECT_TRUE(std::find(Program().SysUser->RecentFiles.begin(),
                        Program().SysUser->RecentFiles.end(),
                        "Sa") == Program().SysUser->RecentFiles.end());
  DeleteFile(copy);
}

}  // namespace
}  // namespace shelltest
