/*
 * Checks toolbar behaviour through the model alone, without real windows. The tests create a
 * manager on a hidden form, add bars and items, change properties and read the results back: frame
 * sizes, events, link overrides, copied links and the lifetime of internal items. Where item
 * controls matter, a control factory has to be registered before the links get their control
 * parent. The class registry and the string translation are shared by the whole process, so the
 * tests that change them also undo the change.
 */
#include <gtest/gtest.h>

#include "bars/items/itemclasses.h"
#include "bars/items/itemnames.h"
#include "bars/items/listitem.h"
#include "bars/model/strings.h"
#include "bars/window/barwindows.h"
#include "control_fakes.h"
#include "look/resstrings.h"
#include "model_fixture.h"

namespace barstest {
namespace {

// The values differ between the painter methods wherever it matters, so a wrong sum in the size
// table shows which part was mixed up. The docked borders swap 6 and 4 with the orientation, which
// exposes a vertical flag passed the wrong way round.
class FramePainter : public TbxBarFramePainter {
 public:
  int FloatingFrameOuter() const override { return 3; }
  int FloatingFrameInner() const override { return 1; }
  int FloatingCaptionAndBorders() const override { return 20; }
  int DockedBorderWidth(bool vertical) const override { return vertical ? 6 : 4; }
  int DockedBorderHeight(bool vertical) const override { return vertical ? 4 : 6; }
  int GripSize() const override { return 9; }
  int NotDockingGripSize() const override { return 2; }
  int SizeGripWidth() const override { return 15; }
  int SizeGripHeight() const override { return 17; }
};

TEST(BarModelBars, FrameSizesComeFromThePainterValues) {
  ModelForm f;
  TbxBar* bar = f.manager->Bars().Add();
  const FramePainter painter;
  struct Case {
    const char* what;
    TbxBarDockingStyle style;
    TbxBarBorderStyle border;
    unsigned notDocking;
    bool wholeRow;
    int width, height;
  };
  // The sums are written out by their parts. Floating takes the outer and inner frame on both
  // sides for the width, 2 * (3 + 1) = 8, but the outer frame twice plus the caption for the
  // height, 2 * 3 + 20 = 26. A docked bar adds the grip along its length: 4 + 9 = 13 wide at the
  // top, 4 + 9 = 13 high at the left.
  const Case cases[] = {
      {"floating", dsNone, bbsSingle, 0, false, 2 * (3 + 1), 2 * 3 + 20},
      {"top: the grip along", dsTop, bbsSingle, 0, false, 4 + 9, 6},
      {"left: the grip across", dsLeft, bbsSingle, 0, false, 6, 4 + 9},
      {"never docking elsewhere", dsTop, bbsSingle, 0x1F, false, 4 + 2, 6},
      {"no border", dsTop, bbsNone, 0, false, 0, 0},
      {"status bar position", dsBottom, bbsNone, 0, true, 15, 17},
  };
  // One bar is reused for the whole table, so every property a case depends on is set again on
  // each pass.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bar->BorderStyle = c.border;
    bar->NotDocking = c.notDocking;
    bar->SetWholeRow(c.wholeRow);
    bar->SetDockingStyle(c.style);
    EXPECT_EQ(bar->GetFrameWidth(c.style, painter, true), c.width);
    EXPECT_EQ(bar->GetFrameHeight(c.style, painter), c.height);
  }
  // The bar still has the state of the last case, a borderless whole-row bar at the bottom. Its
  // width of 15 came from the size grip alone, so without the grip nothing remains.
  bar->SizeGrip = false;
  EXPECT_EQ(bar->GetFrameWidth(dsBottom, painter, true), 0);
}

TEST(BarModelBars, DockingChangesAreReportedOutsideLoading) {
  ModelForm f;
  std::vector<TbxBarDockingStyle> seen;
  f.manager->Events.OnBarDockingStyleChange = [&](TbxBarManager&, TbxBar& bar) {
    seen.push_back(bar.DockingStyle());
  };
  TbxBar* bar = f.manager->Bars().Add();
  bar->SetDockingStyle(dsLeft);
  // Setting the style the bar already has is no change and must not raise the event, so two
  // entries are expected from three calls.
  bar->SetDockingStyle(dsLeft);
  bar->SetDockingStyle(dsNone);
  EXPECT_EQ(seen, (std::vector<TbxBarDockingStyle>{dsLeft, dsNone}));
}

TEST(BarModelBars, LinkOverridesAndTheirRemoval) {
  ModelForm f;
  auto* edit = f.Make<TbxBarButton>("B", "&Bold");
  edit->SetPaintStyle(psCaptionGlyph);
  TbxBar* bar = f.manager->Bars().Add();
  TbxBarItemLink* link = bar->ItemLinks().AddItem(edit);
  EXPECT_EQ(link->Caption(), "&Bold");
  EXPECT_EQ(link->PaintStyle(), psCaptionGlyph);
  link->SetUserCaption("Fett");
  link->SetUserPaintStyle(psCaption);
  // A user width below the minimum is raised to it, so 5 reads back as 20.
  link->SetUserWidth(5);
  EXPECT_EQ(link->Caption(), "Fett");
  EXPECT_EQ(link->PaintStyle(), psCaption);
  EXPECT_EQ(link->Width(), 20);
  EXPECT_EQ(link->UserDefine(), udCaption | udPaintStyle | udWidth);
  // Narrowing the flags to the width drops the other two overrides. The link shows the item's
  // caption and paint style again, and the stored user caption is emptied as well, so setting the
  // flag again could not bring "Fett" back.
  link->SetUserDefine(udWidth);
  EXPECT_EQ(link->Caption(), "&Bold");
  EXPECT_EQ(link->UserCaption(), "");
  EXPECT_EQ(link->PaintStyle(), psCaptionGlyph);
  EXPECT_EQ(link->Width(), 20);
}

TEST(BarModelBars, ContainersInsertCopiesOfTheirLinks) {
  ModelForm f;
  auto* container = f.Make<TbxBarContainerItem>("Tools");
  EXPECT_FALSE(container->IsAvailable());  // no links
  auto* a = f.Make<TbxBarButton>("A", "&A");
  auto* b = f.Make<TbxBarButton>("B", "&B");
  LinkAll(container->ItemLinks(), {a, b});
  EXPECT_TRUE(container->IsAvailable());
  auto* menu = f.Make<TbxBarSubItem>("Menu");
  auto* first = f.Make<TbxBarButton>("First", "First");
  LinkAll(menu->ItemLinks(), {first, container});
  TbxBarItemLink* placeholder = menu->ItemLinks().Items(1);
  // The copies go in from index 2, right behind the placeholder, and the last argument makes the
  // first copy begin a group. Two links plus two copies give the count of 4. The copies point to
  // the same items a and b, and their SourceLink leads back to the placeholder.
  container->AddItemLinks(menu->ItemLinks(), 2, *placeholder, true);
  ASSERT_EQ(menu->ItemLinks().Count(), 4);
  EXPECT_EQ(menu->ItemLinks().Items(2)->Item(), a);
  EXPECT_TRUE(menu->ItemLinks().Items(2)->StoredBeginGroup());
  EXPECT_EQ(menu->ItemLinks().Items(3)->SourceLink, placeholder);
  // Removal starts at the same index as the insertion and takes out the copies, while the
  // placeholder at index 1 stays.
  container->RemoveItemLinks(menu->ItemLinks(), 2);
  EXPECT_EQ(menu->ItemLinks().Count(), 2);
  a->SetVisible(ivNever);
  b->SetVisible(ivNever);
  EXPECT_FALSE(container->IsAvailable());  // all its items are hidden
}

TEST(BarModelBars, UnusedInternalItemsAreFreed) {
  ModelForm f;
  auto* shown = f.Make<TbxBarButton>("Shown");
  auto* idle = f.Make<TbxBarButton>("Idle");
  AddInternalItem(shown);
  AddInternalItem(idle);
  TbxBar* bar = f.manager->Bars().Add();
  bar->ItemLinks().AddItem(shown);
  // The factory has to be known before SetBarControl, because that call makes the controls for the
  // links.
  RegisterBarItemClass(
      typeid(TbxBarButton),
      [](TbxBarItemLink& l) { return std::make_unique<TbxBarItemControl>(l); }, false);
  FakeControlParent window;
  bar->ItemLinks().SetBarControl(&window);
  // The control already exists at this point, so the entry can go before the expectations run and
  // does not leak into other tests.
  UnregisterBarItemClass(typeid(TbxBarButton));
  FreeUnusedInternalItems();
  EXPECT_EQ(f.manager->ItemByName("Idle"), nullptr);
  EXPECT_EQ(f.manager->ItemByName("Shown"), shown);
  // With the control gone, the link that is still on the bar does not keep the internal item
  // alive, and the next call frees it too.
  bar->ItemLinks().SetBarControl(nullptr);
  FreeUnusedInternalItems();
  EXPECT_EQ(f.manager->GetItemCount(), 0);
}

TEST(BarModelBars, SubItemsForgetTheDetachingBarThatGoes) {
  ModelForm f;
  TbxBar* first = f.manager->Bars().Add();
  TbxBar* second = f.manager->Bars().Add();
  auto* moved = f.Make<TbxBarSubItem>("Moved");
  auto* stays = f.Make<TbxBarSubItem>("Stays");
  auto* gone = f.Make<TbxBarSubItem>("Gone");
  moved->SetDetachingBar(first->Index());
  // The second call must also cut the tie to the first bar. Otherwise deleting that bar would
  // reset an item that no longer belongs to it.
  moved->SetDetachingBar(second->Index());
  stays->SetDetachingBar(second->Index());
  gone->SetDetachingBar(first->Index());
  delete gone;  // an item that goes first leaves its bar nothing to tell
  f.manager->Bars().Delete(first->Index());
  // The second bar slid from index 1 to 0 when the first was deleted. The item follows the bar
  // itself, not the number it was given.
  EXPECT_EQ(moved->DetachingBar(), 0);
  f.manager->Bars().Delete(second->Index());
  EXPECT_EQ(moved->DetachingBar(), -1);
  EXPECT_EQ(stays->DetachingBar(), -1);
  // Clearing the setting must also work once both bars are gone.
  moved->SetDetachingBar(-1);
}

TEST(BarModelBars, TextsKeepTheirSpacingAndTakeTheTranslation) {
  // The leading and trailing spaces belong to the texts, so they are compared exactly.
  EXPECT_EQ(BarString(TBarString::PersonalizedMenus), "Personalized Menus and Toolbars  ");
  EXPECT_EQ(BarString(TBarString::Custom), "Custom ");
  EXPECT_EQ(BarString(TBarString::ToolbarsPage), " Toolbars ");
  const std::string usage = BarString(TBarString::ConfirmResetUsageData);
  EXPECT_NE(usage.find("customizations.   Are you sure"), std::string::npos);
  // The two lists run in parallel, source text and translation, and the lookup goes by the source
  // text "Default". The empty lists further down restore the untranslated texts for the tests that
  // follow.
  SetResStringTranslation({"Default"}, {wintext::FromQt(QString::fromUtf8("Общие"))});
  EXPECT_EQ(BarString(TBarString::DefaultCategory), wintext::FromQt(QString::fromUtf8("Общие")));
  SetResStringTranslation({}, {});
  EXPECT_EQ(BarString(TBarString::DefaultCategory), "Default");
}

}  // namespace
}  // namespace barstest
