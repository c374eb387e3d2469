// Opening a damaged project file through the main window: the user is told at once, the backup
// copy opens in its place when chosen, a file that is no project leaves no project open, and
// saving what was read leaves the backup as it was.
#include <QTreeWidget>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/sysuser.h"
#include "shell/projtree.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

class DamagedProjectShellTest : public ShellTest {
 protected:
  // The fixture site with its project file replaced by bytes made from the sound ones, and the
  // sound file as its backup when asked.
  void Damage(const std::string& name, bool withBackup,
              std::string (*damage)(const std::string& sound)) {
    site = MakeFixtureSite(name);
    backup = site.dir + "Backup_of_site.bpj";
    sound = testenv::Slurp(site.project);
    if (withBackup) {
      ASSERT_TRUE(WriteFileBytes(backup, sound));
    }
    ASSERT_TRUE(WriteFileBytes(site.project, damage(sound)));
    form = StartWithoutPages();
    testenv::Desktop().Clear();
  }
  void TearDown() override {
    if (form) DropPages(*form);
    form.reset();
    ShellTest::TearDown();
  }

  static std::string CutShort(const std::string& sound) {
    return sound.substr(0, sound.size() * 2 / 3);
  }
  static std::string Garbage(const std::string&) {
    return "Заметки\r\n"_w + std::string("\x01\xFF\x00\x9C\r\x80", 6) + std::string(4096, '\x7F');
  }

  FixtureSite site;
  std::string backup, sound;
  std::unique_ptr<TMainForm> form;
};

TEST_F(DamagedProjectShellTest, ChosenBackupOpensInPlaceOfTheDamagedFile) {
  for (auto damage : {&CutShort, &Garbage}) {
    Damage(damage == &CutShort ? "shell-cut-yes" : "shell-garbage-yes", true, damage);
    testenv::Desktop().answers = {desktop::mrYes};
    form->OpenDocument(site.project);

    const auto& shown = testenv::Desktop().shown;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(files::ShownPathText(site.project)), std::string::npos);
    EXPECT_NE(shown[0].text.find(files::ShownPathText(backup)), std::string::npos);
    const TProject* project = Program().CurrentProject;
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->FileName, backup);
    EXPECT_FALSE(project->Damaged);
    EXPECT_EQ(project->CountAllUnits(), 6);
    EXPECT_EQ(form->Tree()->topLevelItemCount(), 2);
    EXPECT_EQ(Program().SysUser->RecentProjects.at(0), backup);
    DropPages(*form);
    form.reset();
  }
}

TEST_F(DamagedProjectShellTest, DamagedFileKeptOpenSavesWithoutTouchingTheBackup) {
  Damage("shell-cut-no", true, &CutShort);
  const std::string damaged = testenv::Slurp(site.project);
  testenv::Desktop().answers = {desktop::mrNo};
  form->OpenDocument(site.project);
  TProject* project = Program().CurrentProject;
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->FileName, site.project);
  EXPECT_TRUE(project->Damaged);
  EXPECT_LT(project->CountAllUnits(), 6);

  Program().SysUser->Backups = true;
  project->Modified = true;
  testenv::Desktop().answers = {desktop::mrYes};  // keep the damaged file beside
  form->Action("SaveProjM")->DirectClick();
  EXPECT_TRUE(project->IsSaved());
  EXPECT_EQ(testenv::Slurp(site.project + ".damaged"), damaged);
  EXPECT_EQ(testenv::Slurp(backup), sound);
}

TEST_F(DamagedProjectShellTest, FileThatIsNoProjectLeavesNoProjectOpen) {
  Damage("shell-garbage", false, &Garbage);
  form->OpenDocument(site.project);
  EXPECT_EQ(Program().CurrentProject, nullptr);
  EXPECT_EQ(form->Tree()->topLevelItemCount(), 0);
  const auto& shown = testenv::Desktop().shown;
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Файл "_w + files::ShownPathText(site.project) +
                               " не является файлом проекта или повреждён."_w);
}

// "Нет" to saving a project read from a damaged file writes nothing: it says a record could
// not be kept only when one was made since the load (the damaged file cannot take it).
TEST_F(DamagedProjectShellTest, SaidRightNoToSavingADamagedProjectFailsOnlyWithARecord) {
  for (const bool uploaded : {false, true}) {
    SCOPED_TRACE(uploaded ? "the site sent meanwhile" : "nothing sent");
    Damage(uploaded ? "shell-cut-sent" : "shell-cut-unsent", false, &CutShort);
    const std::string damaged = testenv::Slurp(site.project);
    testenv::Desktop().answers = {desktop::mrNo};
    form->OpenDocument(site.project);
    TProject* project = Program().CurrentProject;
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(project->Damaged);
    project->Modified = true;
    if (uploaded) project->LastFTP = Now();
    testenv::Desktop().Clear();
    testenv::Desktop().answers = {desktop::mrNo};
    form->Action("CloseProjM")->DirectClick();

    EXPECT_EQ(Program().CurrentProject, nullptr);
    const auto& shown = testenv::Desktop().shown;
    ASSERT_EQ(shown.size(), uploaded ? 2u : 1u);
    EXPECT_NE(shown[0].text.find("Сохранить изменения"_w), std::string::npos);
    if (uploaded) {
      EXPECT_NE(shown[1].text.find("Не удалось записать в файл проекта"_w), std::string::npos);
    }
    EXPECT_EQ(testenv::Slurp(site.project), damaged);
    DropPages(*form);
    form.reset();
  }
}

}  // namespace
}  // namespace shelltest
