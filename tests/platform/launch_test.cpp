/*
 * Puts a result code into the shared test desktop, calls the launch functions and compares what
 * the desktop recorded: files opened, programs started, messages shown. Opening and running have
 * tables of their own because one code can pass in the first and fail in the second. Each row also
 * goes through the En variant, so both languages are tested against the same code. The last two
 * tests check that long names arrive whole.
 */
#include "platform/desktop/launch.h"

#include <gtest/gtest.h>

#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"
#include "tests/support/test_env.h"

namespace {

// The shell's "open": results the table names show their message, others pass silently.
TEST(ShellOpen, ResultsAndMessages) {
  struct Case {
    int code;
    bool ok;
    const char* russian;  // UTF-8; nullptr: nothing shown
    const char* english;
  };
  const Case cases[] = {
      {desktop::scOk, true, nullptr, nullptr},
      {32, true, nullptr, nullptr},
      {desktop::scFileNotFound, false, "Файл не найден", "File not found"},
      {desktop::scAccessDenied, false, "Ошибка совместного доступа: файл занят другой программой",
       "Access error: file is used by another application"},
      {desktop::scSharingViolation, false,
       "Ошибка совместного доступа: файл занят другой программой",
       "Access error: file is used by another application"},
      {desktop::scGeneralError, false, "Общая ошибка системы", "System error"},
      {desktop::scPathNotFound, false, nullptr, nullptr},
      {desktop::scNoAssociation, false, nullptr, nullptr},
  };
  auto& d = testenv::Desktop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Messages pile up in the shared desktop; without this the counts of 0 and 3 below would
    // include those of earlier cases.
    d.Clear();
    d.openResult = c.code;
    EXPECT_EQ(ShellOpenFile("C:\\site\\a.html"), c.ok);
    EXPECT_EQ(ShellOpenWithParams("C:\\site\\a.html", "C:\\site\\", "-x"), c.ok);
    EXPECT_EQ(ShellOpenFileEn("C:\\site\\a.html"), c.ok);
    // A null Russian text stands for both languages, and skipping here keeps std::string from
    // being built from a null pointer.
    if (!c.russian) {
      EXPECT_TRUE(d.shown.empty());
      continue;
    }
    // The indexes follow the order of the three calls, the En one last; a shorter list must stop
    // the test before it is indexed.
    ASSERT_EQ(d.shown.size(), 3u);
    EXPECT_EQ(d.shown[0].text, std::string(c.russian));
    EXPECT_EQ(d.shown[1].text, std::string(c.russian));
    EXPECT_EQ(d.shown[2].text, c.english);
    EXPECT_EQ(d.shown[2].caption, "Error");
  }
}

TEST(RunProgram, ResultsAndMessages) {
  struct Case {
    int code;
    bool ok;
    const char* russian;
    const char* english;
  };
  // Unlike opening, running fails on 32, reports a path not found instead of staying silent, and
  // gives denied access the general text, not the one about a busy file.
  const Case cases[] = {
      {desktop::scOk, true, nullptr, nullptr},
      {32, false, "Общая ошибка системы", "System error"},
      {desktop::scOutOfResources, false, "Надостаточно системных ресурсов",
       "Out of system resources"},
      {desktop::scFileNotFound, false, "Файл не найден", "File not found"},
      {desktop::scPathNotFound, false, "Путь не найден", "Path not found"},
      {desktop::scSharingViolation, false,
       "Ошибка совместного доступа: файл занят другой программой",
       "Access error: file is used by another application"},
      {desktop::scAccessDenied, false, "Общая ошибка системы", "System error"},
      {desktop::scGeneralError, false, "Общая ошибка системы", "System error"},
  };
  auto& d = testenv::Desktop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    d.Clear();
    d.startResult = c.code;
    EXPECT_EQ(RunProgramOnFile("C:\\tools\\viewer", "C:\\site\\a b.html"), c.ok);
    EXPECT_EQ(RunProgramOnFileEn("C:\\tools\\viewer", "C:\\site\\a b.html"), c.ok);
    if (!c.russian) {
      EXPECT_TRUE(d.shown.empty());
      continue;
    }
    ASSERT_EQ(d.shown.size(), 2u);
    EXPECT_EQ(d.shown[0].text, std::string(c.russian));
    EXPECT_EQ(d.shown[1].text, c.english);
    EXPECT_EQ(d.shown[1].caption, "Error");
  }
}

TEST(RunProgram, PassesTheFileAsOneUncutArgument) {
  // 8 + 300 + 9 = 317 characters with a space and quotes inside: cutting the name or splitting it
  // at either would change the argument list.
  const std::string longFile = "C:\\site\\" + std::string(300, 'x') + " \"q\".html";
  RunProgramOnFile("C:\\tools\\viewer", longFile);
  ASSERT_EQ(testenv::Desktop().started.size(), 1u);
  EXPECT_EQ(testenv::Desktop().started[0],
            (std::vector<std::string>{"C:\\tools\\viewer", longFile}));
}

TEST(ShellOpen, DoesNotCutLongNames) {
  const std::string longFile = "C:\\site\\" + std::string(300, 'y') + ".html";
  ShellOpenFile(longFile);
  ASSERT_EQ(testenv::Desktop().opened.size(), 1u);
  EXPECT_EQ(testenv::Desktop().opened[0], longFile);
}

}  // namespace
