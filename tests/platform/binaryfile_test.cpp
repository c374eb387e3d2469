/*
 * Writes each byte string to its own file and compares the verdict of IsBinaryFile with the table;
 * a file that does not exist counts as not binary.
 */
#include "platform/files/binaryfile.h"

#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "tests/support/test_env.h"

TEST(BinaryFile, Table) {
  const std::string dir = testenv::FreshDir("binary");
  struct Case {
    std::string bytes;
    bool binary;
  };
  const Case cases[] = {
      {"line one\r\n\tline two\r\n", false},
      {std::string("\0abc", 4), true},
      {std::string("\0", 1), false},  // the last byte read is not examined
      {"abc\x0b"
       "def",
       true},
      {"abc\x13"
       "def",
       true},
      {"abc\x14\x1b\xff"
       "def",
       false},
      {"", false},
      {std::string(2048, 'a') + '\x01', false},  // beyond the first 2048 bytes
  };
  int n = 0;
  for (const Case& c : cases) {
    // The index grows here, so a failure prints the case's place counted from one: file f0 is
    // reported as 1.
    const std::string file = dir + "f" + std::to_string(n++);
    ASSERT_TRUE(WriteFileBytes(file, c.bytes));
    EXPECT_EQ(IsBinaryFile(file), c.binary) << n;
  }
  EXPECT_FALSE(IsBinaryFile(dir + "missing"));
}
