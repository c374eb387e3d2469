#include "platform/settings/inifile.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "tests/platform/file_size_limit.h"
#include "tests/support/test_env.h"

namespace {

using testenv::Slurp;

// A text as a stored file holds it.
std::string Stored(std::string_view text) { return wintext::ToStoredText(text).TakeBytes(); }

std::string WithEol(std::string text, const std::string& eol) {
  std::string out;
  for (char c : text) out += c == '\n' ? eol : std::string(1, c);
  return out;
}

// Everything a hand-edited or foreign profile file may hold.
std::string Fixture() {
  return "@BPJ2\n"
         "/* not a section; not=a key */\n"
         "\n"
         "[Main]\n"
         "Name = \"Quoted value\" \n"
         "; a comment\n"
         "Unknown_Key=kept\n"
         "Russian=" +
         Stored("Привет, мир") +
         "\n"
         "  Spaced Key  =  spaced value\n"
         "plain text line\n"
         "[" +
         Stored("Раздел") + "]\n" + Stored("Ключ") + "=" + Stored("значение") +
         "\n"
         "\n"
         "[OverPart]\n"
         "foo=Quorvane\n"
         "[RootDirData0]\n"
         "images\n"
         "0\n"
         "[RootUnitData0]\n"
         "a=b.html\n"
         "TRUE\n";
}

TEST(IniFile, RoundTripsAFixtureByteForByte) {
  std::string dir = testenv::FreshDir("ini-roundtrip");
  for (std::string eol : {"\r\n", "\n"}) {
    std::string file = dir + "fixture.ini";
    std::string bytes = WithEol(Fixture(), eol);
    ASSERT_TRUE(WriteFileBytes(file, bytes));
    TMemIniFile ini(file);
    EXPECT_EQ(ini.Text(), bytes);
    ini.UpdateFile();
    EXPECT_EQ(Slurp(file), bytes);
    // Rewriting a value with its own text changes nothing either.
    ini.WriteString("MAIN", "unknown_key", "kept");
    ini.UpdateFile();
    EXPECT_EQ(Slurp(file), bytes);
  }
  // Mixed line ends and a last line without one.
  std::string mixed = "[a]\r\nx=1\ny=2\rz=3";
  TMemIniFile ini;
  ini.SetText(mixed);
  EXPECT_EQ(ini.Text(), mixed);
  EXPECT_EQ(ini.ReadString("a", "y", "-"), "2");
  EXPECT_EQ(ini.ReadString("a", "z", "-"), "3");
}

TEST(IniFile, ReadsNamesIgnoringCaseAndTrimsAndUnquotesValues) {
  TMemIniFile ini;
  ini.SetText(WithEol(Fixture(), "\r\n"));
  EXPECT_EQ(ini.ReadString("main", "NAME", ""), "Quoted value");
  EXPECT_EQ(ini.ReadString("MAIN", "russian", ""), "Привет, мир"_w);
  EXPECT_EQ(ini.ReadString("main", "spaced key", ""), "spaced value");
  EXPECT_EQ(ini.ReadString("РАЗДЕЛ"_w, "КЛЮЧ"_w, ""), "значение"_w);
  EXPECT_EQ(ini.ReadString("Main", "Missing", "def"), "def");
  EXPECT_EQ(ini.ReadString("Missing", "Name", "def"), "def");
  // Lines without "=" and text before the first section are not keys.
  EXPECT_FALSE(ini.ValueExists("Main", "plain text line"));
  EXPECT_EQ(ini.ReadSection("RootDirData0"), std::vector<std::string>{});
  EXPECT_EQ(ini.ReadSection("OverPart"), std::vector<std::string>{"foo"});

  struct Case {
    const char* stored;
    const char* read;
  };
  for (auto c : {Case{"plain", "plain"}, Case{"  \"a b\"  ", "a b"}, Case{"'single'", "single"},
                 Case{"\"mixed'", "\"mixed'"}, Case{"\"", "\""}, Case{"\"\"", ""},
                 Case{"\"in\"side\"", "in\"side"}, Case{"", ""}, Case{"a=b", "a=b"}}) {
    ini.SetText(std::string("[s]\nk=") + c.stored + "\n");
    EXPECT_EQ(ini.ReadString("s", "k", "default"), c.read) << c.stored;
  }
}

TEST(IniFile, RawReadTrimsBlanksAndKeepsQuotes) {
  TMemIniFile ini;
  ini.SetText("[s]\nq=  \"a b\"  \nm='x'\ne=\n");
  EXPECT_EQ(ini.ReadRawString("S", "Q", "-"), "\"a b\"");
  EXPECT_EQ(ini.ReadRawString("s", "m", "-"), "'x'");
  EXPECT_EQ(ini.ReadRawString("s", "e", "-"), "");
  EXPECT_EQ(ini.ReadRawString("s", "missing", "-"), "-");
  EXPECT_EQ(ini.ReadString("s", "q", "-"), "a b");
}

TEST(IniFile, ReadsNumbersAndFlags) {
  struct Case {
    const char* stored;
    long long value;
  };
  TMemIniFile ini;
  for (auto c : {Case{"12", 12}, Case{" -7 ", -7}, Case{"+3", 3}, Case{"$1F", 31}, Case{"0x1f", 31},
                 Case{"-$10", -16}, Case{"abc", 99}, Case{"", 99}, Case{"12abc", 99}, Case{"$", 99},
                 Case{"99999999999999999999", 99}}) {
    ini.SetText(std::string("[s]\nk=") + c.stored + "\n");
    EXPECT_EQ(ini.ReadInteger("s", "k", 99), c.value) << c.stored;
  }
  ini.SetText("[s]\nzero=0\ntwo=2\nword=yes\n");
  EXPECT_FALSE(ini.ReadBool("s", "zero", true));
  EXPECT_TRUE(ini.ReadBool("s", "two", false));
  EXPECT_TRUE(ini.ReadBool("s", "word", true));
  EXPECT_FALSE(ini.ReadBool("s", "missing", false));
  ini.WriteBool("s", "flag", true);
  ini.WriteInteger("s", "n", -42);
  EXPECT_EQ(ini.ReadString("s", "flag", ""), "1");
  EXPECT_EQ(ini.ReadString("s", "n", ""), "-42");
}

TEST(IniFile, UpdatesInPlaceKeepingEverythingElse) {
  TMemIniFile ini;
  ini.SetText("top\n[One]\nA = 1\n; note\nB=2\ntrailing text\n\n[Two]\nC=3");
  ini.WriteString("one", "a", "10");   // the key keeps its spelling and blanks
  ini.WriteString("ONE", "New", "n");  // after the section's last key
  ini.WriteString("two", "D", "4");    // the last line gets a line end first
  ini.WriteString("Three", "E", "5");  // a new section at the end
  EXPECT_EQ(ini.Text(),
            "top\n[One]\nA = 10\n; note\nB=2\nNew=n\ntrailing text\n\n[Two]\nC=3\nD=4\n"
            "[Three]\nE=5\n");
  // An empty file gets CR LF lines.
  TMemIniFile fresh;
  fresh.WriteString("S", "k", "v");
  EXPECT_EQ(fresh.Text(), "[S]\r\nk=v\r\n");
}

TEST(IniFile, KeepsTheDataBlocksOfAProjectFile) {
  std::string head = "@BPJ2\r\n/*\r\nDo not edit this file manually!\r\n*/\r\n";
  std::string blocks =
      "[RootDirData0]\r\nimages\r\n1\r\nicons\r\n[RootUnitData0]\r\n"
      "index.html\r\n\r\n\r\nTRUE\r\n";
  TMemIniFile ini;
  ini.SetText(head + "[ProjRoot0]\r\nRootAlias=Site\r\n[OverPart]\r\nfoo=Quorvane\r\n" + blocks);
  ini.WriteString("ProjRoot0", "RootAlias", "Renamed");
  ini.WriteString("ProjRoot0", "RootType", "0");
  ini.WriteString("OverPart", "foo", "Quorvane");
  EXPECT_EQ(ini.Text(), head +
                            "[ProjRoot0]\r\nRootAlias=Renamed\r\nRootType=0\r\n"
                            "[OverPart]\r\nfoo=Quorvane\r\n" +
                            blocks);
}

TEST(IniFile, ValuesAreBytesOfAnyLength) {
  std::string dir = testenv::FreshDir("ini-long");
  std::string value(5000, 'x');
  value += "\xFF\x01\x98" + "ё"_w + "%\\\"";
  {
    TIniFile ini(dir + "long.ini");
    ini.WriteString("s", "k", value);
  }
  EXPECT_EQ(TMemIniFile(dir + "long.ini").ReadString("s", "k", ""), value);
}

TEST(IniFile, FirstSectionAndKeyWinOnDuplicates) {
  TMemIniFile ini;
  ini.SetText("[A]\nk=1\nK=2\nother=x\n[B]\nk=b\n[a]\nk=3\nextra=e\n");
  EXPECT_EQ(ini.ReadString("a", "k", ""), "1");
  EXPECT_FALSE(ini.ValueExists("A", "extra"));
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(ini.ReadSection("A"), (std::vector<std::string>{"k", "other"}));
  EXPECT_EQ(ini.ReadSectionValues("a"), (std::vector<std::string>{"k=1", "other=x"}));
  ini.WriteString("A", "k", "9");
  EXPECT_EQ(ini.Text(), "[A]\nk=9\nK=2\nother=x\n[B]\nk=b\n[a]\nk=3\nextra=e\n");
}

TEST(IniFile, ListsSectionsAndValues) {
  TMemIniFile ini;
  ini.SetText("[Pack1]\nfilename=a.bpk\ninuse=\"1\"\n; c\nnoise\n[Empty]\n[PACKS]\nCount=1\n");
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Pack1", "Empty", "PACKS"}));
  EXPECT_EQ(ini.ReadSection("PACK1"), (std::vector<std::string>{"filename", "inuse"}));
  EXPECT_EQ(ini.ReadSectionValues("pack1"),
            (std::vector<std::string>{"filename=a.bpk", "inuse=1"}));
  EXPECT_TRUE(ini.SectionExists("empty"));
  EXPECT_FALSE(ini.SectionExists("Pack2"));
  EXPECT_TRUE(ini.ValueExists("packs", "COUNT"));
  EXPECT_EQ(ini.ReadSection("Missing"), std::vector<std::string>{});
}

TEST(IniFile, ErasesSectionsAndDeletesKeys) {
  TMemIniFile ini;
  ini.SetText("[A]\nx=1\n[B]\ny=2\nY=3\nz=4\n; c\n[a]\nw=5\n[C]\nq=6\n");
  ini.EraseSection("a");  // every section of that name, with its lines
  EXPECT_EQ(ini.Text(), "[B]\ny=2\nY=3\nz=4\n; c\n[C]\nq=6\n");
  ini.DeleteKey("b", "y");  // every key of that name in the section
  ini.DeleteKey("b", "missing");
  ini.DeleteKey("missing", "z");
  EXPECT_EQ(ini.Text(), "[B]\nz=4\n; c\n[C]\nq=6\n");
  EXPECT_FALSE(ini.ValueExists("B", "y"));
}

TEST(IniFile, LookUpsFollowEveryChange) {
  TMemIniFile ini;
  ini.SetText("top\n[A]\nk=1\n; tail\n[B]\nm=2");
  EXPECT_EQ(ini.ReadString("a", "K", ""), "1");  // the index is built here
  ini.WriteString("a", "new", "n");              // after the last key, before the comment
  ini.WriteString("Fresh", "f", "3");            // a new section at the end
  EXPECT_EQ(ini.ReadString("A", "NEW", ""), "n");
  EXPECT_EQ(ini.ReadString("fresh", "F", ""), "3");
  EXPECT_EQ(ini.ReadString("a", "k", ""), "1");
  ini.DeleteKey("A", "k");
  EXPECT_FALSE(ini.ValueExists("A", "k"));
  EXPECT_EQ(ini.ReadString("A", "new", ""), "n");
  ini.EraseSection("b");
  EXPECT_FALSE(ini.SectionExists("B"));
  ini.WriteString("B", "m", "again");
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"A", "Fresh", "B"}));
  EXPECT_EQ(ini.Text(), "top\n[A]\nnew=n\n; tail\n[Fresh]\nf=3\n[B]\nm=again\n");
  ini.SetText("[A]\nk=other\n");  // a new text, a new index
  EXPECT_EQ(ini.ReadString("A", "k", ""), "other");
  EXPECT_FALSE(ini.SectionExists("Fresh"));
}

// Lines read where the caller keeps them give what copied lines give, through every change.
TEST(IniFile, ALentTextReadsAndChangesAsACopiedOne) {
  for (const std::string& bytes : {WithEol(Fixture(), "\r\n"), WithEol(Fixture(), "\n"),
                                   std::string("[a]\r\nx=1\ny=2\rz=3")}) {
    TMemIniFile copied, lent;
    copied.SetText(bytes);
    lent.LendText(bytes);
    EXPECT_EQ(lent.Text(), bytes);
    const auto changeBoth = [&](const std::function<void(TMemIniFile&)>& change) {
      change(copied);
      change(lent);
      EXPECT_EQ(lent.Text(), copied.Text());
    };
    EXPECT_EQ(lent.ReadString("main", "name", "-"), copied.ReadString("main", "name", "-"));
    EXPECT_EQ(lent.ReadSectionValues("Main"), copied.ReadSectionValues("Main"));
    changeBoth([](TMemIniFile& ini) { ini.WriteString("Main", "Spaced Key", "changed"); });
    changeBoth([](TMemIniFile& ini) { ini.WriteString("a", "x", "one"); });
    changeBoth([](TMemIniFile& ini) { ini.WriteString("a", "new", "n"); });
    changeBoth([](TMemIniFile& ini) { ini.DeleteKey("main", "unknown_key"); });
    changeBoth([](TMemIniFile& ini) { ini.EraseSection("OverPart"); });
    EXPECT_EQ(lent.ReadString("Main", "Spaced Key", "-"), "changed");
  }
}

TEST(IniFile, RejectsNamesAndValuesThatWouldBreakTheFile) {
  TMemIniFile ini;
  ini.SetText("[s]\nk=v\n");
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  for (auto c : {Case{"s", "k", "two\r\nlines"}, Case{"s", "k", "cr\r"}, Case{"s", "a=b", "v"},
                 Case{"s", "[x]", "v"}, Case{"s", ";k", "v"}, Case{"s", " ", "v"},
                 Case{"", "k", "v"}, Case{"a\nb", "k", "v"}}) {
    EXPECT_THROW(ini.WriteString(c.section, c.key, c.value), EIniFileError) << c.key;
  }
  EXPECT_EQ(ini.Text(), "[s]\nk=v\n");
}

TEST(IniFile, TIniFileWritesEveryChangeAndFollowsTheFile) {
  std::string file = testenv::FreshDir("ini-live") + "Profiles.ini";
  TIniFile first(file);
  EXPECT_FALSE(FileExists(file));
  first.WriteString("User", "Alias", "me");
  EXPECT_EQ(Slurp(file), "[User]\r\nAlias=me\r\n");
  TIniFile second(file);
  second.WriteString("User", "Tel", "1");
  first.WriteString("Other", "x", "y");  // sees the key the second object wrote
  EXPECT_EQ(Slurp(file), "[User]\r\nAlias=me\r\nTel=1\r\n[Other]\r\nx=y\r\n");
  EXPECT_EQ(second.ReadString("other", "X", ""), "y");
  second.EraseSection("Other");
  first.DeleteKey("User", "Tel");
  EXPECT_EQ(Slurp(file), "[User]\r\nAlias=me\r\n");
}

TEST(IniFile, AFailedWriteThrowsAndKeepsTheOldFile) {
  std::string dir = testenv::FreshDir("ini-fail");
  std::string file = dir + "keep.ini";
  ASSERT_TRUE(WriteFileBytes(file, "[s]\r\nk=old\r\n"));
  TIniFile ini(file);
  {
    FileSizeLimit limit(64);  // the atomic write fails half way
    EXPECT_THROW(ini.WriteString("s", "k", std::string(200, 'n')), EIniFileError);
  }
  EXPECT_EQ(Slurp(file), "[s]\r\nk=old\r\n");
  EXPECT_EQ(ini.ReadString("s", "k", ""), "old");  // memory follows the file again
  EXPECT_EQ(ListDirectory(dir).size(), 1u);        // no temporary file left behind

  TMemIniFile nowhere(dir + "missing\\folder\\x.ini");
  nowhere.WriteString("s", "k", "v");
  EXPECT_THROW(nowhere.UpdateFile(), EIniFileError);
  EXPECT_THROW(TMemIniFile().UpdateFile(), EIniFileError);
}

TEST(IniFile, AFolderThatCannotBeWrittenLeavesTheFileAsItWas) {
  // The folder is moved away and a regular file takes its name: no user, root included, can
  // write below it.
  std::string dir = testenv::FreshDir("ini-blocked");
  std::string file = dir + "keep.ini";
  ASSERT_TRUE(WriteFileBytes(file, "[s]\nk=old\n"));
  TIniFile ini(file);
  EXPECT_EQ(ini.ReadString("s", "k", ""), "old");
  std::string folder = ExcludeTrailingBackslash(dir), moved = folder + "-moved";
  ASSERT_TRUE(RenameFile(folder, moved));
  ASSERT_TRUE(WriteFileBytes(folder, "a file, not a folder"));
  EXPECT_THROW(ini.WriteString("s", "k", "new"), EIniFileError);
  EXPECT_EQ(Slurp(moved + "\\keep.ini"), "[s]\nk=old\n");
  EXPECT_EQ(Slurp(folder), "a file, not a folder");
}

}  // namespace

// A small section is searched line by line, a large one through an index: both follow the same
// rules through every change.
TEST(IniFile, LargeAndSmallSectionsFindKeysAlike) {
  for (const int fillers : {0, 40}) {
    SCOPED_TRACE(fillers);
    std::string text = "[Section]\n";
    for (int i = 0; i < fillers; ++i)
      text += "f" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    text += "k=1\nK=2\n" + Stored("Ключ = к \n") + "; tail\n[Next]\nk=n\n";
    TMemIniFile ini;
    ini.SetText(text);
    EXPECT_EQ(ini.ReadString("SECTION", " K ", ""), "1");
    EXPECT_EQ(ini.ReadString("section", "кЛЮЧ"_w, ""), "к"_w);
    if (fillers > 0) {
      EXPECT_EQ(ini.ReadInteger("Section", "F39", 0), 39);
    }
    ini.WriteString("section", "Added", "a");
    EXPECT_EQ(ini.ReadString("Section", "added", ""), "a");
    ini.DeleteKey("Section", "k");
    EXPECT_FALSE(ini.ValueExists("Section", "K"));
    EXPECT_EQ(ini.ReadString("Section", "added", ""), "a");
    EXPECT_EQ(ini.ReadString("next", "k", ""), "n");
    EXPECT_EQ(ini.ReadSection("Section").size(), std::size_t(fillers) + 2);
    EXPECT_EQ(ini.Text().substr(ini.Text().find(Stored("Ключ"))),
              Stored("Ключ = к \nAdded=a\n; tail\n[Next]\nk=n\n"));
  }
}
