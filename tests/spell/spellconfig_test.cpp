/*
 * Checks how a checker's settings are kept in the registry, in an ini file or through callbacks,
 * and what comes of odd, missing or unwritable storage. The fixture starts from a deleted registry
 * key and a new folder. A test puts its stored values or handlers in place, selects the storage,
 * and then reads through Config(). Saving follows a check, ReleaseDictionaries or Save, and the
 * stored result is read back past the checker.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/settings/registry.h"
#include "spell/checker/spellcheckerbase.h"
#include "tests/spell/spell_fixture.h"
#include "tests/support/test_env.h"

namespace {

using List = std::vector<std::string>;
const char* const kKey = "Software\\Quorvane\\Brindlepress\\Spell";

class SpellConfigTest : public testing::Test {
 protected:
  void SetUp() override {
    // Cleared before the test, not after it, so values left by a broken-off run cannot pass for
    // stored settings.
    TRegistry().DeleteKey(std::string("\\") + kKey);
    folder = testenv::FreshDir("config");
    spelltest::SetUpChecker(checker, folder);
    // The ID names the registry subkey, the ini section and the user's own dictionary file,
    // tester.adu.
    checker.SetConfigID("tester");
    checker.SetConfigRegistryKey(kKey);
    checker.onError = [this](TSpellCheckerBase*, const std::string& text) {
      errors.push_back(text);
    };
  }

  // The values of the tester's registry subkey.
  std::map<std::string, std::string> StoredValues() {
    TRegistry registry;
    std::map<std::string, std::string> values;
    // Opening for reading does not create the key, so a key that does not exist gives an empty
    // map, which the tests take as nothing stored.
    if (!registry.OpenKeyReadOnly(std::string("\\") + kKey + "\\tester")) return values;
    for (const std::string& name : registry.GetValueNames())
      values[name] = registry.ReadString(name);
    return values;
  }

  void Store(const std::map<std::string, std::string>& values) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(std::string("\\") + kKey + "\\tester", true));
    for (const auto& [name, value] : values) registry.WriteString(name, value);
  }

  // The tests call this for its side effect of loading and saving the settings. Three prompts can
  // be ignored; a fourth would cancel the run.
  std::string CheckedText(const std::string& text) {
    std::string copy = text;
    spelltest::CheckText(checker, copy, {"ignore", "ignore", "ignore"});
    return copy;
  }

  std::string folder;
  TSpellCheckerBase checker;
  List errors;
};

}  // namespace

TEST_F(SpellConfigTest, ANewUserGetsTheDefaultsWrittenAfterTheFirstCheck) {
  checker.SetConfigStorage(csRegistry);
  // Choosing the storage writes nothing by itself; the check after it does.
  EXPECT_TRUE(StoredValues().empty());
  CheckedText("the cat");
  // In this copy operator[] gives an empty string for a missing key. No expected value below is
  // empty, so a missing key fails its comparison.
  auto v = StoredValues();
  EXPECT_EQ(v["_FirstRun"], "+");
  EXPECT_EQ(v["_Main_count"], "2");
  EXPECT_EQ(v["_Main_0"], "American.adm");
  EXPECT_EQ(v["_Main_1"], "russian.adm");
  EXPECT_EQ(v["_Custom_count"], "1");
  EXPECT_EQ(v["_Custom_0"], "tester.adu");
  EXPECT_EQ(v["_ActiveCustom"], "tester.adu");
  for (const char* list : {"_MSWordCustom_count", "_NewPaths_count", "_UserData_count"})
    EXPECT_EQ(v[list], "0") << list;
  const std::map<std::string, std::string> options = {
      {"_soLiveSpelling", "+"}, {"_soLiveCorrect", "+"},   {"_soUpcase", "-"},
      {"_soNumbers", "-"},      {"_soHTML", "-"},          {"_soInternet", "+"},
      {"_soQuoted", "-"},       {"_soAbbreviations", "+"}, {"_soPrimaryOnly", "-"},
      {"_soRepeated", "+"},     {"_soDUalCaps", "+"},      {"_soUser1", "-"},
      {"_soUser2", "-"},        {"_soUser3", "-"},         {"_soUser4", "-"}};
  for (const auto& [key, value] : options) EXPECT_EQ(v[key], value) << key;
  EXPECT_EQ(v["_DialogX"], "-1");
  EXPECT_EQ(v["_DialogY"], "-1");
  // The active custom dictionary's empty file is in the first folder.
  EXPECT_TRUE(FileExists(folder + "tester.adu"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(SpellConfigTest, StoredValuesAreReadAsWritten) {
  Store({{"_FirstRun", "+"},
         {"_Main_count", "x2"},
         {"_Main_0", "American.adm"},
         {"_Custom_count", "3"},
         {"_Custom_0", "a.adu"},
         {"_Custom_1", ""},
         {"_Custom_2", "b.adu"},
         {"_ActiveCustom", "b.adu"},
         {"_soHTML", "+"},
         {"_DialogX", "120px"},
         {"_DialogY", "-7"},
         {"_UserData_count", "1"},
         {"_UserData_0", "colour"},
         {"User_colour", "red"}});
  checker.SetConfigStorage(csRegistry);
  TSpellConfig& config = checker.Config();
  EXPECT_EQ(config.MainDictionaries().Items(), List{});  // a count that is no number
  EXPECT_EQ(config.CustomDictionaries().Items(), (List{"a.adu", "b.adu"}));  // the empty skipped
  EXPECT_EQ(config.ActiveCustom(), "b.adu");
  // With _FirstRun stored, a missing option counts as off and not as its default, so soHTML stands
  // alone.
  EXPECT_EQ(config.Options(), OptionBit(soHTML));
  // Leading digits are enough: "120px" gives 120, while "x2" starts with none and leaves the main
  // list empty in spite of _Main_0.
  EXPECT_EQ(config.DialogX(), 120);
  EXPECT_EQ(config.DialogY(), -7);
  // A user value takes two keys: its name in the _UserData_ list and its text under User_ plus
  // that name.
  EXPECT_EQ(config.GetUserValue("colour"), "red");
}

TEST_F(SpellConfigTest, AnEmptyStoredOptionSetTurnsTheRepeatedWordCheckOff) {
  Store({{"_FirstRun", "+"}, {"_Main_count", "1"}, {"_Main_0", "American.adm"}});
  checker.SetConfigStorage(csRegistry);
  std::string text = "the the cat";
  // No option is stored, so soRepeated is off although a new user gets it switched on. With an
  // empty script a prompt would cancel the run but still be recorded, and the comparison would
  // fail.
  EXPECT_EQ(spelltest::CheckText(checker, text, {}), List{});
}

TEST_F(SpellConfigTest, ResetDefaultsKeepsUserValuesAndWritesTheDefaultsNext) {
  Store({{"_FirstRun", "+"},
         {"_Main_count", "1"},
         {"_Main_0", "x.adm"},
         {"_soUpcase", "+"},
         {"_UserData_count", "1"},
         {"_UserData_0", "n"},
         {"User_n", "v"}});
  checker.SetConfigStorage(csRegistry);
  TSpellConfig& config = checker.Config();
  EXPECT_EQ(config.MainDictionaries().Items(), List{"x.adm"});
  config.ResetToDefaults();
  // The defaults are the names SetUpChecker assigned to ConfigDefaultMain.
  EXPECT_EQ(config.MainDictionaries().Items(), (List{"American.adm", "russian.adm"}));
  EXPECT_FALSE(HasOption(config.Options(), soUpcase));
  EXPECT_EQ(config.GetUserValue("n"), "v");
  EXPECT_TRUE(config.Save());
  EXPECT_EQ(StoredValues()["_Main_count"], "2");
  EXPECT_EQ(StoredValues()["User_n"], "v");
}

TEST_F(SpellConfigTest, AnIniFileHoldsTheSameKeysInTheSection) {
  // Nothing here creates the sub folder, so saving has to.
  std::string file = testenv::FreshDir("ini") + "sub\\Spell.cfg";
  checker.SetConfigFilename(file);
  checker.SetConfigStorage(csFile);
  checker.SetConfigRegistryKey("Software\\Elsewhere");  // changes nothing with csFile
  CheckedText("the cat");
  TMemIniFile ini(file);
  EXPECT_EQ(ini.ReadString("tester", "_FirstRun", ""), "+");
  EXPECT_EQ(ini.ReadString("tester", "_Main_1", ""), "russian.adm");
  EXPECT_EQ(ini.ReadString("tester", "_soRepeated", ""), "+");
  EXPECT_TRUE(StoredValues().empty());
}

TEST_F(SpellConfigTest, CallbacksReceiveTheSectionAndKeys) {
  std::map<std::string, std::string> written;
  checker.onConfigWriteString = [&](TSpellCheckerBase*, const std::string& id,
                                    const std::string& key,
                                    const std::string& value) { written[id + "/" + key] = value; };
  checker.onConfigReadString = [](TSpellCheckerBase*, const std::string&, const std::string& key,
                                  const std::string& def, std::string& value) {
    // A + for _FirstRun makes the answers count as stored settings. Other keys get back the
    // default passed in, which for the remaining options reads as off, so soNumbers is the one
    // option set.
    value = key == "_FirstRun" ? "+" : key == "_soNumbers" ? "+" : def;
  };
  checker.SetConfigStorage(csCallback);
  EXPECT_EQ(checker.Config().Options(), OptionBit(soNumbers));
  checker.Config().SetOption(soUpcase, true);
  // Releasing the dictionaries saves changed settings, so no check is needed here.
  checker.ReleaseDictionaries();
  EXPECT_EQ(written["tester/_soUpcase"], "+");
  EXPECT_EQ(written["tester/_FirstRun"], "+");
}

TEST_F(SpellConfigTest, AFailedSaveStaysModifiedAndIsReportedOnce) {
  std::string dir = testenv::FreshDir("blocked");
  ASSERT_TRUE(WriteFileBytes(dir + "file", "x"));
  checker.SetConfigFilename(dir + "file\\Spell.cfg");  // below a file: cannot be written
  checker.SetConfigStorage(csFile);
  CheckedText("the cat");
  EXPECT_EQ(errors.size(), 1u);
  // The flag stays set after a failed save, and that makes the release below try again; a save
  // that works clears it.
  EXPECT_TRUE(checker.Config().Modified());
  // Once the file can be written the next release saves everything.
  checker.SetConfigFilename(dir + "ok\\Spell.cfg");
  errors.clear();
  checker.ReleaseDictionaries();
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(checker.Config().Modified());
}
