// Attribute colours in the registry stand-in, and colour schemes of a development environment.
#include <gtest/gtest.h>

#include "editor/highlighters/highlighter_html.h"
#include "platform/settings/registry.h"

namespace {

// Saves highlighter attributes to the registry and loads them back, then loads single attributes
// from colour schemes kept in an old and a new layout. The save tests write with one highlighter
// and read into another, so a changed colour or style can reach the second only through the
// registry. The scheme tests write values through the fixture's helpers and then load the
// fixture's one attribute, the last argument choosing the layout. Failure cases check the false
// result and also which values stay as they were.
constexpr const char* kKey = "\\Software\\Test\\Highlighters\\HTML";

TEST(AttributeRegistryTest, SaveAndLoadRoundTripEveryAttribute) {
  TCodeHTMLHighlighter saved, loaded;
  saved.CommentAttri->SetStyleBits(15);
  saved.CommentAttri->SetForeground(0x123456);
  saved.ValueAttri->SetBackground(0x654321);
  ASSERT_TRUE(saved.SaveToRegistry(RegRoot::CurrentUser, kKey));
  ASSERT_TRUE(loaded.LoadFromRegistry(RegRoot::CurrentUser, kKey));
  for (int i = 0; i < saved.GetAttributeCount(); ++i) {
    const TCodeHighlighterAttributes& a = *saved.GetAttribute(i);
    const TCodeHighlighterAttributes& b = *loaded.GetAttribute(i);
    EXPECT_EQ(b.Background(), a.Background()) << a.Name();
    EXPECT_EQ(b.Foreground(), a.Foreground()) << a.Name();
    EXPECT_EQ(b.Style(), a.Style()) << a.Name();
  }
  // The loop compares the two highlighters only with each other, so this names the four bits that
  // 15 must stand for.
  EXPECT_EQ(loaded.CommentAttri->Style(), fsBold | fsItalic | fsUnderline | fsStrikeOut);
}

TEST(AttributeRegistryTest, MissingSubkeyOrValueLoadsTheRestAndReportsFalse) {
  TCodeHTMLHighlighter saved, loaded;
  saved.KeyAttri->SetForeground(0x010203);
  saved.SymbolAttri->SetForeground(0x040506);
  ASSERT_TRUE(saved.SaveToRegistry(RegRoot::CurrentUser, "\\Software\\Test\\Partial"));
  TRegistry registry;
  ASSERT_TRUE(registry.DeleteKey("\\Software\\Test\\Partial\\Comment"));
  ASSERT_TRUE(registry.OpenKey("\\Software\\Test\\Partial\\Symbol", false));
  ASSERT_TRUE(registry.DeleteValue("Foreground"));
  registry.WriteString("Style", "bold");  // of the wrong type: left alone

  // A colour that was never saved: finding it afterwards proves that the deleted Comment subkey
  // leaves the attribute untouched, neither reset nor loaded.
  loaded.CommentAttri->SetForeground(0x0A0B0C);
  EXPECT_FALSE(loaded.LoadFromRegistry(RegRoot::CurrentUser, "\\Software\\Test\\Partial"));
  EXPECT_EQ(loaded.KeyAttri->Foreground(), 0x010203u);
  EXPECT_EQ(loaded.CommentAttri->Foreground(), 0x0A0B0Cu);
  EXPECT_EQ(loaded.SymbolAttri->Foreground(), clNone);
  EXPECT_EQ(loaded.SymbolAttri->Style(), fsBold);
  EXPECT_FALSE(loaded.LoadFromRegistry(RegRoot::CurrentUser, "\\Software\\Test\\Nowhere"));
}

class IdeColorsTest : public testing::Test {
 protected:
  void WriteOld(const char* name, const char* value) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Test\\IdeOld", true));
    registry.WriteString(name, value);
  }
  // A new-layout scheme; the flags in the order bold, italic, underline, default foreground,
  // default background ("" leaves one out).
  void WriteNew(const char* name, std::vector<std::string> flags) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(std::string("\\Software\\Test\\IdeNew\\") + name, true));
    registry.WriteInteger("Foreground Color", 8);
    registry.WriteString("Background Color New", "clRed");
    const char* names[] = {"Bold", "Italic", "Underline", "Default Foreground",
                           "Default Background"};
    // Flags pair with names by position, so the list may hold at most five; a shorter one leaves
    // out the last names.
    for (size_t i = 0; i < flags.size(); ++i)
      if (!flags[i].empty()) registry.WriteString(names[i], flags[i]);
  }
  TCodeHighlighterAttributes attribute{"Comment"};
};

TEST_F(IdeColorsTest, OldLayoutReadsStyleLettersAndTableColours) {
  // Field three holds the style letters, four and five the default flags, six and seven the table
  // indices. Here the foreground flag is 0, so index 12 gives 0xFF0000, while the background flag
  // 1 gives clWindow and index 3 goes unused.
  WriteOld("Comment", "x,y,BU,0,1,12,3");
  ASSERT_TRUE(attribute.LoadIdeColors(RegRoot::CurrentUser, "\\Software\\Test\\IdeOld",
                                      "Comment", true));
  EXPECT_EQ(attribute.Style(), fsBold | fsUnderline);
  EXPECT_EQ(attribute.Foreground(), 0xFF0000u);
  EXPECT_EQ(attribute.Background(), clWindow);

  // The flags are swapped and the same attribute is loaded again: the result must be italic alone,
  // with no bold or underline left from the first load.
  WriteOld("String", "x,y,I,1,0,2,7");
  ASSERT_TRUE(attribute.LoadIdeColors(RegRoot::CurrentUser, "\\Software\\Test\\IdeOld",
                                      "String", true));
  EXPECT_EQ(attribute.Style(), fsItalic);
  EXPECT_EQ(attribute.Foreground(), clWindowText);
  EXPECT_EQ(attribute.Background(), 0xC0C0C0u);  // silver comes before grey
}

TEST_F(IdeColorsTest, OldLayoutMissingOrBrokenChangesNothing) {
  WriteOld("Bad", "x,y,B,0,0,16,0");
  attribute.SetForeground(0x111111);
  EXPECT_FALSE(attribute.LoadIdeColors(RegRoot::CurrentUser, "\\Software\\Test\\IdeOld", "Bad",
                                       true));
  EXPECT_FALSE(attribute.LoadIdeColors(RegRoot::CurrentUser, "\\Software\\Test\\IdeOld",
                                       "Missing", true));
  EXPECT_FALSE(attribute.LoadIdeColors(RegRoot::CurrentUser, "\\Software\\Test\\NoKey", "Bad",
                                       true));
  EXPECT_EQ(attribute.Foreground(), 0x111111u);
  // The letter B of the broken entry comes before the index 16 that spoils it, yet must not be
  // applied.
  EXPECT_EQ(attribute.Style(), 0);
}

TEST_F(IdeColorsTest, NewLayoutReadsIndexOrColourTextAndTrueTexts) {
  WriteNew("Comment", {"True", "0", "false", "FALSE", "no"});
  ASSERT_TRUE(attribute.LoadIdeColors(RegRoot::CurrentUser, "\\Software\\Test\\IdeNew",
                                      "Comment", false));
  EXPECT_EQ(attribute.Style(), fsBold);
  EXPECT_EQ(attribute.Foreground(), 0x808080u);
  EXPECT_EQ(attribute.Background(), clWindow);  // "no" is true

  // Default foreground 1 now hides index 8, and default background 0 lets clRed through as
  // 0x0000FF, red being the low byte.
  WriteNew("Keyword", {"0", "1", "1", "1", "0"});
  ASSERT_TRUE(attribute.LoadIdeColors(RegRoot::CurrentUser, "\\Software\\Test\\IdeNew",
                                      "Keyword", false));
  EXPECT_EQ(attribute.Style(), fsItalic | fsUnderline);
  EXPECT_EQ(attribute.Foreground(), clWindowText);
  EXPECT_EQ(attribute.Background(), 0x0000FFu);
}

TEST_F(IdeColorsTest, NewLayoutWithAFlagMissingChangesNothing) {
  // Bold and italic are true and come before the missing underline flag, but a load that fails
  // must set neither.
  WriteNew("Partial", {"True", "True", "", "False", "False"});
  EXPECT_FALSE(attribute.LoadIdeColors(RegRoot::CurrentUser, "\\Software\\Test\\IdeNew",
                                       "Partial", false));
  EXPECT_FALSE(attribute.LoadIdeColors(RegRoot::CurrentUser, "\\Software\\Test\\IdeNew",
                                       "Missing", false));
  EXPECT_EQ(attribute.Style(), 0);
  EXPECT_EQ(attribute.Foreground(), clNone);
}

}  // namespace
