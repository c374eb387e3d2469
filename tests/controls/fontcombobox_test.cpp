// The font combo box over an injected family list: the filters, names in any letter case,
// refills that keep or lose the choice, the typeface of items, the item height.
#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>
#include <QStringList>
#include <vector>

#include "controls/fontcombobox.h"
#include "platform/style/fontfamilies.h"

namespace {

using namespace auxctrls;
using fontfamilies::TFontFamily;

// name, outline, fixed pitch, symbol, latin
const std::vector<TFontFamily> kFamilies = {
    {"Zeta Sans", true, false, false, true},      {"alpha Mono", true, true, false, true},
    {"Gamma Bitmap", false, false, false, true},  {"Dingbats", true, false, true, false},
    {"Cyrillic Only", true, false, false, false}, {"Fixed Bitmap", false, true, false, true},
    {"Zeta Sans", true, false, false, true},  // reported twice
};

// The family source is shared by the whole process, so it is set before each test and reset with
// nullptr after it; otherwise the injected list would leak into later tests.
class FontComboBox : public testing::Test {
 protected:
  void SetUp() override { UseFamilies(kFamilies); }
  void TearDown() override { fontfamilies::SetFontFamilySource(nullptr); }
  static void UseFamilies(std::vector<TFontFamily> families) {
    // The lambda captures the vector by value, because the source may be asked again long after
    // the caller's argument is gone, as on each refill.
    fontfamilies::SetFontFamilySource([families] { return families; });
  }
  static QStringList Listed(const TFontComboBox& box) {
    QStringList names;
    for (int i = 0; i < box.count(); ++i) names << box.itemText(i);
    return names;
  }
};

TEST_F(FontComboBox, OptionsFilterTheFamilies) {
  struct Case {
    unsigned options;
    QStringList listed;
  };
  // All lists derive from kFamilies: sorted without regard to letter case, with the repeated "Zeta
  // Sans" shown once. Options combine by narrowing: fixed pitch gives "alpha Mono" and "Fixed
  // Bitmap", and adding TrueType leaves only "alpha Mono", the one that is also outline.
  // foNoOEMFonts removes nothing from these families, while foOEMFontsOnly leaves an empty list.
  const Case cases[] = {
      {0, {"alpha Mono", "Cyrillic Only", "Dingbats", "Fixed Bitmap", "Gamma Bitmap", "Zeta Sans"}},
      {foTrueTypeOnly, {"alpha Mono", "Cyrillic Only", "Dingbats", "Zeta Sans"}},
      {foScalableOnly, {"alpha Mono", "Cyrillic Only", "Dingbats", "Zeta Sans"}},
      {foAnsiOnly, {"alpha Mono", "Fixed Bitmap", "Gamma Bitmap", "Zeta Sans"}},
      {foFixedPitchOnly, {"alpha Mono", "Fixed Bitmap"}},
      {foNoSymbolFonts,
       {"alpha Mono", "Cyrillic Only", "Fixed Bitmap", "Gamma Bitmap", "Zeta Sans"}},
      {foFixedPitchOnly | foTrueTypeOnly, {"alpha Mono"}},
      {foNoOEMFonts,
       {"alpha Mono", "Cyrillic Only", "Dingbats", "Fixed Bitmap", "Gamma Bitmap", "Zeta Sans"}},
      {foOEMFontsOnly, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    // A new box for each case, so that no filter or choice carries over from the case before.
    TFontComboBox box;
    box.SetOptions(c.options);
    EXPECT_EQ(Listed(box), c.listed);
  }
  TFontComboBox box;
  EXPECT_EQ(box.FontName(), "");
  // The item data holds the font type plus a flag that permits drawing in the item's own typeface.
  // The symbol family "Dingbats" lacks that flag.
  EXPECT_EQ(box.itemData(box.findText("Zeta Sans"), Qt::UserRole).toInt(),
            kTrueTypeFontType | kOwnTypefaceAllowed);
  EXPECT_EQ(box.itemData(box.findText("Gamma Bitmap"), Qt::UserRole).toInt(),
            kRasterFontType | kOwnTypefaceAllowed);
  EXPECT_EQ(box.itemData(box.findText("Dingbats"), Qt::UserRole).toInt(), kTrueTypeFontType);
}

TEST_F(FontComboBox, NamesAreFoundInAnyLetterCase) {
  TFontComboBox box;
  int changes = 0;
  box.OnChange = [&] { ++changes; };
  box.SetFontName("ZETA SANS");
  // The name comes back in the spelling of the list, not as it was passed.
  EXPECT_EQ(box.FontName(), "Zeta Sans");
  EXPECT_EQ(changes, 1);
  box.SetFontName("Zeta Sans");  // unchanged
  EXPECT_EQ(changes, 1);
  box.SetFontName("Not Installed");  // a drop-down list selects nothing
  EXPECT_EQ(box.currentIndex(), -1);
  EXPECT_EQ(box.FontName(), "");
  // Losing the selection counts as a change too: one for choosing "Zeta Sans", one for dropping
  // it.
  EXPECT_EQ(changes, 2);

  box.SetStyle(csDropDown);  // editable kinds keep the text
  box.SetFontName("Not Installed");
  EXPECT_EQ(box.FontName(), "Not Installed");
  box.setEditText("alpha mono");  // typed: the listed family is chosen
  EXPECT_EQ(box.currentIndex(), box.findText("alpha Mono"));
  // The count goes from 2 to 4 over the style switch, the unlisted name and the typed one.
  EXPECT_EQ(changes, 4);
}

TEST_F(FontComboBox, RefillsKeepTheNameWhileItIsListed) {
  TFontComboBox box;
  int changes = 0;
  box.OnChange = [&] { ++changes; };
  box.SetFontName("alpha Mono");
  // The count restarts so that only the refill is measured, not the choice that prepared it.
  changes = 0;
  box.SetTrueTypeOnly(true);  // still listed
  EXPECT_EQ(box.FontName(), "alpha Mono");
  EXPECT_EQ(changes, 0);
  // The bitmap family has to be listed before it can be chosen, so the TrueType filter is replaced
  // first. The next filter then drops it, since it is no outline font.
  box.SetOptions(foAnsiOnly);
  box.SetFontName("Gamma Bitmap");
  changes = 0;
  box.SetOptions(foTrueTypeOnly);  // no longer listed: no selection, one change
  EXPECT_EQ(box.currentIndex(), -1);
  EXPECT_EQ(changes, 1);

  // Every device lists the installed families once, keeping the choice.
  box.SetOptions(0);
  box.SetFontName("Zeta Sans");
  changes = 0;
  const QStringList screen = Listed(box);
  for (TFontDevice device : {fdBoth, fdPrinter, fdScreen}) {
    box.SetDevice(device);
    EXPECT_EQ(box.Device(), device);
    EXPECT_EQ(Listed(box), screen);
    EXPECT_EQ(box.FontName(), "Zeta Sans");
  }
  EXPECT_EQ(changes, 0);

  // The system's fonts change.
  box.SetFontName("Zeta Sans");
  changes = 0;
  // The new list has to be in place before the signal, which makes the box read the families
  // again. No event loop runs before the checks, so the refill must happen within the emit.
  UseFamilies({{"Zeta Sans", true, false, false, true}, {"New Face", true, false, false, true}});
  emit qGuiApp->fontDatabaseChanged();
  EXPECT_EQ(Listed(box), (QStringList{"New Face", "Zeta Sans"}));
  EXPECT_EQ(box.FontName(), "Zeta Sans");
  EXPECT_EQ(changes, 0);
}

TEST_F(FontComboBox, OnlyNonSymbolItemsAreDrawnInTheirOwnTypeface) {
  TFontComboBox box;
  const int zeta = box.findText("Zeta Sans");
  const int dingbats = box.findText("Dingbats");
  // Until SetUseFonts is on, even an outline family is drawn in the box's own font.
  EXPECT_EQ(box.ItemFont(zeta), box.font());
  box.SetUseFonts(true);
  EXPECT_EQ(box.ItemFont(zeta).families(), QStringList{"Zeta Sans"});
  EXPECT_EQ(box.ItemFont(dingbats), box.font());
}

TEST_F(FontComboBox, ItemsAreAtLeastTheGlyphsHeightLessOne) {
  TFontComboBox box;
  QFont tiny = box.font();
  // With a 2 pixel font the text no longer decides the height, so the lower bounds checked below
  // do: 9, and the glyph's height less one.
  tiny.setPixelSize(2);
  box.setFont(tiny);
  EXPECT_GE(box.ItemHeight(), 9);
  EXPECT_GE(box.ItemHeight(), TFontComboBox::TrueTypeGlyph().height() - 1);
  QFont big = box.font();
  big.setPixelSize(40);
  box.setFont(big);
  // With a 40 pixel font the text decides, and the item must be taller than the font's pixel size.
  EXPECT_GT(box.ItemHeight(), 40);
}

}  // namespace
