/*
 * Checks the combo item and the edit item it resembles: how the chosen index and the text drive
 * each other, how sorting carries the values along, and how typed text finds an entry. The
 * geometry of the drop-down list is tested with plain numbers, without a window. The last test
 * puts a fake editor behind an active control to show which text is read while the user is editing
 * and which remains stored in the item.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "bars/items/edititems.h"
#include "bars/items/itemclasses.h"
#include "control_fakes.h"
#include "model_fixture.h"
#include "platform/text/wintext.h"

namespace barstest {
namespace {

// The handler captures this and counts into the member, so the form must stay where it was built.
// The entries are set before the handler, so the counter starts at 0 for each test.
struct ComboForm : ModelForm {
  TbxBarCombo* combo = Make<TbxBarCombo>("Combo");
  int changes = 0;
  ComboForm() {
    combo->SetItems({"Alpha", "Beta", "Betamax"});
    combo->OnChange = [this](TbxBarItem&) { ++changes; };
  }
};

TEST(BarModelCombos, ItemIndexAndTextFollowEachOther) {
  ComboForm f;
  f.combo->SetItemIndex(1);
  EXPECT_EQ(f.combo->Text(), "Beta");
  EXPECT_EQ(f.changes, 1);
  f.combo->SetItemIndex(5);  // outside: none, and the change fires although the text empties
  EXPECT_EQ(f.combo->ItemIndex(), -1);
  EXPECT_EQ(f.combo->Text(), "");
  EXPECT_EQ(f.changes, 2);
  f.combo->SetItemIndex(-7);  // another request than -1: the change fires again
  EXPECT_EQ(f.changes, 3);
  f.combo->SetItemIndex(-1);
  EXPECT_EQ(f.changes, 3);
  // Text equal to an entry selects it. Text that matches none is kept as free text with index -1.
  f.combo->SetText("Betamax");
  EXPECT_EQ(f.combo->ItemIndex(), 2);
  f.combo->SetText("Gamma");
  EXPECT_EQ(f.combo->ItemIndex(), -1);
  f.combo->SetItemIndex(2);
  f.combo->SetItems({"Only"});  // the chosen index is beyond the list now
  EXPECT_EQ(f.combo->ItemIndex(), -1);
  EXPECT_EQ(f.combo->Text(), "");
}

// Sorted entries follow the string list's order, letter case ignored (Cyrillic too), and each
// carries its value along.
TEST(BarModelCombos, SortedIgnoresCaseAndKeepsTheValues) {
  ComboForm f;
  const std::vector<std::string> entries = {"beta", "Alpha", "Гамма"_w, "альфа"_w, "Zeta"};
  // The values are the original positions plus one. After sorting, "Гамма" stands at index 4 but
  // still carries 3, because it was entry 2 of the input. The loop below relies on this rule.
  f.combo->SetItems(entries, {1, 2, 3, 4, 5});
  f.combo->SetText("Zeta");
  f.combo->SetSorted(true);
  const std::vector<std::string> sorted = {"Alpha", "beta", "Zeta", "альфа"_w, "Гамма"_w};
  EXPECT_EQ(f.combo->Items(), sorted);
  for (int i = 0; i < 5; ++i) {
    const auto original = std::find(entries.begin(), entries.end(), sorted[i]) - entries.begin();
    EXPECT_EQ(f.combo->ItemObject(i), original + 1) << i;
  }
  EXPECT_EQ(f.combo->ItemIndex(), 2);  // the text's entry, found again
  f.combo->SetItems({"b", "A"});       // a new list is sorted as it comes; values start at 0
  EXPECT_EQ(f.combo->Items(), (std::vector<std::string>{"A", "b"}));
  EXPECT_EQ(f.combo->ItemObject(0), 0);
  EXPECT_EQ(f.combo->ItemObject(7), 0);  // outside the entries
}

TEST(BarModelCombos, NearestEntry) {
  ComboForm f;
  struct Case {
    const char* text;
    int index;
  };
  // The expectations fit the longest common beginning, letter case ignored, with the earlier entry
  // winning a tie. "betax" shares four letters with both Beta and Betamax and gives 1, while
  // "betam" shares five with Betamax and gives 2. No shared first letter, or empty text, gives -1.
  for (const Case& c : {Case{"be", 1}, Case{"BETA", 1}, Case{"betax", 1}, Case{"betam", 2},
                        Case{"al", 0}, Case{"zeta", -1}, Case{"", -1}, Case{"Bx", 1}}) {
    EXPECT_EQ(f.combo->FindNearestItemIndex(c.text), c.index) << c.text;
  }
}

TEST(BarModelCombos, DropDownWidthAndKeys) {
  ComboForm f;
  // The widest entry, 120, exceeds the minimum of 80, and 4 is added for the borders of the list:
  // 124. When the entries are narrower the result is 80 + 4.
  EXPECT_EQ(f.combo->GetDropDownWidth(80, {30, 120, 40}, 17), 124);  // widened to the widest
  EXPECT_EQ(f.combo->GetDropDownWidth(80, {30, 40, 50}, 17), 84);
  f.combo->DropDownCount = 2;  // the list scrolls: room for the scroll bar
  // The 17 counts towards the entries, not the minimum: 50 + 17 = 67 is still below 80, so the
  // width stays 84.
  EXPECT_EQ(f.combo->GetDropDownWidth(80, {30, 40, 50}, 17), 84);
  f.combo->DropDownWidth = 60;
  // A width set on the combo overrides both the minimum and the entries, so the 300 has no effect.
  // The scroll bar is added because the combo holds three entries and shows two.
  EXPECT_EQ(f.combo->GetDropDownWidth(80, {300}, 17), 60 + 4 + 17);
  EXPECT_TRUE(f.combo->CheckKeyForDropDownWindow(VK_DOWN, 0));
  EXPECT_FALSE(f.combo->CheckKeyForDropDownWindow(VK_DOWN, ssShift));
  EXPECT_FALSE(f.combo->CheckKeyForDropDownWindow('A', 0));
  TCustombxBarCombo custom(f.form.get());
  // The custom combo opens on an ordinary character key too, but Return must not open it.
  EXPECT_TRUE(custom.CheckKeyForDropDownWindow('A', 0));
  EXPECT_FALSE(custom.CheckKeyForDropDownWindow(VK_RETURN, 0));
}

TEST(BarModelCombos, DropDownPlacement) {
  const TRect work{0, 0, 800, 600};
  struct Case {
    const char* what;
    TBarPoint point;
    bool beside;
    TBarPoint placed;
  };
  const TBarSize list{200, 150}, link{100, 22};
  // For a list below its link, the point is the link's lower left corner. At y 500 the list would
  // end at 650, so it goes above: 500 - 22 - 150 = 328. Beside the link, the point is on its right
  // edge, and flipping subtracts both widths: 700 - 200 - 100 = 400. Moving up aligns with the
  // work area's bottom: 600 - 150 = 450.
  for (const Case& c : {Case{"fits below", {100, 100}, false, {100, 100}},
                        Case{"moves left to fit", {700, 100}, false, {600, 100}},
                        Case{"opens above with more room there", {100, 500}, false, {100, 328}},
                        Case{"beside, flips left", {700, 100}, true, {400, 100}},
                        Case{"beside, moves up", {100, 500}, true, {100, 450}}}) {
    EXPECT_EQ(PlaceDropDown(c.point, list, link, c.beside, work), c.placed) << c.what;
  }
}

class EditorControl : public TbxBarItemControl {
 public:
  // Keeps whatever it is given without a length limit, so any cut seen in the test comes from the
  // edit item.
  class FakeEditor : public TbxHostedEditor {
   public:
    std::string text;
    std::string Text() const override { return text; }
    void SetText(const std::string& value) override { text = value; }
  } editor;
  using TbxBarItemControl::TbxBarItemControl;
  TbxHostedEditor* Editor() override { return &editor; }
};

TEST(BarModelCombos, CurrentTextIsTheWholeEditorText) {
  ModelForm f;
  auto* edit = f.Make<TbxBarEdit>("Edit");
  edit->SetText("stored");
  // No control exists yet, so the current text is the stored one.
  EXPECT_EQ(edit->GetCurText(), "stored");
  RegisterBarItemClass(
      typeid(TbxBarEdit), [](TbxBarItemLink& l) { return std::make_unique<EditorControl>(l); },
      false);
  TbxBar* bar = f.manager->Bars().Add();
  bar->ItemLinks().AddItem(edit);
  FakeControlParent window;
  bar->ItemLinks().SetBarControl(&window);
  UnregisterBarItemClass(typeid(TbxBarEdit));
  // The cast holds because the factory registered above makes an EditorControl for this item
  // class.
  auto* control = static_cast<EditorControl*>(bar->ItemLinks().Items(0)->Control());
  ASSERT_NE(control, nullptr);
  // The control has to be active for the current text to go to and come from its editor.
  control->SetActive(true);
  const std::string longText(300, 'x');
  edit->SetCurText(longText);
  EXPECT_EQ(control->editor.text, longText);
  EXPECT_EQ(edit->GetCurText(), longText);  // not cut at 255 characters
  // The limit applies to the text as it is read, 300 characters down to 10. The stored text was
  // not touched by any of this, since nothing was posted from the editor.
  edit->SetMaxLength(10);
  EXPECT_EQ(edit->GetCurText(), std::string(10, 'x'));
  EXPECT_EQ(edit->Text(), "stored");
  edit->SetWidth(5);
  EXPECT_EQ(edit->Width(), 20);
  bar->ItemLinks().SetBarControl(nullptr);
}

}  // namespace
}  // namespace barstest
