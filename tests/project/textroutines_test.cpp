/*
 * Runs the text routines over small tables of inputs and expected results, covering slashes, URL
 * protocols, tags, letter case, replacing, splitting and file extensions. Routines that turn one
 * string into another go through a shared helper, while those with more arguments have a case
 * table of their own. The checks are non-fatal inside the tables, so one wrong case does not hide
 * the next. The file time test alone touches the disk, in a folder made for it.
 */
#include "project/text/textroutines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "tests/support/test_env.h"

namespace {

struct TextCase {
  std::string in, out;
};

// Takes a plain function pointer, so a routine fits only if it maps one string_view to a string;
// the failing input is printed because the cases share one line.
void ExpectEach(std::string (*routine)(std::string_view), std::initializer_list<TextCase> cases) {
  for (const auto& c : cases) EXPECT_EQ(routine(c.in), c.out) << "input: " << c.in;
}

}  // namespace

TEST(TextRoutines, PathAndUrlSlashes) {
  // Empty input stays empty, so an empty path does not turn into a root, and a separator already
  // there is not doubled.
  ExpectEach(AppendBackslash, {{"", ""}, {"a", "a\\"}, {"a\\", "a\\"}});
  // One backslash at most is removed: an "a" followed by two keeps the first.
  ExpectEach(StripBackslash, {{"", ""}, {"a\\", "a"}, {"a\\\\", "a\\"}, {"a", "a"}});
  ExpectEach(AppendSlash, {{"", ""}, {"x.ru", "x.ru/"}, {"x.ru/", "x.ru/"}});
  ExpectEach(StripSlash, {{"", ""}, {"x.ru/", "x.ru"}, {"x.ru", "x.ru"}});
}

TEST(TextRoutines, UrlProtocols) {
  // The number of slashes is part of the result: a drive path has three after "file:", a network
  // share four. Text without a protocol gives an empty string.
  ExpectEach(ExtractUrlProtocol, {{"ftp://host/dir", "ftp://"},
                                  {"file:///c:/site", "file:///"},
                                  {"file:////srv/share", "file:////"},
                                  {"http://x", "http://"},
                                  {"http://", "http://"},
                                  {"host/dir", ""}});
  ExpectEach(StripUrlProtocol, {{"http://www.x.ru/a", "www.x.ru/a"},
                                {"file:///c:/site", "c:/site"},
                                {"www.x.ru/a", "www.x.ru/a"}});
}

TEST(TextRoutines, EscapeSpaces) { EXPECT_EQ(EscapeSpaces("a b c d"), "a%20b%20c%20d"); }

TEST(TextRoutines, TagsAndBlanks) {
  // A "<" that starts no tag, and a tag left open at the end, are text: no letter goes.
  ExpectEach(StripTags, {{"a<b>c</b>d", "acd"},
                         {"a<>b", "a<>b"},
                         {"a<b c", "a<b c"},
                         {"a>b", "a>b"},
                         {"if a < b and c > d", "if a < b and c > d"},
                         {"<p>Grüße aus München ✓ → Żółw, <!-- x -->Жук</p>",
                          "Grüße aus München ✓ → Żółw, Жук"}});
  // Runs of spaces shrink to one but the ends are not trimmed, so a trailing space survives, and
  // tabs are left alone.
  ExpectEach(CollapseSpaces, {{"a   b  c ", "a b c "}, {"  ", " "}, {"a\t\tb", "a\t\tb"}});
  // Each end loses at most one quote, independently of the other. Three quotes leave one, and a
  // lone quote, which is both first and last character, leaves nothing.
  ExpectEach(StripDoubleQuotes,
             {{"\"a\"", "a"}, {"\"", ""}, {"", ""}, {"a\"", "a"}, {"\"\"\"", "\""}});
}

// A word also starts after "<" or "(", but not after "=". Without lowerFirst the other letters
// keep their case, so "hELLO" becomes "HELLO"; with it they are lowered, giving "Hello".
TEST(TextRoutines, CapitalizeWords) {
  struct Case {
    std::string in;
    bool lowerFirst;
    std::string out;
  };
  const Case cases[] = {
      {"<b>hello world</b>", false, "<B>Hello World</B>"},
      {"hELLO wORLD", false, "HELLO WORLD"},
      {"hELLO wORLD", true, "Hello World"},
      {"мир, (привет) 1st ёлка"_w, false, "Мир, (Привет) 1st Ёлка"_w},
      {"żółw über ωμέγα ✓ ok", false, "Żółw Über Ωμέγα ✓ Ok"},
      {"ŻÓŁW ÜBER", true, "Żółw Über"},
      // A line feed alone does not start a word; CR LF does.
      {"a\nb\r\nc", false, "A\nb\r\nC"},
      {"x =y", false, "X =y"},
  };
  for (const auto& c : cases) EXPECT_EQ(CapitalizeWords(c.in, c.lowerFirst), c.out) << c.in;
}

TEST(TextRoutines, ToggleCase) {
  EXPECT_EQ(ToggleCase("aBc1 ПрИвЕт"_w), "AbC1 пРиВеТ"_w);
  // Every letter changes, whatever its script; anything else, a stray byte too, stays.
  EXPECT_EQ(ToggleCase("Ёё Її Grüße Żółw Ωμ ✓ 😀 \xD0"), "ёЁ їЇ gRÜßE żÓŁW ωΜ ✓ 😀 \xD0");
}

// An empty search string leaves the text unchanged, while an empty replacement deletes the matches
// and may leave nothing.
TEST(TextRoutines, ReplaceText) {
  struct Case {
    std::string text, find, replacement;
    bool caseSensitive;
    std::string out;
  };
  const Case cases[] = {
      {"aXbxc", "x", "-", true, "aXb-c"},
      {"aXbxc", "x", "-", false, "a-b-c"},
      {"ПРИВЕТ мир"_w, "привет"_w, "hi", false, "hi мир"_w},
      {"ПРИВЕТ мир"_w, "привет"_w, "hi", true, "ПРИВЕТ мир"_w},
      // Letters of every script match regardless of case, also where the case changes a
      // character's length; a match never starts or ends inside a character.
      {"Żółw ŻÓŁW żółw", "żółw", "+", false, "+ + +"},
      {"x ✓ y ✓", "✓", "+", true, "x + y +"},
      {"\u023Ab \u2C65B x", "\u2C65b", "+", false, "+ + x"},
      {"ÄÖ äö", "Ö", "o", false, "Äo äo"},
      // Replacements are not scanned again.
      {"aaa", "a", "aa", true, "aaaaaa"},
      {"abab", "ab", "", true, ""},
      {"abc", "", "x", true, "abc"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReplaceText(c.text, c.find, c.replacement, c.caseSensitive), c.out) << c.text;
}

TEST(TextRoutines, SplitAndJoin) {
  using List = std::vector<std::string>;
  struct Case {
    std::string text, separator;
    List pieces;
  };
  // Separators are taken from the left: in "a--b---c" the first two of the three dashes separate,
  // leaving "-c". Empty text gives one empty piece rather than none, and an empty separator does
  // not split.
  const Case cases[] = {
      {"a#b#", "#", {"a", "b", ""}}, {"", "#", {""}},      {"a--b---c", "--", {"a", "b", "-c"}},
      {"abc", "#", {"abc"}},         {"abc", "", {"abc"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitToList(c.text, c.separator), c.pieces) << c.text;
    // Joining must restore the text exactly, which is why a trailing separator has to leave an
    // empty last piece: "a", "b" and "" joined with "#" give "a#b#".
    if (!c.separator.empty()) {
      EXPECT_EQ(JoinList(c.pieces, c.separator), c.text);
    }
  }
  EXPECT_EQ(JoinList({}, "#"), "");
}

TEST(TextRoutines, RemoveEmptyLines) {
  std::vector<std::string> lines = {"a", "", "b", ""};
  // The result ends every kept line with CR LF, the last one too, and the list passed in loses its
  // empty lines as well.
  EXPECT_EQ(RemoveEmptyLines(lines), "a\r\nb\r\n");
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
  std::vector<std::string> none = {"", ""};
  EXPECT_EQ(RemoveEmptyLines(none), "");
}

TEST(TextRoutines, Extensions) {
  // Only a dot in the last path part counts, so "dir.x\file" has no extension, while a leading dot
  // does start one.
  ExpectEach(
      ExtractExtNoDot,
      {{"a.b.c", "c"}, {"abc", ""}, {".htaccess", "htaccess"}, {"dir.x\\file", ""}, {"page.", ""}});
  ExpectEach(GetExtNoDot, {{"index.HTML", "HTML"}});
  // The dot goes with the extension, except where nothing stands before it: ".htaccess" leaves "."
  // but "x." leaves "x".
  ExpectEach(StripExtension, {{"a.b.c", "a.b"},
                              {"abc", "abc"},
                              {".htaccess", "."},
                              {"x.", "x"},
                              // A dot in a folder name is kept.
                              {"C:\\my.site\\index", "C:\\my.site\\index"},
                              {"C:\\my.site\\index.htm", "C:\\my.site\\index"}});
  EXPECT_EQ(FlagToInt(true), 1);
  EXPECT_EQ(FlagToInt(false), 0);
}

TEST(TextRoutines, FileModifiedTime) {
  std::string dir = testenv::FreshDir("modtime");
  // A missing file gives the largest signed 32-bit integer, far beyond the current time, so in a
  // comparison it counts as newer than an existing file.
  EXPECT_EQ(FileModifiedTime(dir + "missing.htm"), 2147483647.0);
  ASSERT_TRUE(WriteFileBytes(dir + "page.htm", "x"));
  // Times are counted in days, so 1.0 / 24 / 60 allows a difference of one minute.
  EXPECT_LT(std::fabs(FileModifiedTime(dir + "page.htm") - Now()), 1.0 / 24 / 60);
}
