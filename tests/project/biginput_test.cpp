// A project file with lines of tens of megabytes, as a damaged or hostile file may have: read
// whole, in time and memory near its size.
#include "tests/project/project_fixture.h"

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
  EXPECT_EQ(project->Author.size(), kLine + 11);
  ASSERT_GT(project->Roots.size(), 0u);
  ASSERT_GT(project->Roots[0]->Units.size(), 0u);
  EXPECT_EQ(project->Roots[0]->Units[0]->Name.size(), kLine + 10);
  DeleteFile(file);
}

}  // namespace
