/*
 * Checks the file type table: one kind per line, a name followed by extensions of the form
 * "ext+flag+flag+flag+mime". SetText and Load parse such lines into Kinds, Text and Save write
 * them back, and the look-ups work on the parsed kinds. A kind's id is its position in the table,
 * so the order of lines matters. The tests on files use SettingsTest and compare the shipped table
 * with what a save produces.
 */
#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "project/settings/appowner.h"
#include "project/settings/filesopt.h"
#include "settings_fixture.h"

namespace {

const char* kHtmlLine = "HTML;htm+1+1+1+text/html;html+0+1+0+text/html";

TFilesOpt Table(std::string_view text) {
  TFilesOpt table;
  table.SetText(text);
  return table;
}

TEST(FilesOpt, ReadsAKindWithItsExtensions) {
  TFilesOpt table = Table(kHtmlLine);
  ASSERT_EQ(table.Count(), 1);
  EXPECT_EQ(table.Kinds[0].Name, "HTML");
  ASSERT_EQ(table.Kinds[0].Exts.size(), 2u);
  EXPECT_EQ(table.Kinds[0].Exts[0], (TFileExtOpt{"htm", true, true, true, "text/html"}));
  EXPECT_EQ(table.Kinds[0].Exts[1], (TFileExtOpt{"html", false, true, false, "text/html"}));
  std::string ext = "none";
  // The first flag marks the default extension: htm has it, html does not. When no extension of
  // the kind has it, the string passed in keeps its value, as the next test shows with "keep".
  table.GetDefExt(0, ext);
  EXPECT_EQ(ext, "htm");
  EXPECT_EQ(table.GetExtList(0), "*.htm;*.html;");
}

TEST(FilesOpt, ShortEntriesAndOddFlags) {
  TFilesOpt table = Table("Images;gif;png+yes+1\r\nEmpty\r\n");
  ASSERT_EQ(table.Count(), 2);
  EXPECT_EQ(table.Kinds[0].Exts[0], (TFileExtOpt{"gif", false, false, false, ""}));
  EXPECT_EQ(table.Kinds[0].Exts[1], (TFileExtOpt{"png", false, true, false, ""}));
  EXPECT_TRUE(table.Kinds[1].Exts.empty());
  std::string ext = "keep";
  table.GetDefExt(0, ext);
  EXPECT_EQ(ext, "keep");
  // Writing fills out short entries: gif becomes gif+0+0+0+ and the odd flag yes becomes 0. A kind
  // without extensions is written as its bare name.
  EXPECT_EQ(table.Text(), "Images;gif+0+0+0+;png+0+1+0+\r\nEmpty\r\n");
}

TEST(FilesOpt, FindsKindsByExtensionIgnoringCaseAndOneDot) {
  TFilesOpt table = Table(std::string("Text;txt\r\n") + kHtmlLine + "\r\n");
  for (const char* ext : {".HTML", "html", "HtMl"}) EXPECT_EQ(table.GetExtId(ext), 1) << ext;
  EXPECT_EQ(table.GetExtId("xyz"), -1);
  // Only one leading dot is dropped, so "..html" is looked up as ".html" and matches nothing.
  EXPECT_EQ(table.GetExtId("..html"), -1);
}

TEST(FilesOpt, MimeListIsSortedWithoutDuplicates) {
  TFilesOpt table = Table("A;a+0+0+0+text/html;b+0+0+0+image/gif;c\r\nB;d+0+0+0+TEXT/HTML\r\n");
  // The extension c has no type and contributes the empty string, which sorts first. TEXT/HTML
  // merges with text/html because case is ignored.
  EXPECT_EQ(table.GetAllMimeList(), (std::vector<std::string>{"", "image/gif", "text/html"}));
}

class FilesOptFileTest : public SettingsTest {};

// XHTML pages are HTML pages: highlighted and typed as HTML.
TEST_F(FilesOptFileTest, WorkingDayXhtmlIsAnHtmlExtension) {
  TFilesOpt table;
  ASSERT_TRUE(table.Load(TAppOnwer::FileTypesFile()));
  EXPECT_EQ(table.GetExtId("xhtml"), 0);
}

TEST_F(FilesOptFileTest, ShippedTableHasEighteenKindsAndSavesBackUnchanged) {
  TFilesOpt table;
  ASSERT_TRUE(table.Load(TAppOnwer::FileTypesFile()));
  ASSERT_EQ(table.Count(), TFilesOpt::kMaxKinds);
  EXPECT_EQ(table.AssignTextTypes().size(), 11u);
  EXPECT_EQ(table.Kinds[1].Name, "CSS");
  // These ids are line positions in the shipped file; moving or inserting a kind there shifts
  // them.
  const std::pair<const char*, int> ids[] = {{"html", 0}, {"css", 1}, {"js", 2}, {"vbs", 3},
                                             {"php", 4}, {"pl", 5}, {"java", 6}, {"cpp", 8},
                                             {"pas", 9}, {"gif", 11}, {"class", 13}, {"zip", 15},
                                             {"exe", 16}};
  for (const auto& [ext, id] : ids) EXPECT_EQ(table.GetExtId(ext), id) << ext;
  const std::string dir = testenv::FreshDir("ft");
  ASSERT_TRUE(table.Save(dir + "ft.ini"));
  // Equality of bytes requires the shipped file to be in the form that saving writes, so a
  // shortened entry such as a bare "gif" would break this.
  EXPECT_EQ(ReadBytes(dir + "ft.ini"), ReadBytes(TAppOnwer::FileTypesFile()));
}

TEST_F(FilesOptFileTest, LoadAppendsAndStopsAtTheNineteenthLine) {
  const std::string dir = testenv::FreshDir("ft19");
  std::string text;
  for (int i = 0; i < 19; ++i) text += "K" + std::to_string(i) + ";e" + std::to_string(i) + "\r\n";
  ASSERT_TRUE(WriteFileBytes(dir + "ft.ini", text));
  TFilesOpt table = Table("First");
  // The limit of 18 applies to the lines of one load, not to the table: "First" plus K0 to K17
  // makes 19 kinds, K18 is refused and the result is false although the earlier lines were kept.
  EXPECT_FALSE(table.Load(dir + "ft.ini"));
  ASSERT_EQ(table.Count(), 19);
  EXPECT_EQ(table.Kinds[18].Name, "K17");
  EXPECT_FALSE(table.Load(dir + "missing.ini"));
}

TEST_F(FilesOptFileTest, SaveReportsAFileThatCannotBeWritten) {
  const std::string dir = testenv::FreshDir("ftro");
  ASSERT_TRUE(ForceDirectories(dir + "ft.ini\\"));  // a folder in the way
  EXPECT_FALSE(Table(kHtmlLine).Save(dir + "ft.ini"));
}

}  // namespace
