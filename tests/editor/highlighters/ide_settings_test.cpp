// The predefined colour settings of the Pascal and C++ highlighters: the installed versions of a
// development environment and its colour schemes, in fixture keys of the test registry.
#include <gtest/gtest.h>

#include "editor/highlighters/highlighter_cpp.h"
#include "editor/highlighters/highlighter_pas.h"
#include "platform/settings/registry.h"

namespace {

// The environment is imitated by keys in two places: an installed version is a key under the local
// machine, and its colours are values under the current user. Each test adds just the keys it
// needs.
class IdeSettingsTest : public testing::Test {
 protected:
  // Both trees are removed after every test, because the next one counts on finding only what it
  // wrote; the first test needs no version at all.
  void TearDown() override {
    TRegistry machine(RegRoot::LocalMachine);
    machine.DeleteKey("\\SOFTWARE\\Borland");
    TRegistry user;
    user.DeleteKey("\\Software\\Borland");
  }
  // The key alone marks a version as installed; no value is written. The helpers return void
  // because ASSERT_TRUE needs it, and a failed assertion leaves only the helper.
  static void AddVersion(const std::string& key) {
    TRegistry machine(RegRoot::LocalMachine);
    ASSERT_TRUE(machine.OpenKey(key, true));
  }
  // An old-layout value: bold, foreground and background by colour index.
  static void WriteOld(const std::string& key, const std::string& name, int foreground) {
    TRegistry user;
    ASSERT_TRUE(user.OpenKey(key, true));
    // The third field is bold, the sixth the foreground and the seventh the background. Index 15
    // is white, which the Pascal test reads back as 0xFFFFFF.
    user.WriteString(name, "0,0,B,0,0," + std::to_string(foreground) + ",15");
  }
  // A new-layout subkey: italic, foreground by colour index, default background.
  static void WriteNew(const std::string& key, const std::string& name, int foreground) {
    TRegistry user;
    ASSERT_TRUE(user.OpenKey(key + "\\" + name, true));
    user.WriteInteger("Foreground Color", foreground);
    // This index has no effect, since "Default Background" is "True" below and the attribute gets
    // clWindow instead.
    user.WriteInteger("Background Color", 0);
    user.WriteString("Bold", "False");
    user.WriteString("Italic", "True");
    user.WriteString("Underline", "0");
    user.WriteString("Default Foreground", "False");
    user.WriteString("Default Background", "True");
  }
};

TEST_F(IdeSettingsTest, WithoutTheEnvironmentTheListIsEmptyAndNothingApplies) {
  TCodePasHighlighter pas;
  TCodeCppHighlighter cpp;
  std::vector<std::string> list;
  pas.ListUserSettings(list);
  EXPECT_TRUE(list.empty());
  cpp.ListUserSettings(list);
  EXPECT_TRUE(list.empty());
  // With an empty list even index 0 is out of range, and the call answers false.
  EXPECT_FALSE(pas.ApplyUserSettings(0));
  EXPECT_FALSE(cpp.ApplyUserSettings(0));
  // The capabilities belong to the class and don't depend on whether the environment is installed.
  EXPECT_EQ(TCodePasHighlighter::ClassCapabilities(), 3);
  EXPECT_EQ(TCodeCppHighlighter::ClassCapabilities(), 3);
}

TEST_F(IdeSettingsTest, PascalReadsTheOldLayoutWithUnderscoresIntoSharedAttributes) {
  AddVersion("\\SOFTWARE\\Borland\\Delphi\\3.0");
  const std::string key = "\\Software\\Borland\\Delphi\\3.0\\Highlight";
  const char* names[] = {"Assembler", "Comment", "Identifier", "Reserved_word",
                         "Number",    "Whitespace", "String",  "Symbol"};
  // Gives the names the indexes 1 to 8, so each expected colour shows which value was read:
  // Assembler 1 is 0x000080, Comment 2 is 0x008000, Reserved_word 4 is 0x800000. Colours have blue
  // in the high byte and red in the low one.
  for (int i = 0; i < 8; ++i) WriteOld(key, names[i], i + 1);
  TCodePasHighlighter pas;
  std::vector<std::string> list;
  pas.ListUserSettings(list);
  EXPECT_EQ(list, std::vector<std::string>{"3.0"});
  // One version is listed, so index 1 is already past the end.
  EXPECT_FALSE(pas.ApplyUserSettings(1));
  ASSERT_TRUE(pas.ApplyUserSettings(0));
  EXPECT_EQ(pas.AsmAttri->Foreground(), 0x000080u);
  EXPECT_EQ(pas.CommentAttri->Foreground(), 0x008000u);
  // The old layout has no value of its own for directives, hexadecimal numbers or characters; they
  // take the colours of Comment, Number and String.
  EXPECT_EQ(pas.DirectiveAttri->Foreground(), 0x008000u);
  EXPECT_EQ(pas.KeyAttri->Foreground(), 0x800000u);
  EXPECT_EQ(pas.HexAttri->Foreground(), 0x800080u);
  EXPECT_EQ(pas.CharAttri->Foreground(), 0xC0C0C0u);
  EXPECT_EQ(pas.SymbolAttri->Foreground(), 0x808080u);
  EXPECT_EQ(pas.SymbolAttri->Background(), 0xFFFFFFu);
  EXPECT_EQ(pas.CommentAttri->Style(), fsBold);
}

TEST_F(IdeSettingsTest, PascalMissingSchemeValueLeavesEveryAttributeWithFalse) {
  AddVersion("\\SOFTWARE\\Borland\\Delphi\\7.0");
  const std::string key = "\\Software\\Borland\\Delphi\\7.0\\Editor\\Highlight";
  // Seven of the eight elements; "Symbol" is left out on purpose.
  for (const char* name : {"Assembler", "Comment", "Identifier", "Reserved word", "Number",
                           "Whitespace", "String"})
    WriteNew(key, name, 9);
  TCodePasHighlighter pas;
  EXPECT_FALSE(pas.ApplyUserSettings(0));
  // "Assembler" was there with index 9, yet the attribute keeps its starting colour: the settings
  // apply as a whole or not at all.
  EXPECT_EQ(pas.AsmAttri->Foreground(), clNone);
  EXPECT_EQ(pas.CommentAttri->Style(), fsItalic);
  WriteNew(key, "Symbol", 10);
  ASSERT_TRUE(pas.ApplyUserSettings(0));
  // Index 9 is bright red, 0x0000FF, and index 10 bright green, 0x00FF00.
  EXPECT_EQ(pas.AsmAttri->Foreground(), 0x0000FFu);
  EXPECT_EQ(pas.AsmAttri->Background(), clWindow);
  EXPECT_EQ(pas.SymbolAttri->Foreground(), 0x00FF00u);
  // The style is replaced, not added to: reserved words start out bold and are now italic only.
  EXPECT_EQ(pas.KeyAttri->Style(), fsItalic);
}

TEST_F(IdeSettingsTest, CppReadsBothLayoutsAndRestoresEverythingOnAFailure) {
  AddVersion("\\SOFTWARE\\Borland\\C++Builder\\1.0");
  AddVersion("\\SOFTWARE\\Borland\\C++Builder\\5.0");
  const char* names[] = {"Comment", "Identifier", "Illegal Char", "Reserved word", "Integer",
                         "Float",   "Hex",        "Octal",        "Whitespace",    "String",
                         "Character", "Symbol",   "Preprocessor"};
  const std::string oldKey = "\\SOFTWARE\\Borland\\C++Builder\\1.0\\Highlight";
  const std::string newKey = "\\Software\\Borland\\C++Builder\\5.0\\Editor\\Highlight";
  // In the old layout the assembler colour is taken from "Plain_text". Its index 12 sets it apart
  // from the 4 of the other values.
  WriteOld(oldKey, "Plain_text", 12);
  for (const char* name : names) {
    // The old layout writes the element names with underscores, "Illegal_Char", and the new one
    // with spaces.
    std::string oldName = name;
    std::replace(oldName.begin(), oldName.end(), ' ', '_');
    WriteOld(oldKey, oldName, 4);
    WriteNew(newKey, name, 5);
  }
  TCodeCppHighlighter cpp;
  std::vector<std::string> list;
  cpp.ListUserSettings(list);
  ASSERT_EQ(list, (std::vector<std::string>{"1.0", "5.0"}));
  // Index 0 is "1.0", the old layout; index 1 is "5.0", the new one.
  ASSERT_TRUE(cpp.ApplyUserSettings(0));
  EXPECT_EQ(cpp.AsmAttri->Foreground(), 0xFF0000u);
  EXPECT_EQ(cpp.DirecAttri->Foreground(), 0x800000u);
  EXPECT_EQ(cpp.KeyAttri->Style(), fsBold);

  // The new layout lacks "Assembler": every attribute is put back.
  EXPECT_FALSE(cpp.ApplyUserSettings(1));
  // Put back means the colours from the last successful call, not the starting ones: the assembler
  // is still 0xFF0000 from index 12 and comments 0x800000 from index 4.
  EXPECT_EQ(cpp.AsmAttri->Foreground(), 0xFF0000u);
  EXPECT_EQ(cpp.CommentAttri->Foreground(), 0x800000u);
  EXPECT_EQ(cpp.KeyAttri->Style(), fsBold);
  // The one missing element completes the scheme, and the same call now succeeds.
  WriteNew(newKey, "Assembler", 3);
  ASSERT_TRUE(cpp.ApplyUserSettings(1));
  EXPECT_EQ(cpp.AsmAttri->Foreground(), 0x008080u);
  EXPECT_EQ(cpp.CommentAttri->Foreground(), 0x800080u);
  EXPECT_EQ(cpp.KeyAttri->Style(), fsItalic);
  // Applying settings changes colours and styles but not the name, which keeps its capital W
  // although the registry key is "Reserved word".
  EXPECT_EQ(cpp.KeyAttri->Name(), "Reserved Word");
}

}  // namespace
