// Where another program changed the project file, the question's default writes and reloads
// nothing, and it says that reading the file again drops the project's unsaved changes.
#include <sys/stat.h>

#include <cstdio>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shell/session/projectsession.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using NothingDroppedProject = SiteTest;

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

// The same bytes under another stamp (a chmod; a copy put in place, as a disk mounted again
// shows them) are no change: the save asks nothing and writes the user's changes. One byte
// other, at the same size, is a change.
TEST_F(NothingDroppedProject, TheSameBytesUnderAnotherStampAreNoChange) {
  TProject* project = Program().CurrentProject;
  ASSERT_NE(project, nullptr);
  const std::string native = files::ToNative(site.project);
  const std::string bytes = testenv::Slurp(site.project);
  ASSERT_EQ(chmod(native.c_str(), 0640), 0);
  EXPECT_FALSE(project->FileChangedOnDisk());
  ASSERT_EQ(std::remove(native.c_str()), 0);
  ASSERT_TRUE(WriteFileBytes(site.project, bytes));
  EXPECT_FALSE(project->FileChangedOnDisk());
  project->Alias = "mine";
  project->Modified = true;
  testenv::Desktop().Clear();
  EXPECT_TRUE(SaveProjectFile(project->FileName));
  EXPECT_TRUE(testenv::Desktop().shown.empty());
  std::string changed = testenv::Slurp(site.project);
  ASSERT_NE(changed.find("mine"), std::string::npos);
  changed[changed.find("mine")] = 'M';
  ASSERT_TRUE(WriteFileBytes(site.project, changed));
  EXPECT_TRUE(project->FileChangedOnDisk());
}

}  // namespace
}  // namespace shelltest
