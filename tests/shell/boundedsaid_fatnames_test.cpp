// Save As onto a FAT disk (fusefat) with a character such disks take in no name: the message
// names the character and the disk, the page keeps its file, name and text, and the disk keeps
// what it held, with no temporary left behind.
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "shellapi/myedit.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/fuse_disk.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using BoundedSaidFatNames = PagelessShellTest;

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(files::ToNative(folder)))
    names.push_back(entry.path().filename().string());
  return names;
}

TEST_F(BoundedSaidFatNames, SaveAsWithARefusedCharacterNamesItAndTheDiskAndLosesNothing) {
  const std::string fat = testenv::FreshDir("boundedsaid-fat");
  const testenv::FuseDisk disk = testenv::FuseDisk::Fat(fat, true);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  // Written as another program writes it: fusefat refuses the mode a whole write sets.
  std::ofstream(files::ToNative(fat + "kept.html")) << "kept";
  const std::string home = testenv::FreshDir("boundedsaid-fat-page");
  ASSERT_TRUE(WriteFileBytes(home + "page.html", "mine"));
  form->OpenDocument(home + "page.html");
  TMyEdit* page = form->ActiveEditor();
  ASSERT_NE(page, nullptr);
  page->SetSelText("typed ");
  const std::string mount = files::ShownPathText(
      files::FromNative(std::filesystem::canonical(files::ToNative(fat)).string()));
  for (const std::string name : {"a:b.html", "why?.html"}) {
    SCOPED_TRACE(name);
    testenv::Desktop().Clear();
    testenv::Desktop().fileAnswers.push_back({fat + name});
    form->SaveEditorAs();
    const char bad = name.find(':') != std::string::npos ? ':' : '?';
    EXPECT_EQ(testenv::Desktop().shown.size(), 1u);
    EXPECT_EQ(testenv::Desktop().shown.back().text,
              "Ошибка при сохранении файла "_w + files::ShownPathText(fat + name) + ": диск "_w +
                  mount + " (fusefat) не принимает в именах знак "_w + bad);
    EXPECT_EQ(page->FileName(), home + "page.html");
    EXPECT_EQ(page->GetText(), "typed mine");
    EXPECT_TRUE(page->Modified());
    EXPECT_EQ(Names(fat), std::vector<std::string>{"kept.html"});
    EXPECT_EQ(testenv::Slurp(fat + "kept.html"), "kept");
  }
  EXPECT_EQ(testenv::Slurp(home + "page.html"), "mine");
}

}  // namespace
}  // namespace shelltest
