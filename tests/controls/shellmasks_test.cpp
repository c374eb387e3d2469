// The folder tree's file masks, folder-path normalisation and path roots.
#include <gtest/gtest.h>

#include <QDir>

#include "controls/filemasks.h"
#include "controls/folderpath.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "tests/support/test_env.h"

namespace {

TEST(ShellTreeMasks, MatchFileMask) {
  struct Row {
    const char* name;
    const char* mask;
    bool matches;
  } rows[] = {
      {"Index.HTM", "*.htm", true},
      {"readme", "*.*", false},
      {"read.me", "*.*", true},
      {"ab", "a?", true},
      {"a", "a?", false},
      {"abcxd", "ab*d", true},
      {"abc", "ABC", true},
      {"abc", "", false},
      {"anything", "*", true},
      // The search after "*" backtracks: a later occurrence may be the one that fits.
      {"a.htm.htm", "*.htm", true},
      {"aXbYb", "a*b", true},
      {"aXbYc", "a*b", false},
      {"page.html", "*.htm", false},
      {"Отчёт.HTM", "отчёт.htm", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name) + " " + row.mask);
    EXPECT_EQ(MatchFileMask(std::string(row.name), std::string(row.mask)), row.matches);
  }
}

TEST(ShellTreeMasks, MaskListsAndTheirText) {
  const std::vector<std::string> pages = SplitFileMasks("*.htm;*.html");
  EXPECT_EQ(pages, (std::vector<std::string>{"*.htm", "*.html"}));
  EXPECT_TRUE(MatchFileMasks("page.html", pages));
  EXPECT_FALSE(MatchFileMasks("page.txt", pages));
  EXPECT_TRUE(MatchFileMasks("page.txt", {}));
  EXPECT_EQ(SplitFileMasks(""), std::vector<std::string>{"*.*"});
  EXPECT_EQ(SplitFileMasks(";*.a;;*.b;"), (std::vector<std::string>{"*.a", "*.b"}));
}

TEST(ShellTreePaths, NormalizeFolderPath) {
  const std::string base = testenv::FreshDir("normalize");
  ASSERT_TRUE(ForceDirectories(base + "real\\Inner"));
  const std::string home = testenv::Win(QDir::homePath().toStdString()) + "\\";
  ASSERT_TRUE(ForceDirectories(home + "Docs"));
  struct Row {
    std::string path;
    std::string normalized;
  } rows[] = {
      {base + "real", base + "real"},
      {base + "real\\", base + "real\\"},
      // Two lower folders missing: the existing folder with the backslash that followed it.
      {base + "real\\Inner\\gone\\deeper\\x.htm", base + "real\\Inner\\"},
      {base + "missing\\deeper", base},
      // A drive path is in the home folder, whichever the letter.
      {"C:\\Docs\\missing", "C:\\Docs\\"},
      {"z:\\", "z:\\"},
      {"\\", "\\"},
      // Nothing reachable: a share, relative paths, nothing.
      {"\\\\server\\share\\folder", ""},
      {"relative\\folder", ""},
      {"", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(NormalizeFolderPath(row.path), row.normalized);
  }
}

TEST(ShellTreePaths, ExtractPathRoot) {
  EXPECT_EQ(ExtractPathRoot("C:\\x\\y"), "C:");
  EXPECT_EQ(ExtractPathRoot("\\\\server\\share\\x"), "\\\\server\\");
  EXPECT_EQ(ExtractPathRoot("\\\\server"), "\\\\server");
  EXPECT_EQ(ExtractPathRoot("\\tmp\\x"), "\\");
  EXPECT_EQ(ExtractPathRoot("tmp\\x"), "");
}

}  // namespace
