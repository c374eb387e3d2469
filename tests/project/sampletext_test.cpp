/*
 * Checks that ReadSampleText appends template4\forsample.txt from the program folder to the given
 * string, dropping its line breaks, and leaves the string alone when the file is missing.
 */
#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "project/text/sampletext.h"
#include "tests/support/test_env.h"

namespace {

TEST(SampleText, AppendsTheLinesWithoutBreaksOrNothingWhenMissing) {
  // The program folder is shared by the whole process, so it is put back before the test ends.
  const std::string installed = files::ProgramDir();
  const std::string dir = testenv::FreshDir("sampleinstall");
  files::SetProgramDir(dir);
  std::string text = "x";
  ReadSampleText(text);
  EXPECT_EQ(text, "x");
  files::SetProgramDir(installed);  // written into the folder itself, not the user copy
  ASSERT_TRUE(ForceDirectories(dir + "template4\\"));
  ASSERT_TRUE(WriteFileBytes(dir + "template4\\forsample.txt", "<p>one\r\ntwo</p>\nthree"));
  files::SetProgramDir(dir);
  ReadSampleText(text);
  files::SetProgramDir(installed);
  EXPECT_EQ(text, "x<p>onetwo</p>three");
}

}  // namespace
