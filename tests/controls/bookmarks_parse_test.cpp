// The bookmark stores' parsers and text rules, on the fixtures in fixtures/bookmarks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/bookmarks/bookmarklevels.h"
#include "controls/bookmarks/bookmarktext.h"
#include "controls/bookmarks/chromiumbookmarks.h"
#include "controls/bookmarks/netscapebookmarks.h"
#include "controls/bookmarks/operahotlist.h"
#include "controls/bookmarks/profilescan.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "tests/controls/bookmark_testdata.h"
#include "tests/support/test_env.h"

namespace {

using namespace bookmarks;

// Gives the fixture's content, not its path, since the parsers take text.
std::string Fixture(const std::string& name) { return testenv::Slurp(BookmarkFixture(name)); }

TEST(BookmarksParse, NetscapeFileReadsNestingSeparatorsUtf8AndBothHrefForms) {
  // The quoted address keeps its space, while the bare ones end at the next attribute or at the
  // closing bracket.
  EXPECT_EQ(Outline(ParseNetscapeBookmarks(Fixture("nested.html"))),
            (List{"[" + "Новости"_w, "Лента новостей=http://news.example/"_w, "-",
                  "Single quoted=http://single.example/a b", "[Deeper",
                  "Bare with attribute=http://bare.example/x",
                  "Bare at the bracket=http://bare.example/y", "]", "]", "-",
                  "Spaced=http://spaced.example/", "No line end=http://last.example/"}));
}

TEST(BookmarksParse, NetscapeFoldersNestOnlySoDeep) {
  constexpr int kFolders = 100000;
  std::string deep;
  // No folder is ever closed, so each heading would open one level more if nothing limited the
  // nesting.
  for (int i = 0; i < kFolders; ++i) deep += "<H3>f</H3>\n";
  deep += "<A HREF=\"http://x/\">x</A>";
  const std::vector<TBookmarkEntry> entries = ParseNetscapeBookmarks(deep);
  // Folders nest to the limit; the deeper ones and the link lie flat in the deepest.
  int depth = 0;
  const std::vector<TBookmarkEntry>* deepest = &entries;
  // Goes down through the first entry of each level until a level is empty, so "deepest" ends as
  // the last level that has entries.
  for (const std::vector<TBookmarkEntry>* level = &entries; !level->empty();
       level = &level->front().Children) {
    ++depth;
    deepest = level;
  }
  EXPECT_EQ(depth, TBookmarkLevels::kMaxDepth + 1);
  // kMaxDepth folders are used up by the levels above, one on each. The deepest level holds the
  // other kFolders - kMaxDepth and the link, hence the + 1.
  ASSERT_EQ(deepest->size(), std::size_t(kFolders - TBookmarkLevels::kMaxDepth + 1));
  EXPECT_EQ(Outline({deepest->back()}), List{"x=http://x/"});
}

TEST(BookmarksParse, HotListFoldersLinksAndEnds) {
  EXPECT_EQ(
      Outline(ParseOperaHotlist(Fixture("hotlist.adr"))),
      (List{"[Work", "Intranet=http://intranet.example/", "]", "Top level=http://top.example/"}));
  // A folder with neither a name nor an end leaves no entry.
  EXPECT_TRUE(ParseOperaHotlist("#FOLDER\nID=1\n").empty());
}

// A hot list of an old Windows system is in Windows-1251; a newer one says it is UTF-8.
TEST(EdgeCodePageHotlist, CaptionsReadInTheFilesOwnCodePage) {
  const std::string caption = "Моя папка"_w, link = "Новости"_w;
  const std::string body = "#FOLDER\r\n\tNAME=" + caption + "\r\n#URL\r\n\tNAME=" + link +
                           "\r\n\tURL=http://news.example/\r\n-\r\n";
  // The "-" line of the body closes the folder, which gives the "]".
  const List wanted{"[" + caption, link + "=http://news.example/", "]"};
  const std::string old = "Opera Hotlist version 2.0\r\n\r\n" + body;
  // The whole text is converted, and no Options line names an encoding, so the parser has to
  // settle on Windows-1251 without being told.
  EXPECT_EQ(Outline(ParseOperaHotlist(wintext::ToCp1251(old).Bytes())), wanted);
  const std::string utf8 =
      "Opera Hotlist version 2.0\r\nOptions: encoding = utf8, version=3\r\n\r\n" + body;
  EXPECT_EQ(Outline(ParseOperaHotlist(utf8)), wanted);
}

TEST(BookmarksParse, ChromiumFileAndDamagedOnes) {
  std::vector<TBookmarkEntry> entries;
  std::string reason;
  ASSERT_TRUE(ParseChromiumBookmarks(Fixture("Bookmarks"), entries, reason));
  EXPECT_EQ(Outline(entries),
            (List{"[Bookmarks bar", "[" + "Панель"_w, "Chromium page=http://chromium.example/", "]",
                  "Top link=http://bar.example/", "]"}));
  // In turn: JSON cut short, an array at the top, no text, and "roots" that is not an object. All
  // four give false with the same reason.
  for (const char* damaged : {"{\"roots\": {", "[1, 2]", "", "{\"roots\": 5}"}) {
    entries.clear();
    EXPECT_FALSE(ParseChromiumBookmarks(damaged, entries, reason)) << damaged;
    EXPECT_EQ(reason, "файл повреждён"_w);
  }
}

// Captions of other scripts: cut, upper-cased and read by characters, never inside one.
TEST(UnicodeInsideBookmarks, CaptionsGoByCharacters) {
  // 9 characters, 40 of "x" and 20 more make 69. The first 21 are the 9 and twelve "x"; the last
  // 21 are one "x" and the closing 20.
  const std::string title = "Żółw ✓ — " + std::string(40, 'x') + " — Grüße aus München";
  const std::string shortened = ShortenCaption(title);
  EXPECT_TRUE(wintext::IsUtf8(shortened)) << shortened;
  EXPECT_EQ(shortened, "Żółw ✓ — xxxxxxxxxxxx...x — Grüße aus München");
  // 46 characters, one over the limit. The Cyrillic letter counts as one of the last 21, so 20 of
  // "a" stand before it.
  EXPECT_EQ(ShortenCaption(std::string(45, 'a') + "ё"),
            std::string(21, 'a') + "..." + std::string(20, 'a') + "ё");
  // 8 + 37 is 45 characters, which is still kept whole, though the text takes 52 bytes in UTF-8. A
  // limit counted in bytes would cut it.
  EXPECT_EQ(ShortenCaption("Школа ✓ " + std::string(37, 'y')), "Школа ✓ " + std::string(37, 'y'));

  // Underscores become spaces and each word's first letter is upper-cased, accented Latin and
  // Cyrillic ones included.
  EXPECT_EQ(ProfileDisplayName("élise_żaneta_юля"), "Élise Żaneta Юля");
  // An old bookmark file of a Windows-1251 system: its bytes as the letters they are.
  EXPECT_EQ(TitleCaption("\xD8\xEA\xEE\xEB\xE0"), "Школа");
  // Text that is valid UTF-8 already must not be converted a second time.
  EXPECT_EQ(TitleCaption("café ✓"), "café ✓");
}

TEST(BookmarksParse, TextRules) {
  const std::string sixty =
      "123456789012345678901" + std::string(18, 'x') + "abcdefghijklmnopqrstu";
  ASSERT_EQ(sixty.size(), 60u);
  EXPECT_EQ(ShortenCaption(sixty), "123456789012345678901...abcdefghijklmnopqrstu");
  EXPECT_EQ(ShortenCaption(std::string(45, 'a')), std::string(45, 'a'));
  // The shortest caption that is cut: 21 + 3 + 21 gives 45 again, one less than before.
  EXPECT_EQ(ShortenCaption(std::string(46, 'a')).size(), 45u);

  EXPECT_EQ(TitleCaption("Привет"), "Привет");
  EXPECT_EQ(TitleCaption("a\x01"), "a\x01");
  EXPECT_EQ(TitleCaption(""), "");

  EXPECT_EQ(ProfileDisplayName("john_smith"), "John Smith");
  EXPECT_EQ(ProfileDisplayName("default"), "Default");

  struct Row {
    // The key is found in any letter case, but only after a line break, so "URL=" on the very
    // first line gives nothing. The address ends at a line break, a NUL or the end of the text.
    // The length of 29 is given so that the string takes in the NUL and what follows it. A key
    // without "=" must not pick up the next line.
    std::string text, url;
  } rows[] = {
      {"[InternetShortcut]\r\nURL=http://a.example/\r\nIconIndex=0", "http://a.example/"},
      {"URL=http://first.example/\r\n", ""},
      {std::string("x\nuRl=http://b.example/\0tail", 29), "http://b.example/"},
      {"x\nurl=http://end.example/", "http://end.example/"},
      {"x\nurl\nother=1", ""},
      {"", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(UrlShortcutAddress(row.text), row.url) << row.text;
  // A file that is not there gives an empty address, the same as a file without one.
  EXPECT_EQ(ReadUrlShortcut(testenv::FreshDir("no-shortcut") + "missing.url"), "");
}

// The bytes of a literal in a buffer of exactly their size: a read past the end is caught by the
// address sanitizer.
template <std::size_t N>
std::vector<char> Bytes(const char (&text)[N]) {
  // Raw drops the literal's own terminator, so a row that ends without a NUL really has none.
  const std::string raw = Raw(text);
  return std::vector<char>(raw.begin(), raw.end());
}

TEST(BookmarksParse, ProfileRegistriesWithNulBytesStopAtTheirEnd) {
  struct Row {
    std::vector<char> data;
    // Both scanners run on every row. "folders" are the paths that follow a profilelocation key,
    // in any letter case; "paths" are found by their drive letter alone, so "1:\no" and ":\x" are
    // passed over. A path may run to the end of the data, and a key with nothing after it adds
    // nothing. The third row's literal is split after \x07 because the escape would otherwise take
    // in the digit 1.
    List folders, paths;
  } rows[] = {
      {Bytes("\x01\0\0ProfileLocation\0\0\0C:\\Users\\john_smith\0\x05\0profileLOCATION\0"
             "D:\\b\0profilelocation\0\0"),
       {"C:\\Users\\john_smith", "D:\\b"},
       {"C:\\Users\\john_smith", "D:\\b"}},
      {Bytes("profilelocation\0C:\\tail"), {"C:\\tail"}, {"C:\\tail"}},
      {Bytes("\0\0C:\\Moz\\Users50\\default\\ab.slt\0\x07"
             "1:\\no\0:\\x\0d:\\end"),
       {},
       {"C:\\Moz\\Users50\\default\\ab.slt", "d:\\end"}},
      {Bytes("profilelocation"), {}, {}},
  };
  for (const Row& row : rows) {
    // The length is passed along, since the data has NUL bytes inside and no terminator.
    const std::string_view data(row.data.data(), row.data.size());
    EXPECT_EQ(NsregProfileFolders(data), row.folders);
    EXPECT_EQ(RegistryDatPaths(data), row.paths);
  }
}

}  // namespace
