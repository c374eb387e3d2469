// A project's saves write only the project's own files: the backup copy replaces a link planted
// under its name; a value the file cannot hold refuses the save naming the file and the cause.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "project/text/textroutines.h"
#include "tests/project/project_fixture.h"

using namespace projecttext;

namespace {

class OwnedOnlyProjectSave : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    dir = testenv::FreshDir(testing::UnitTest::GetInstance()->current_test_info()->name());
    Root web{"Web", 0, "www"};
    web.numUnits = 1;
    web.unitData = Units({{"a.html", "", "", 0, 0, 0, ""}});
    text = File(dir, {web, Root{"Templates", 4, "templates"}});
    ASSERT_TRUE(WriteFileBytes(dir + "p.bpj", text));
    ASSERT_TRUE(Load(dir + "p.bpj"));
  }
  std::string dir, text;
};

TEST_F(OwnedOnlyProjectSave, APlantedBackupLinkIsReplacedNotWrittenThrough) {
  const std::string victim = files::ToNative(testenv::FreshDir("owned-save-victim")) + "victim";
  std::ofstream(victim) << "victim";
  const std::string backup = files::ToNative(dir + "Backup_of_p.bpj");
  ASSERT_EQ(symlink(victim.c_str(), backup.c_str()), 0);
  ASSERT_TRUE(project->SaveProjectFile(""));
  EXPECT_EQ(ReadBytes(files::FromNative(victim)), "victim");
  EXPECT_FALSE(std::filesystem::is_symlink(backup));
  EXPECT_EQ(ReadBytes(dir + "Backup_of_p.bpj"), text);
}

// A name with a line break (as an import once let in) would break the file's lines: the save is
// refused, the file stays, and the cause names the file.
TEST_F(OwnedOnlyProjectSave, ALineBreakInAFileNameRefusesTheSaveNamingTheFile) {
  for (const char* name : {"a\nb.html", "a\rb.html"}) {
    TUnit& unit = *project->Roots[0]->Units[0];
    unit.Name = name;
    unit.FullPath = dir + "www\\" + name;
    EXPECT_FALSE(project->SaveProjectFile(""));
    EXPECT_EQ(ReadBytes(dir + "p.bpj"), text);
    const std::string shown = ReplaceText(
        ReplaceText(files::ShownPathText(unit.FullPath), "\r", "\\r", true), "\n", "\\n", true);
    EXPECT_EQ(files::LastWriteFailure(),
              "перевод строки в имени или свойствах файла \""_w + shown + "\"");
  }
}

}  // namespace
