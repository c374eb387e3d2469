/*
 * Starts a main window without pages for a test, gives the test files to open, and shuts the
 * window down in order. PagelessTest owns the window; LoosePagesTest adds a fresh folder named
 * after the running test, which OpenNew fills. The free functions read the scripted messages and
 * swap the validator script.
 */
#include "tests/shell/loosepages_fixture.h"

#include <filesystem>
#include <fstream>

#include "platform/files/files.h"
#include "tests/support/test_env.h"

namespace shelltest {

void PagelessTest::SetUp() {
  ShellTest::SetUp();
  form = StartWithoutPages();
}

void PagelessTest::TearDown() {
  // A test may have closed the window itself, and then there is nothing to drop.
  if (form) {
    DropPages(*form);
    EXPECT_TRUE(Close(form));
  }
  form.reset();
  ShellTest::TearDown();
}

void LoosePagesTest::SetUp() {
  PagelessTest::SetUp();
  dir = testenv::FreshDir(testing::UnitTest::GetInstance()->current_test_info()->name());
}

TMyEdit* LoosePagesTest::OpenNew(const std::string& name, const std::string& bytes) {
  const std::string file = dir + name;
  EXPECT_TRUE(WriteFileBytes(file, bytes));
  form->OpenDocument(file);
  TMyEdit* page = form->ActiveEditor();
  EXPECT_TRUE(page && page->FileName() == file) << name;
  return page;
}

std::vector<std::string> ShownTexts() {
  std::vector<std::string> texts;
  for (const auto& message : testenv::Desktop().shown) texts.push_back(message.text);
  return texts;
}

std::string UserValidator() {
  return files::ToNative(files::ProgramDir() + "debug.exe", files::Access::Write);
}

void ReplaceValidator(const std::string& script, bool executable) {
  std::filesystem::create_directories(std::filesystem::path(UserValidator()).parent_path());
  {
    // The inner block closes the stream, so the script is fully written before its permissions
    // change.
    std::ofstream out(UserValidator(), std::ios::binary | std::ios::trunc);
    out << script;
  }
  std::filesystem::permissions(UserValidator(), executable ? std::filesystem::perms::owner_all
                                                           : std::filesystem::perms::owner_read);
}

}  // namespace shelltest
