/*
 * Tests how the checker finds, creates, renames and drops its main and custom dictionaries, and
 * how the configuration follows. Each test starts with two fresh folders and a checker set up on
 * the first, with the config ID me and so me.adu as its active custom dictionary. Changes go
 * through the checker or a dictionary it opened, and are read back from the folders, the config
 * lists and word lookups.
 */
#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "platform/settings/registry.h"
#include "spell/checker/spellcheckerbase.h"
#include "tests/spell/spell_fixture.h"
#include "tests/support/test_env.h"

namespace {

using List = std::vector<std::string>;

class DictionarySetTest : public testing::Test {
 protected:
  void SetUp() override {
    first = testenv::FreshDir("first");
    second = testenv::FreshDir("second");
    spelltest::SetUpChecker(checker, first);
    checker.SetConfigID("me");
  }

  std::string first, second;
  TSpellCheckerBase checker;
};

}  // namespace

TEST_F(DictionarySetTest, FilesAreFoundOnceAndTheFirstFolderWins) {
  // The first folder has a file of this name too, so the lookup has to choose; extra.adm exists in
  // the second folder alone.
  spelltest::WriteMainDictionary(second, "American.adm", {"zebra"}, 0x0409);
  spelltest::WriteMainDictionary(second, "extra.adm", {"zebra"}, 0x0409);
  checker.SetConfigDictionaryDir({first, second});
  EXPECT_EQ(checker.MainDictionaryFiles(), (List{"American.adm", "russian.adm", "extra.adm"}));
  auto d = checker.OpenMainDictionary("American.adm");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Filename(), first + "American.adm");
  // A bare name is searched for in the folders and gives null when none has it; a name with a path
  // is opened as given.
  EXPECT_EQ(checker.OpenMainDictionary("missing.adm"), nullptr);
  EXPECT_NE(checker.OpenMainDictionary(second + "extra.adm"), nullptr);
  // The active custom dictionary is listed first even before its file exists.
  EXPECT_EQ(checker.CustomDictionaryFiles(), List{"me.adu"});
}

TEST_F(DictionarySetTest, TheActiveDictionaryIsNeverAlsoAnOtherOne) {
  checker.NewCustomDictionary("Work");
  checker.NewCustomDictionary("c:\\elsewhere\\Home.txt");  // the file-name part
  EXPECT_TRUE(FileExists(first + "Work.adu"));
  EXPECT_TRUE(FileExists(first + "Home.adu"));
  // New dictionaries get the .adu ending and join the list behind me.adu, which stays the active
  // one.
  EXPECT_EQ(checker.Config().CustomDictionaries().Items(),
            (List{"me.adu", "Work.adu", "Home.adu"}));
  checker.OpenDictionaries();
  ASSERT_NE(checker.ActiveCustomDictionary(), nullptr);
  EXPECT_EQ(checker.ActiveCustomDictionary()->Filename(), first + "me.adu");
  // A word added to Work is known; the active one is not opened twice.
  auto work = checker.OpenCustomDictionary("Work.adu");
  // The test calls no Save: after the handle is dropped, a fresh OpenDictionaries must still find
  // the word.
  work->AddIgnore("zork");
  work.reset();
  checker.OpenDictionaries();
  EXPECT_TRUE(checker.InAnyDictionary("zork"));
  // A word taken out of the active one is unknown: no other copy of it keeps the word.
  ASSERT_TRUE(checker.ActiveCustomDictionary()->AddIgnore("mork"));
  // Saving puts mork into me.adu, so a second instance opened from the same file would still know
  // the word after its removal from the active one.
  ASSERT_TRUE(checker.ActiveCustomDictionary()->Save());
  checker.OpenDictionaries();
  ASSERT_TRUE(checker.InAnyDictionary("mork"));
  ASSERT_TRUE(checker.ActiveCustomDictionary()->RemoveIgnore("mork"));
  EXPECT_FALSE(checker.InAnyDictionary("mork"));
}

TEST_F(DictionarySetTest, ANameWithAFolderIsAPathWhoseFolderIsMade) {
  // Neither deep nor er exists yet; opening the dictionary has to create both, although no word is
  // stored.
  std::string path = testenv::FreshDir("custom") + "deep\\er\\Mine.adu";
  auto d = checker.OpenCustomDictionary(path);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Filename(), path);
  EXPECT_TRUE(DirectoryExists(ExtractFilePath(path)));
}

TEST_F(DictionarySetTest, RenamingAndDeleting) {
  checker.NewCustomDictionary("Work");
  checker.NewCustomDictionary("Home");
  checker.Config().SetActiveCustom("Work.adu");
  // Onto an existing name, or the same name, is refused.
  EXPECT_FALSE(checker.RenameCustomDictionary("Work.adu", "Home"));
  EXPECT_FALSE(checker.RenameCustomDictionary("Work.adu", "Work.adu"));
  EXPECT_FALSE(checker.RenameCustomDictionary("Nothing.adu", "New"));
  auto work = checker.OpenCustomDictionary("Work.adu");
  work->AddIgnore("zork");
  work.reset();
  // Renaming moves the file with its words and swaps the name in the used list. As Work.adu was
  // active, the active name changes with it.
  ASSERT_TRUE(checker.RenameCustomDictionary("Work.adu", "Office"));
  EXPECT_FALSE(FileExists(first + "Work.adu"));
  EXPECT_TRUE(FileExists(first + "Office.adu"));
  EXPECT_EQ(checker.Config().ActiveCustom(), "Office.adu");
  EXPECT_TRUE(checker.Config().CustomDictionaries().Contains("Office.adu"));
  EXPECT_FALSE(checker.Config().CustomDictionaries().Contains("Work.adu"));
  EXPECT_TRUE(checker.OpenCustomDictionary("Office.adu")->IsIgnored("zork"));

  // Deleting the active one makes the first remaining one active.
  checker.DeleteCustomDictionary("Office.adu");
  EXPECT_FALSE(FileExists(first + "Office.adu"));
  EXPECT_EQ(checker.Config().ActiveCustom(), checker.Config().CustomDictionaries()[0]);
  checker.SetCustomDictionaryUsed("me.adu", false);
  checker.SetCustomDictionaryUsed("Home.adu", false);
  // With the last used dictionary unticked, none is active. Ticking Home.adu again brings back
  // that one entry, not me.adu.
  EXPECT_EQ(checker.Config().ActiveCustom(), "");
  checker.SetCustomDictionaryUsed("Home.adu", true);
  EXPECT_EQ(checker.Config().CustomDictionaries().Items(), List{"Home.adu"});
}

TEST_F(DictionarySetTest, WordCustomDictionariesComeFromTheRegistry) {
  std::string dir = testenv::FreshDir("word");
  ASSERT_TRUE(WriteFileBytes(dir + "custom.dic", "zork\r\nqux\r\n"));
  {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(
        "\\Software\\Microsoft\\Shared Tools\\Proofing Tools\\Custom Dictionaries", true));
    registry.WriteString("1", dir + "custom.dic");
    // Registered but without a file, so it is neither offered nor accepted as used.
    registry.WriteString("2", dir + "missing.dic");
  }
  EXPECT_EQ(checker.WordCustomDictionaryFiles(), List{dir + "custom.dic"});
  checker.SetWordCustomDictionaryUsed(dir + "custom.dic", true);
  checker.SetWordCustomDictionaryUsed(dir + "missing.dic", true);
  EXPECT_EQ(checker.Config().WordCustomDictionaries().Items(), List{dir + "custom.dic"});
  checker.OpenDictionaries();
  EXPECT_TRUE(checker.InAnyDictionary("qux"));
  checker.SetWordCustomDictionaryUsed(dir + "custom.dic", false);
  // Unticking takes effect at once, without another OpenDictionaries call.
  EXPECT_FALSE(checker.InAnyDictionary("qux"));
  // Removes the key so that its entries do not reach later tests.
  TRegistry().DeleteKey("\\Software\\Microsoft");
}

TEST_F(DictionarySetTest, UncheckingEveryMainDictionaryMakesEveryWordAnError) {
  std::string text = "the cat";
  EXPECT_EQ(spelltest::CheckText(checker, text, {}), List{});
  checker.Config().MainDictionaries().Clear();
  // Both words are prompted for now, hence two answers in the script; the first check needed none.
  EXPECT_EQ(spelltest::CheckText(checker, text, {"ignore", "ignore"}), (List{"the", "cat"}));
}
