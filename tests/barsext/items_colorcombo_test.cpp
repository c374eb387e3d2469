/*
 * Checks a combo that keeps a colour and a selected entry in step: setting the colour looks up its
 * entry, and choosing an entry sets the colour. A colour without an entry is kept too, with index
 * -1 and empty text. An optional automatic entry goes in front and shifts the sixteen fixed ones
 * by one. The tests run on the classic palette, since system colours are matched to entries by
 * their RGB values. Colour questions are answered from the test desktop's queue.
 */
#include <gtest/gtest.h>

#include "barsext/items/colorcombo.h"
#include "items_fixture.h"
#include "tests/look/fixture.h"
#include "tests/support/test_env.h"

namespace barsexttest {
namespace {

struct BarExtItemsColorCombo : TClassicPaletteTest {
  barstest::ModelForm form;
  TbxBarColorCombo* combo = form.Make<TbxBarColorCombo>("ColorCombo");
  int changes = 0;
  void SetUp() override {
    TClassicPaletteTest::SetUp();
    // Counts the change events over the whole test, so the expected numbers are running totals.
    combo->OnChange = [this](TbxBarItem&) { ++changes; };
  }
};

TEST_F(BarExtItemsColorCombo, StartsOnBlackWithSixteenEntries) {
  EXPECT_EQ(combo->Items().size(), 16u);
  EXPECT_EQ(combo->Items()[9], "Red");
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(combo->Color(), clBlack);
  EXPECT_EQ(combo->DropDownCount, 16);
  EXPECT_EQ(combo->AutoColor(), clWindowText);
}

// The values have red in the lowest byte, so 0x0000FF is red. With the automatic entry shown,
// entry 0 matches its exact value only, and the fixed colours move up by one: black from 0 to 1,
// white from 15 to 16.
TEST_F(BarExtItemsColorCombo, EntriesOfColors) {
  struct Case {
    bool showAuto;
    TColor autoColor, value;
    int entry;
  };
  for (const Case& c : {
           Case{false, clWindowText, clBlack, 0},
           Case{false, clWindowText, 0x0000FF, 9},
           Case{false, clWindowText, 0xFFFFFF, 15},
           Case{false, clWindowText, clWindowText, 0},  // a system colour by its RGB value
           Case{false, clWindowText, clWindow, 15},
           Case{false, clWindowText, 0x123456, -1},
           Case{true, clWindow, clWindow, 0},   // exactly the automatic colour
           Case{true, clWindow, 0xFFFFFF, 16},  // white, but not the automatic value
           Case{true, clWindow, clBlack, 1},
           Case{true, clWindow, clNone, -1},
       }) {
    // Both settings stay on the combo from one case to the next, so each case sets them before it
    // looks up a value.
    combo->SetShowAutoColor(c.showAuto);
    combo->SetAutoColor(c.autoColor);
    EXPECT_EQ(combo->FindColorEntry(c.value), c.entry) << std::hex << c.value;
  }
  combo->SetColor(0x123456);
  // The list now has entries 0 to 16. The indices -1 and 17 are outside it and give the combo's
  // current colour.
  EXPECT_EQ(combo->GetEntryColor(-1), 0x123456u);
  EXPECT_EQ(combo->GetEntryColor(17), 0x123456u);
  EXPECT_EQ(combo->GetEntryColor(0), clWindow);
  EXPECT_EQ(combo->GetEntryColor(2), 0x000080u);
}

TEST_F(BarExtItemsColorCombo, SettingColorSelectsItsEntryAndKeepsTheValue) {
  struct Case {
    TColor value;
    int itemIndex;
    const char* text;
    int changes;  // in all, so far
  };
  // The order of the cases matters, as each starts from the colour the one before it left. Going
  // from clWindow to 0xFFFFFF keeps entry 15 but changes the value, which must fire one event.
  for (const Case& c : {
           Case{0x0000FF, 9, "Red", 1},
           Case{0x0000FF, 9, "Red", 1},     // the value it holds: nothing
           Case{0x123456, -1, "", 2},       // a custom colour
           Case{0x654321, -1, "", 3},       // another one: the entry stays, a change fires
           Case{clWindow, 15, "White", 4},  // kept as a system colour
           Case{0xFFFFFF, 15, "White", 5},  // the same entry: one change
           Case{clBlack, 0, "Black", 6},
       }) {
    combo->SetColor(c.value);
    EXPECT_EQ(combo->Color(), c.value);
    EXPECT_EQ(combo->ItemIndex(), c.itemIndex) << std::hex << c.value;
    EXPECT_EQ(combo->Text(), c.text) << std::hex << c.value;
    EXPECT_EQ(changes, c.changes) << std::hex << c.value;
  }
  combo->SetItemIndex(13);  // a chosen entry sets the colour
  EXPECT_EQ(combo->Color(), 0xFF00FFu);
}

TEST_F(BarExtItemsColorCombo, AutomaticEntry) {
  // The colour is set before the automatic entry exists, so it stands on entry 15. Showing the
  // entry has to move the selection to 0 without altering the colour.
  combo->SetColor(clWindow);
  combo->SetAutoColor(clWindow);
  combo->SetShowAutoColor(true);
  EXPECT_EQ(combo->Items().size(), 17u);
  EXPECT_EQ(combo->Items()[0], "(automatic)");
  EXPECT_EQ(combo->DropDownCount, 17);
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(combo->Text(), "(automatic)");
  EXPECT_EQ(combo->Color(), clWindow);
  combo->SetAutoColorText("(auto)");
  EXPECT_EQ(combo->Items()[0], "(auto)");
  combo->SetShowAutoColor(false);
  EXPECT_EQ(combo->DropDownCount, 16);
  EXPECT_EQ(combo->Text(), "White");
  EXPECT_EQ(combo->Color(), clWindow);
  // The count follows the number of entries only while it still has its default, 16 or 17; a value
  // chosen by the program stays.
  combo->DropDownCount = 5;  // not a default: left alone
  combo->SetShowAutoColor(true);
  EXPECT_EQ(combo->DropDownCount, 5);
  combo->SetItemIndex(0);
  EXPECT_EQ(combo->Color(), clWindow);
}

TEST_F(BarExtItemsColorCombo, ClickAsksTheDesktopUnlessHandled) {
  combo->SetColor(clWindow);
  // One answer is queued and the first click uses it up. The second click finds the queue empty,
  // which counts as cancelling.
  testenv::Desktop().colorAnswers = {0x0000FF};
  combo->Click();
  EXPECT_EQ(combo->Color(), 0x0000FFu);
  EXPECT_EQ(combo->Text(), "Red");
  combo->Click();  // cancelled
  EXPECT_EQ(combo->Color(), 0x0000FFu);
  testenv::Desktop().colorAnswers = {0x00FF00};
  // Even an empty handler replaces the built-in question, so the queued green is not taken.
  combo->OnClick = [](TbxBarItem&) {};
  combo->Click();
  EXPECT_EQ(combo->Color(), 0x0000FFu);
  combo->OnClick = nullptr;
  combo->ReadOnly = true;
  combo->Click();
  // The answer is still in the queue, so neither the handled click nor the read-only one asked for
  // a colour.
  EXPECT_EQ(testenv::Desktop().colorAnswers.size(), 1u);
}

TEST(BarExtItemsColorComboButton, WidthFollowsTheHeight) {
  EXPECT_EQ(ColorComboButtonWidth(22, 100), 18);
  // The limit is strict: twice the button's 18 is 36, so a width of 37 is the smallest that still
  // gets a button at this height.
  EXPECT_EQ(ColorComboButtonWidth(22, 37), 18);
  EXPECT_EQ(ColorComboButtonWidth(22, 36), 0);  // not wider than twice the button
  EXPECT_EQ(ColorComboButtonWidth(10, 100), 4);
  EXPECT_EQ(ColorComboButtonWidth(25, 100), 25);
}

}  // namespace
}  // namespace barsexttest
