// The project file is judged by its bytes: the same bytes under a new stamp (a disk mounted again,
// a chmod) ask nothing. Where another program did change it, the question's default writes and
// reloads nothing, and it says that reading the file again drops the project's unsaved changes.
#include <sys/stat.h>

#include <functional>

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shell/session/projectsession.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using NothingDroppedProject = SiteTest;

TEST_F(NothingDroppedProject, TheSameBytesUnderANewStampAskNothing) {
  TProject* project = Program().CurrentProject;
  ASSERT_NE(project, nullptr);
  const std::string bytes = testenv::Slurp(site.project);
  const std::string native = files::ToNative(site.project);
  const struct {
    const char* name;
    std::function<bool()> change;
  } changes[] = {
      {"chmod", [&] { return chmod(native.c_str(), 0644) == 0; }},
      // A copy of the same bytes as a new file: another inode and time, as on a disk mounted again.
      {"copied anew", [&] { return WriteFileBytes(site.project, bytes); }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.name);
    ASSERT_TRUE(change.change());
    EXPECT_FALSE(project->FileChangedOnDisk());
    project->Alias = std::string("renamed by ") + change.name;
    project->Modified = true;
    testenv::Desktop().Clear();
    ASSERT_TRUE(SaveProjectFile(project->FileName));
    EXPECT_TRUE(testenv::Desktop().shown.empty());
  }
}

TEST_F(NothingDroppedProject,
       AChangedFilesQuestionNamesTheChangesItWouldDropAndKeepsThemByDefault) {
  TProject* project = Program().CurrentProject;
  ASSERT_NE(project, nullptr);
  std::string theirs = testenv::Slurp(site.project) + "\r\n";
  ASSERT_TRUE(WriteFileBytes(site.project, theirs));
  project->Alias = "mine";
  project->Modified = true;
  testenv::Desktop().Clear();
  EXPECT_FALSE(SaveProjectFile(project->FileName));
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  const testenv::ShownMessage& asked = testenv::Desktop().shown[0];
  EXPECT_NE(asked.buttons & desktop::mbDefaultCancel, 0);
  EXPECT_NE(asked.text.find("Несохраненные изменения проекта будут потеряны."_w), std::string::npos)
      << asked.text;
  EXPECT_EQ(testenv::Slurp(site.project), theirs);
  EXPECT_EQ(Program().CurrentProject->Alias, "mine");
  EXPECT_TRUE(Program().CurrentProject->Modified);
}

}  // namespace
}  // namespace shelltest
