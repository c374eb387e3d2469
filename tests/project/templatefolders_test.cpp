/*
 * Checks that known category indexes give folders under the program directory and that indexes
 * outside them give an empty string.
 */
#include "project/templatefolders.h"

#include <gtest/gtest.h>

#include "platform/files/files.h"

TEST(TemplateCategoryDir, KnownAndUnknownIndexes) {
  EXPECT_EQ(GetTemplateCategoryDir(0), files::ProgramDir() + "template4\\@Fav");
  EXPECT_EQ(GetTemplateCategoryDir(5), files::ProgramDir() + "template4\\Binary");
  EXPECT_EQ(GetTemplateCategoryDir(6), "");
  EXPECT_EQ(GetTemplateCategoryDir(-1), "");
}
