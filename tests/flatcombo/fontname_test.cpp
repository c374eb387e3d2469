// The font-name combo box over an injected font list and over the real font database.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <algorithm>

#include "flatcombo/fontnamecombobox.h"
#include "flatcombo/symbolfontsamples.h"
#include "platform/style/fontfamilies.h"
#include "platform/text/wintext.h"

namespace {

// Checks how the font combo builds its list from the installed families, filters it by type and
// looks names up. The family source is shared by the whole process, so SetUp injects four families
// before a test body creates its combo, and TearDown takes them away again. The database test at
// the end does not use this fixture and therefore sees the real families.
class FlatComboFontName : public testing::Test {
 protected:
  void SetUp() override {
    // The families are given unsorted and in mixed letter case, so a list that merely kept this
    // order would fail.
    fontfamilies::SetFontFamilySource([] {
      return std::vector<fontfamilies::TFontFamily>{
          {"Zeta Sans", true},
          {"alpha fixed", false},
          {"A font whose name is longer than 32 chars", true},
          {"Mid Serif", true}};
    });
  }
  void TearDown() override { fontfamilies::SetFontFamilySource(nullptr); }

  static std::vector<std::string> Names(const TbxfFontNameComboBox& combo) {
    std::vector<std::string> names;
    for (int i = 0; i < combo.Items().Count(); ++i) names.push_back(combo.Items().Text(i));
    return names;
  }
};

TEST_F(FlatComboFontName, ListsSortedFamiliesWithTheirTypePictures) {
  TbxfFontNameComboBox combo;
  // Sorting ignores case: by character codes "alpha fixed" would come last, after "Zeta Sans". The
  // long name arrives uncut.
  EXPECT_EQ(Names(combo), (std::vector<std::string>{"A font whose name is longer than 32 chars",
                                                    "alpha fixed", "Mid Serif", "Zeta Sans"}));
  const std::vector<int> images = {combo.GetItemImageIndex(0), combo.GetItemImageIndex(1),
                                   combo.GetItemImageIndex(2), combo.GetItemImageIndex(3)};
  // The families flagged true get picture 0; "alpha fixed", flagged false, gets picture 1.
  EXPECT_EQ(images, (std::vector<int>{0, 1, 0, 0}));
  EXPECT_TRUE(combo.AutoSearch());
  EXPECT_TRUE(combo.ShowImage());
}

TEST_F(FlatComboFontName, FontTypesFilterTheList) {
  TbxfFontNameComboBox combo;
  // An empty mask lets nothing through; it does not mean "no filter".
  combo.SetFontTypes(0);
  EXPECT_EQ(combo.Items().Count(), 0);
  combo.SetFontTypes(ftTrueType);
  ASSERT_EQ(combo.Items().Count(), 3);
  for (int i = 0; i < combo.Items().Count(); ++i) EXPECT_EQ(combo.GetItemImageIndex(i), 0) << i;
  // None of the injected families counts as a device font, so adding ftDevice to the mask changes
  // nothing and ftDevice alone gives an empty list.
  combo.SetFontTypes(ftRaster | ftDevice);
  EXPECT_EQ(Names(combo), std::vector<std::string>{"alpha fixed"});
  combo.SetFontTypes(ftDevice);
  EXPECT_EQ(combo.Items().Count(), 0);
}

TEST_F(FlatComboFontName, FontNameInOtherLetterCaseSelectsTheEntry) {
  TbxfFontNameComboBox combo;
  // The entry's own spelling replaces the one given. A name outside the list is kept as text with
  // index -1.
  combo.SetFontName("mid SERIF");
  EXPECT_EQ(combo.ItemIndex(), 2);
  EXPECT_EQ(combo.FontName(), "Mid Serif");
  combo.SetFontName("Not Installed");
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(combo.FontName(), "Not Installed");
}

TEST_F(FlatComboFontName, SymbolFontsHaveSamples) {
  EXPECT_EQ(SymbolFontSample("wingdings"), "1267890-][a/IO:JC");
  EXPECT_EQ(SymbolFontSample("SYMBOL"), "Symbol");
  EXPECT_TRUE(SymbolFontSample("Arial").empty());
}

TEST(FlatComboFontDatabase, ListEqualsTheDatabaseFamiliesSorted) {
  TbxfFontNameComboBox combo;
  QStringList expected;
  for (const QString& family : QFontDatabase::families())
    if (!QFontDatabase::isPrivateFamily(family)) expected.push_back(family);
  // A stable sort leaves names that differ only in case in database order, which the combo's list
  // has to match too.
  std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  // Equal counts are asserted first because the loop indexes expected by the combo's rows.
  ASSERT_EQ(combo.Items().Count(), expected.size());
  for (int i = 0; i < combo.Items().Count(); ++i)
    EXPECT_EQ(combo.Items().Text(i), wintext::FromQt(expected[i])) << i;
}

}  // namespace
