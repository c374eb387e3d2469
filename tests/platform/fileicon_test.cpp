/*
 * Checks that ExtractFileIcon gives a null icon for a missing file and a real one, for either flag
 * value, once the file exists.
 */
#include "platform/desktop/fileicon.h"

#include <gtest/gtest.h>

#include <QIcon>

#include "platform/files/files.h"
#include "tests/support/test_env.h"

TEST(FileIcon, NullForMissingFile) {
  const std::string dir = testenv::FreshDir("icon");
  EXPECT_TRUE(ExtractFileIcon(dir + "missing.txt", true).isNull());
  ASSERT_TRUE(WriteFileBytes(dir + "a.txt", "x"));
  EXPECT_FALSE(ExtractFileIcon(dir + "a.txt", true).isNull());
  EXPECT_FALSE(ExtractFileIcon(dir + "a.txt", false).isNull());
}
