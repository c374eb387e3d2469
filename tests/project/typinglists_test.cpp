/*
 * Checks how completion and auto text lists are named, found and read. A language index and the
 * XHTML flag give a file name, which is then looked for in a preferences folder and an init
 * folder. The fixture gives each test its own pair of folders, and the lookup tests add files step
 * by step, so later checks depend on the files written before them. The last test reads the lists
 * under the program directory instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/files.h"
#include "project/typing/typinglists.h"
#include "tests/support/test_env.h"

namespace {

using Lines = std::vector<std::string>;

class TypingListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the running test's name, which keeps the tests' files apart. The paths
    // end in a backslash because file names are appended to them directly.
    const std::string root = testenv::FreshDir(
        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    places.PrefFolder = root + "pref\\";
    places.InitFolder = root + "init\\";
    ForceDirectories(places.PrefFolder);
    ForceDirectories(places.InitFolder);
  }
  static void Write(const std::string& fileName, const std::string& text) {
    // A failed ASSERT returns from this helper only; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(WriteFileBytes(fileName, text));
  }
  TTypingListPlaces places;
};

TEST_F(TypingListsTest, FileNamesByLanguage) {
  struct Row {
    int lang;
    bool xhtml;
    const char* completion;
    const char* autoText;
  };
  // Indexes -1 and 10 lie outside the languages: they have no completion list but still get
  // default.aci. The two names of a language can differ in their stem, as with vb.cas and vbs.aci,
  // so neither can be derived from the other.
  for (const Row& row : {Row{-1, true, "", "default.aci"}, Row{0, true, "xhtml.cas", "xhtml.aci"},
                         Row{0, false, "html.cas", "html.aci"}, Row{1, true, "css.cas", "css.aci"},
                         Row{3, true, "vb.cas", "vbs.aci"}, Row{9, false, "pas.cas", "pascal.aci"},
                         Row{10, true, "", "default.aci"}}) {
    SCOPED_TRACE(row.lang);
    EXPECT_EQ(CompletionListName(row.lang, row.xhtml), row.completion);
    EXPECT_EQ(AutoTextFileName(row.lang, row.xhtml), row.autoText);
  }
}

TEST_F(TypingListsTest, CompletionListPrefersThePreferencesFolder) {
  // The name is empty until the file exists in one of the folders.
  EXPECT_EQ(CompletionFileName(1, places), "");
  Write(places.InitFolder + "css.cas", "\nfont\n");
  EXPECT_EQ(CompletionFileName(1, places), places.InitFolder + "css.cas");
  Write(places.PrefFolder + "css.cas", "\ncolor\n");
  EXPECT_EQ(CompletionFileName(1, places), places.PrefFolder + "css.cas");
  EXPECT_EQ(CompletionFileName(-1, places), "");
}

TEST_F(TypingListsTest, CompletionListReading) {
  // The first line holds the trigger characters and the rest are items; the last item counts even
  // without a line end.
  Write(places.InitFolder + "html.cas", "<&\r\n<a\r\n<table\r\n<td");
  std::optional<TCompletionList> list = ReadCompletionList(places.InitFolder + "html.cas");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->TriggerChars, "<&");
  EXPECT_EQ(list->Items, (Lines{"<a", "<table", "<td"}));

  Write(places.InitFolder + "one.cas", ".\n");
  list = ReadCompletionList(places.InitFolder + "one.cas");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->TriggerChars, ".");
  EXPECT_TRUE(list->Items.empty());

  // A missing file gives no value at all, unlike a file with triggers but no items.
  EXPECT_FALSE(ReadCompletionList(places.InitFolder + "missing.cas"));
}

TEST_F(TypingListsTest, AutoTextLookup) {
  places.UseXHTML = false;
  EXPECT_FALSE(LoadAutoTextList(1, true, places));
  Write(places.InitFolder + "default.aci", "[d | default]\n");
  // With true, a language lacking its own file falls back to default.aci; with false it gets
  // nothing. Index -1 gets default.aci even with false, because that is its own file name.
  EXPECT_EQ(*LoadAutoTextList(1, true, places), Lines{"[d | default]"});
  EXPECT_FALSE(LoadAutoTextList(1, false, places));
  EXPECT_EQ(*LoadAutoTextList(-1, false, places), Lines{"[d | default]"});

  Write(places.InitFolder + "css.aci", "init\n");
  EXPECT_EQ(*LoadAutoTextList(1, false, places), Lines{"init"});
  Write(places.PrefFolder + "css.aci", "mine\n");
  EXPECT_EQ(*LoadAutoTextList(1, false, places), Lines{"mine"});
  // AllProfiles turns the preference round: the file in the preferences folder still exists, yet
  // the init one is read.
  places.AllProfiles = true;
  EXPECT_EQ(*LoadAutoTextList(1, false, places), Lines{"init"});
}

TEST_F(TypingListsTest, ShippedListsCoverEveryLanguage) {
  TTypingListPlaces shipped;
  shipped.InitFolder = files::ProgramDir() + "init\\";
  for (bool xhtml : {false, true}) {
    shipped.UseXHTML = xhtml;
    for (int lang = 0; lang < 10; ++lang) {
      SCOPED_TRACE(lang);
      const std::string cas = CompletionFileName(lang, shipped);
      ASSERT_NE(cas, "");
      std::optional<TCompletionList> list = ReadCompletionList(cas);
      ASSERT_TRUE(list);
      EXPECT_FALSE(list->TriggerChars.empty());
      EXPECT_FALSE(list->Items.empty());
      // The fallback is off, so a language without its own auto text file fails here instead of
      // passing with default.aci.
      std::optional<Lines> templates = LoadAutoTextList(lang, false, shipped);
      ASSERT_TRUE(templates);
      EXPECT_FALSE(templates->empty());
    }
  }
  EXPECT_TRUE(LoadAutoTextList(-1, false, shipped));
}

}  // namespace
