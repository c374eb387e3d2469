/*
 * Checks that the toolbars list item turns the manager's bars into menu entries and that clicking
 * an entry acts back on its bar. The fixture puts the item alone on a menu of a fake window; Open
 * points at it and moves the stepped timers on until the submenu opens, and Entries reads the
 * resulting links back as captions with a down state. The tests look at the bars through the
 * manager and at the entries through the item's own links, so both sides of each change can be
 * compared.
 */
#include <gtest/gtest.h>

#include "bars/controls/subitemcontrol.h"
#include "bars/items/button.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/strings.h"
#include "barsext/items/startup.h"
#include "barsext/items/toolbarslistitem.h"
#include "items_fixture.h"
#include "tests/bars/control_fakes.h"
#include "tests/support/stepped_timers.h"

namespace barsexttest {
namespace {

struct Entry {
  std::string caption;
  bool down;
  bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& e) {
  return out << e.caption << (e.down ? " down" : "");
}

// A menu holding the toolbars list; bars: the menu's own (closable, shown), "B" closable and
// hidden from view, "C" not closable, "D" hidden from the list, "E" closable and shown.
struct BarExtItemsToolbarsList : testing::Test {
  SteppedTimers timers;
  barstest::ControlForm f;
  TbxBarExtItems extended;
  FakeSubMenus menus;
  // Made through f, so it has to be declared after f: members are initialised in the order of
  // declaration.
  TbxBarToolbarsListItem* list = f.Make<TbxBarToolbarsListItem>("Toolbars", "&Toolbars");
  // f.bar is bar 0, so "B" to "E" become bars 1 to 4 of the manager; the tests rely on these
  // indexes.
  BarExtItemsToolbarsList() {
    f.window.menu = true;
    f.bar->SetCaption("A");
    f.bar->SetVisible(true);
    AddBar("B", false);
    AddBar("C", true)->AllowClose = false;
    AddBar("D", true)->Hidden = true;
    AddBar("E", true);
    f.Show({list});
  }
  TbxBar* AddBar(const char* caption, bool visible) {
    TbxBar* bar = f.manager->Bars().Add();
    bar->SetCaption(caption);
    bar->SetVisible(visible);
    return bar;
  }
  std::vector<Entry> Entries() {
    std::vector<Entry> entries;
    for (int i = 0; i < list->ItemLinks().Count(); ++i) {
      const TbxBarItemLink& link = *list->ItemLinks().Items(i);
      // A link to something other than a button reads as not down.
      const auto* button = dynamic_cast<const TbxBarButton*>(link.Item());
      entries.push_back({link.Caption(), button && button->Down()});
    }
    return entries;
  }
  static std::string Customize() { return BarString(TBarString::CustomizeCommand); }
  TbxBarSubItemControl* Control() { return f.At<TbxBarSubItemControl>(0); }
  // Points at the item until its menu opens (or would have).
  void Open() {
    f.window.ActivateItemControl(Control());
    timers.Advance(400);
  }
  void Close() {
    f.window.ActivateItemControl(nullptr);
    timers.Advance(400);
  }
};

TEST_F(BarExtItemsToolbarsList, OpeningListsTheClosableShownOrNotBarsCheckedWhenVisible) {
  EXPECT_EQ(list->ItemLinks().Count(), 0);
  Open();
  ASSERT_EQ(menus.Opened(), 1);
  EXPECT_EQ(menus.log.opened[0], &list->ItemLinks());
  // Five bars give three entries, as "C" and "D" drop out; the customize command follows them.
  EXPECT_EQ(Entries(),
            (std::vector<Entry>{{"&A", true}, {"&B", false}, {"&E", true}, {Customize(), false}}));
}

TEST_F(BarExtItemsToolbarsList, ClickingAnEntryTogglesItsBarAndTheNextOpeningShowsIt) {
  Open();
  // Links count only the listed bars: "E" is link 2 here but bar 4 in the manager.
  list->ItemLinks().Items(1)->Item()->Click();  // "B"
  list->ItemLinks().Items(2)->Item()->Click();  // "E"
  EXPECT_TRUE(f.manager->Bars().Items(1)->Visible());
  EXPECT_FALSE(f.manager->Bars().Items(4)->Visible());
  Close();
  Open();
  // Made afresh: the entries of the last opening are gone.
  EXPECT_EQ(Entries(),
            (std::vector<Entry>{{"&A", true}, {"&B", true}, {"&E", false}, {Customize(), false}}));
}

TEST_F(BarExtItemsToolbarsList, WhileCustomizingNothingOpens) {
  f.window.customizing = true;
  f.window.ActivateItemControl(Control());
  // Pointing is followed by a press, so both ways of opening are tried.
  Control()->ControlPress(true);
  timers.Advance(400);
  EXPECT_EQ(menus.Opened(), 0);
  EXPECT_EQ(list->ItemLinks().Count(), 0);
}

TEST_F(BarExtItemsToolbarsList, FillingTwiceLeavesOneEntryPerBar) {
  list->FillToolbarsList();
  list->FillToolbarsList();
  // "A", "B", "E" and the customize command make 4; appending on the second fill would give 8.
  EXPECT_EQ(list->ItemLinks().Count(), 4);
  f.manager->Options.CanCustomize = false;
  // Hiding "A" takes its entry out, and without CanCustomize the last entry goes too.
  f.manager->Bars().Items(0)->Hidden = true;
  list->FillToolbarsList();
  EXPECT_EQ(Entries(), (std::vector<Entry>{{"&B", false}, {"&E", true}}));
}

}  // namespace
}  // namespace barsexttest
