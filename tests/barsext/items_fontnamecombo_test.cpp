/*
 * Checks the font name combo in three settings: filled from the real font database, filled from a
 * made-up family list, and edited in place on a fake toolbar. The family source is shared by the
 * whole process, so the tests that replace it put an empty one back as soon as the combo exists.
 * Names set from code and names typed while editing are treated differently, and the last two
 * tests hold one side each.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <algorithm>

#include "bars/controls/combolistcontrol.h"
#include "barsext/items/fontnamecombo.h"
#include "barsext/items/startup.h"
#include "items_fixture.h"
#include "platform/style/fontfamilies.h"
#include "platform/text/wintext.h"
#include "tests/bars/control_fakes.h"
#include "tests/support/test_env.h"
#include "tests/support/test_fonts.h"

namespace barsexttest {
namespace {

TEST(BarExtItemsFontNameCombo, ListsTheDatabaseFamiliesOnceSorted) {
  // Called only for its effect: the DejaVu Sans looked for below must be known before the combo
  // lists the families.
  testfonts::Proportional();
  barstest::ModelForm form;
  auto* combo = form.Make<TbxBarFontNameCombo>("FontCombo");
  std::vector<std::string> expected;
  for (const QString& family : QFontDatabase::families())
    expected.push_back(wintext::FromQt(family));
  // The plain sort brings identical names together for unique. The stable sort then ignores case,
  // so names that differ only in case keep their byte order.
  std::sort(expected.begin(), expected.end());
  expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
  std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
    return wintext::CompareText(a, b) < 0;  // the string list's order: letter case ignored
  });
  EXPECT_EQ(combo->Items(), expected);
  const auto dejaVu = std::find(combo->Items().begin(), combo->Items().end(), "DejaVu Sans");
  ASSERT_NE(dejaVu, combo->Items().end());  // the tests' own font, loaded from its file
  EXPECT_EQ(std::count(combo->Items().begin(), combo->Items().end(), "DejaVu Sans"), 1);
  EXPECT_TRUE(combo->IsTrueType(static_cast<int>(dejaVu - combo->Items().begin())));
  EXPECT_EQ(combo->DropDownCount, 12);
  EXPECT_EQ(combo->Width(), 160);
  EXPECT_TRUE(combo->Sorted());
}

TEST(BarExtItemsFontNameCombo, KindsComeFromTheFamilyList) {
  fontfamilies::SetFontFamilySource([] {
    return std::vector<fontfamilies::TFontFamily>{
        {"Zeta", true}, {"Fixedsys", false}, {"Arial", true}, {"Zeta", true}};
  });
  barstest::ModelForm form;
  auto* combo = form.Make<TbxBarFontNameCombo>("FontCombo");
  // The combo has taken its list by now, as the checks below still see the three families.
  fontfamilies::SetFontFamilySource({});
  EXPECT_EQ(combo->Items(), (std::vector<std::string>{"Arial", "Fixedsys", "Zeta"}));
  EXPECT_TRUE(combo->IsTrueType(0));
  EXPECT_FALSE(combo->IsTrueType(1));
  EXPECT_TRUE(combo->IsTrueType(2));
  // Index 3 is past the three entries left after the second Zeta was dropped, and gives false.
  EXPECT_FALSE(combo->IsTrueType(3));
  combo->SetText("Nothing like it");  // not edited: taken as it is
  EXPECT_EQ(combo->Text(), "Nothing like it");
  EXPECT_EQ(combo->ItemIndex(), -1);
  testenv::Desktop().fontAnswers = {"Zeta"};
  combo->Click();
  EXPECT_EQ(testenv::Desktop().fontStarts, (std::vector<std::string>{"Nothing like it"}));
  EXPECT_EQ(combo->Text(), "Zeta");
  EXPECT_EQ(combo->ItemIndex(), 2);
  testenv::Desktop().fontAnswers = {"Arial"};
  // With a handler set, the click leaves the text alone: the waiting answer Arial does not replace
  // Zeta.
  combo->OnClick = [](TbxBarItem&) {};
  combo->Click();
  EXPECT_EQ(combo->Text(), "Zeta");
}

TEST(BarExtItemsFontNameCombo, WhileEditedATypedNameTakesTheNearestFamilyOrNothing) {
  fontfamilies::SetFontFamilySource([] {
    return std::vector<fontfamilies::TFontFamily>{{"Arial"}, {"Fixedsys", false}, {"Zeta"}};
  });
  barstest::ControlForm f;
  TbxBarExtItems extended;
  auto* combo = f.Make<TbxBarFontNameCombo>("FontCombo");
  fontfamilies::SetFontFamilySource({});
  f.Show({combo});
  auto* control = f.At<TbxBarComboControl>(0);
  ASSERT_NE(control, nullptr);
  f.window.selected = control;
  control->SetFocused(true);
  ASSERT_NE(combo->GetActiveLink(), nullptr);
  struct Case {
    const char* typed;
    const char* text;
  };
  // The cases run in order on one combo. Qwerty matches nothing and keeps the Zeta that zE left,
  // while Arx shares "Ar" with Arial.
  for (const Case& c : {Case{"zE", "Zeta"}, Case{"Qwerty", "Zeta"},  // no family: unchanged
                        Case{"Arx", "Arial"},                        // the longest shared beginning
                        Case{"fixedsys", "Fixedsys"}, Case{"", ""}}) {
    combo->SetText(c.typed);
    EXPECT_EQ(combo->Text(), c.text) << c.typed;
  }
  control->SetFocused(false);
}

}  // namespace
}  // namespace barsexttest
