// A project file with lines of tens of megabytes, as a damaged or hostile file may have: the
// author is read as far as a profile value goes; a page's name that long names no file, so its
// record is damage, passed over.
#include <algorithm>
#include <climits>

#include "platform/text/wintext.h"
#include "project/settings/storedtext.h"
#include "tests/project/project_fixture.h"

using namespace projecttext;

namespace {

std::string Fixture(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(testenv::Win(BP_PROJECT_FIXTURES + name), bytes)) << name;
  return bytes;
}

using BigInput = ProjectTest;

TEST_F(BigInput, AProjectFileWithTwoHugeLinesIsRead) {
  constexpr size_t kLine = 32u << 20;
  std::string text = Fixture("demo_compact.bpj");
  const size_t author = text.find("\r\nProject_Author=");
  ASSERT_NE(author, std::string::npos);
  text.insert(author + 17, std::string(kLine, 'a'));
  const size_t unit = text.find("[RootUnitData0]\r\nindex.html");
  ASSERT_NE(unit, std::string::npos);
  text.insert(unit + 17, std::string(kLine, 'b'));
  const std::string file = testenv::FreshDir("big-lines") + "big.bpj";
  ASSERT_TRUE(WriteFileBytes(file, text));
  text = std::string();

  ASSERT_TRUE(Load(file));
  EXPECT_EQ(project->Author, std::string(kMaxProfileText, 'a'));
  EXPECT_TRUE(project->Damaged);
  ASSERT_GT(project->Roots.size(), 0u);
  ASSERT_EQ(project->Roots[0]->Units.size(), 2u);
  EXPECT_EQ(project->Roots[0]->Units[0]->Index, 0);
  EXPECT_EQ(project->Roots[0]->Units[1]->Name, "logo.gif");
  DeleteFile(file);
}

// A name or path of PATH_MAX bytes can be no file's: its record is damage, passed over and named
// in the message list, and the records after it are read.
TEST_F(BigInput, ARecordWithANameTooLongForAnyPathIsPassedOver) {
  const std::string longest(PATH_MAX - 1, 'n'), tooLong(PATH_MAX, 'n');
  struct Case {
    const char* name;
    std::string dir, subDir, unitName, unitFolder, unitLast;
    bool damaged;
    size_t dirs, subDirs, units;
  };
  const Case cases[] = {
      {"the longest name a path may have", "docs", "2024", longest, "", "644", false, 1, 1, 2},
      {"a file's name", "docs", "2024", tooLong, "", "644", true, 1, 1, 1},
      {"a file's folder", "docs", "2024", "a.html", tooLong, "644", true, 1, 1, 1},
      {"a file's stored path", "docs", "2024", "a.html", "", "644\t" + tooLong, true, 1, 1, 1},
      {"a folder's name", tooLong, "2024", "a.html", "", "644", true, 0, 0, 2},
      {"a subfolder's name", "docs", tooLong, "a.html", "", "644", true, 1, 0, 2},
  };
  const std::string dir = testenv::FreshDir("long-names");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Root web{"Web", 0, "www"};
    web.numDirs = 1;
    web.dirData = {c.dir, "1", c.subDir};
    web.numUnits = 2;
    web.unitData = Units({{c.unitName, c.unitFolder, "", 0, 0, 0, c.unitLast},
                          {"b.html", "docs", "", 1, 0, 0, "644"}});
    ASSERT_TRUE(WriteFileBytes(dir + "site.bpj", File(dir, {web})));
    window.messages.clear();
    ASSERT_TRUE(Load(dir + "site.bpj"));
    EXPECT_EQ(project->Damaged, c.damaged);
    const TProjectRoot& root = *project->Roots.at(0);
    EXPECT_EQ(root.Dirs.size(), c.dirs);
    EXPECT_EQ(root.Dirs.empty() ? 0 : root.Dirs[0]->SubDirs.size(), c.subDirs);
    ASSERT_EQ(root.Units.size(), c.units);
    EXPECT_EQ(root.Units.back()->Name, "b.html");
    EXPECT_EQ(root.Units.back()->Index, static_cast<int>(c.units) - 1);
    const std::string named = "Запись проекта пропущена"_w;
    const bool reported =
        std::any_of(window.messages.begin(), window.messages.end(),
                    [&](const auto& line) { return line.text.find(named) != std::string::npos; });
    EXPECT_EQ(reported, c.damaged);
  }
}

}  // namespace
