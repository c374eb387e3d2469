/*
 * Checks loading a manager from a design function and resetting bars to what that function
 * declares. SmallDesign is the shared sample: it builds categories, items, links and bars on
 * whatever manager it receives, and DesignForm loads it and finds the parts by name. The reset
 * tests first change the live bars as a user would, then compare what comes back with what is
 * meant to stay. Confirmation dialogs are answered in advance through the test desktop, which also
 * records what was shown.
 */
#include <gtest/gtest.h>

#include "bars/items/listitem.h"
#include "bars/window/barwindows.h"
#include "model_fixture.h"
#include "tests/support/test_env.h"

namespace barstest {
namespace {

// The owner form comes from the manager passed in, not from a fixed form, so the same declarations
// work for any manager. The category has to exist before this is called, because SetCategory
// ignores a number outside the list.
template <class Item>
Item* Declare(TbxBarManager& m, const char* name, const char* caption, int category) {
  auto* item = new Item(m.OwnerForm());
  item->setObjectName(name);
  item->SetCaption(caption);
  item->SetCategory(category);
  return item;
}

// Three bars (the main menu with a File sub-menu, a standard bar, an edit bar), a list item and
// two categories, declared as a form declares them.
void SmallDesign(TbxBarManager& m) {
  // The loading test expects exactly two categories, so these get the numbers 0 and 1 that the
  // declarations below pass.
  m.Categories().Add("File");
  m.Categories().Add("Edit");
  auto* newB = Declare<TbxBarButton>(m, "NewBtn", "&New", 0);
  auto* open = Declare<TbxBarButton>(m, "OpenBtn", "&Open...", 0);
  auto* save = Declare<TbxBarButton>(m, "SaveBtn", "&Save", 0);
  auto* copy = Declare<TbxBarButton>(m, "CopyBtn", "&Copy", 1);
  copy->SetVisible(ivNever);
  auto* recent = Declare<TbxBarListItem>(m, "RecentList", "Recent", 0);
  recent->SetItems({"a.htm", "b.htm"});
  auto* file = Declare<TbxBarSubItem>(m, "FileMenu", "&File", 0);
  LinkAll(file->ItemLinks(), {newB, open, recent, save});
  // The three marks are on different links, so a mix-up shows: Save begins a group, Recent is not
  // recently used, Open is hidden. That leaves three of the four links visible in the File menu.
  file->ItemLinks().Items(3)->SetBeginGroup(true);
  file->ItemLinks().Items(2)->SetMostRecentlyUsed(false);
  file->ItemLinks().Items(1)->SetVisible(false);
  // Copy was set to ivNever above, and the loading test expects it to remain so. While a design
  // loads, the category's setting does not overwrite the visibility of its items, as it does on a
  // running manager.
  m.SetCategoryItemsVisible(1, ivAlways);

  TbxBar* main = m.Bars().Add();
  main->SetName("Main Menu");
  main->SetCaption("Main Menu");
  main->SetIsMainMenu(true);
  main->ItemLinks().AddItem(file);
  main->SetDockingStyle(dsTop);
  main->SetVisible(true);
  TbxBar* standard = m.Bars().Add();
  standard->SetName("Standard");
  standard->SetCaption("Standard");
  LinkAll(standard->ItemLinks(), {newB, open, save});
  standard->ItemLinks().Items(2)->SetBeginGroup(true);
  standard->ItemLinks().Items(1)->SetMostRecentlyUsed(false);
  standard->OneOnRow = true;
  standard->SetDockingStyle(dsTop);
  standard->SetVisible(true);
  // Visibility is never switched on for this bar, so no window is requested for it.
  TbxBar* edit = m.Bars().Add();
  edit->SetName("Edit Bar");
  edit->SetCaption("Edit");
  edit->ItemLinks().AddItem(copy);
  edit->SetDockingStyle(dsLeft);
}

// Records the windows the bars make, with what their links show then.
class RecordingHost : public TbxBarWindowHost {
 public:
  std::vector<std::string> calls;
  // The two numbers are the visible links and the docking style as an integer, so "show Standard 3
  // 2" means three links at dsTop. Taking them at the moment of the call shows whether the bar was
  // complete by then.
  void CreateBarWindow(TbxBar& bar) override {
    calls.push_back("show " + bar.Name() + " " +
                    std::to_string(bar.ItemLinks().VisibleItemCount()) + " " +
                    std::to_string(bar.DockingStyle()));
  }
  void DestroyBarWindow(TbxBar& bar) override { calls.push_back("hide " + bar.Name()); }
};

// The form is declared before the manager because the manager's initialiser needs it.
struct DesignForm {
  std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
  TbxBarManager* manager = TbxBarManager::CreateFromDesign(form.get(), SmallDesign);
  TbxBar* Bar(const char* name) { return manager->BarByName(name); }
  TbxBarItem* Item(const char* name) { return manager->ItemByName(name); }
  std::vector<std::string> Captions(const TbxBarItemLinks& links) {
    std::vector<std::string> result;
    for (int i = 0; i < links.Count(); ++i) result.push_back(links.Items(i)->Caption());
    return result;
  }
  TbxBarItemLinks& FileLinks() {
    // The cast relies on FileMenu being declared as a sub-item in SmallDesign.
    return static_cast<TbxBarSubItem*>(Item("FileMenu"))->ItemLinks();
  }
};

TEST(BarModelDesign, LoadsInOrder) {
  RecordingHost host;
  std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
  std::vector<std::string> added;
  TbxBarManager* manager = TbxBarManager::CreateFromDesign(form.get(), [&](TbxBarManager& m) {
    // The host and the event handler are installed inside the callback, before the declarations,
    // because the bars are shown before CreateFromDesign returns.
    m.SetWindowHost(&host);
    m.Events.OnBarAdd = [&](TbxBarManager&, TbxBar& bar) { added.push_back(bar.Name()); };
    SmallDesign(m);
  });
  // Bars are shown after the items' visibility applied, with their docking style; the edit
  // bar stays hidden; no bar counts as added while loading.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"show Main Menu 1 2", "show Standard 3 2"}));
  EXPECT_TRUE(added.empty());
  EXPECT_EQ(manager->Categories().Count(), 2);
  EXPECT_EQ(manager->ItemByName("CopyBtn")->Visible(), ivNever);
  EXPECT_EQ(manager->BarByName("Edit Bar")->DockingStyle(), dsLeft);
  EXPECT_EQ(manager->MainMenuBar(), manager->BarByName("Main Menu"));
  // The list item is available because it has strings; the usage mark put Open last.
  TbxBarItemLinks& std = manager->BarByName("Standard")->ItemLinks();
  EXPECT_EQ(std.RecentItems(2), std.Items(1));
  EXPECT_EQ(std.Items(1)->UseCount, 0);
  EXPECT_TRUE(manager->BarByName("Standard")->CanReset());
  auto* file = static_cast<TbxBarSubItem*>(manager->ItemByName("FileMenu"));
  EXPECT_FALSE(file->ItemLinks().Items(1)->Visible());  // a link's loaded visibility
  EXPECT_EQ(file->ItemLinks().CanVisibleItemCount(), 3);
  manager->SetWindowHost(nullptr);
}

TEST(BarModelDesign, CaptionsNamesAndTheMainMenu) {
  DesignForm f;
  TbxBar* bar = f.manager->Bars().Add();
  bar->SetCaption("Standard");  // taken by another bar: refused
  EXPECT_EQ(bar->Caption(), "");
  bar->SetCaption("Tools");
  // A bar without a name takes it from its first caption.
  EXPECT_EQ(bar->Name(), "Tools");
  TbxBar* second = f.manager->Bars().Add();
  second->SetName("");
  TbxBar* third = f.manager->Bars().Add();
  // Taking "Tools1" for another bar makes sure that "Tools2" below is used as it is and not
  // replaced by a generated name.
  third->SetName("Tools1");
  second->SetCaption("Tools2");
  EXPECT_EQ(second->Name(), "Tools2");
  TbxBar* fourth = f.manager->Bars().Add();
  // Renaming leaves this bar's caption at "Edit". The caption "Macros" is therefore free while the
  // name is taken, so the new bar's caption is accepted and its name gets a number.
  f.manager->BarByName("Edit Bar")->SetName("Macros");
  fourth->SetCaption("Macros");  // a bar of that name exists: the first free number
  EXPECT_EQ(fourth->Name(), "Macros1");

  TbxBar* main = f.Bar("Main Menu");
  // There is one main menu at a time: the new one gains whole row and multi-line, and the former
  // one gives up its whole row.
  bar->SetIsMainMenu(true);
  EXPECT_FALSE(main->IsMainMenu());
  EXPECT_FALSE(main->WholeRow());
  EXPECT_TRUE(bar->WholeRow());
  EXPECT_TRUE(bar->MultiLine());
  bar->SetMultiLine(false);  // not on the main menu
  EXPECT_TRUE(bar->MultiLine());
  EXPECT_EQ(f.manager->MainMenuBar(), bar);
  // Negative positions are raised to 0.
  bar->SetDockedLeft(-7);
  bar->SetRow(-1);
  EXPECT_EQ(bar->DockedLeft(), 0);
  EXPECT_EQ(bar->Row(), 0);
}

TEST(BarModelDesign, ResetRestoresLinksAndSubMenusButKeepsThePlace) {
  DesignForm f;
  TbxBar* standard = f.Bar("Standard");
  // After this and the next line the links are Open, Save, Copy, so index 0 below is Open and no
  // longer New.
  standard->ItemLinks().Delete(0);
  standard->ItemLinks().AddItem(f.Item("CopyBtn"));
  standard->ItemLinks().Items(0)->SetMostRecentlyUsed(false);
  standard->SetVisible(false);
  standard->SetDockedLeft(40);
  standard->OneOnRow = false;
  std::vector<std::string> events;
  f.manager->Events.OnBarBeforeReset = [&](TbxBarManager&, TbxBar& b) {
    events.push_back("before " + b.Name());
  };
  f.manager->Events.OnBarAfterReset = [&](TbxBarManager&, TbxBar& b) {
    events.push_back("after " + b.Name());
  };
  standard->Reset();
  EXPECT_EQ(f.Captions(standard->ItemLinks()),
            (std::vector<std::string>{"&New", "&Open...", "&Save"}));
  EXPECT_EQ(standard->ItemLinks().Items(0)->Item(), f.Item("NewBtn"));  // the live items
  EXPECT_TRUE(standard->ItemLinks().Items(0)->MostRecentlyUsed());
  EXPECT_FALSE(standard->ItemLinks().Items(1)->MostRecentlyUsed());
  EXPECT_TRUE(standard->ItemLinks().Items(2)->BeginGroup());
  // An ordinary reset leaves the visibility, the position and OneOnRow as the user had them.
  // UseFullReset, tested further on, restores OneOnRow and the docking style too.
  EXPECT_FALSE(standard->Visible());
  EXPECT_EQ(standard->DockedLeft(), 40);
  EXPECT_FALSE(standard->OneOnRow);
  EXPECT_EQ(events, (std::vector<std::string>{"before Standard", "after Standard"}));

  // The main menu's reset brings its sub-menus back too.
  f.FileLinks().Delete(1);
  f.FileLinks().Items(0)->SetMostRecentlyUsed(false);
  f.Bar("Main Menu")->Reset();
  EXPECT_EQ(f.Captions(f.FileLinks()),
            (std::vector<std::string>{"&New", "&Open...", "Recent", "&Save"}));
  EXPECT_TRUE(f.FileLinks().Items(0)->MostRecentlyUsed());
  EXPECT_FALSE(f.FileLinks().Items(2)->MostRecentlyUsed());
  // The six are the four buttons, the list and the File menu. A larger number would mean that
  // items built for comparison were left on the manager.
  EXPECT_EQ(f.manager->GetItemCount(), 6);  // no copies of the design's items stay behind
}

TEST(BarModelDesign, AFullResetRestoresTheWholeBarOneOnRowIncluded) {
  DesignForm f;
  f.manager->Options.UseFullReset = true;
  TbxBar* standard = f.Bar("Standard");
  standard->OneOnRow = false;
  standard->SetDockingStyle(dsBottom);
  // The bar is emptied, moved and taken off its own row, so the reset has to bring back links,
  // docking style and OneOnRow together.
  standard->ItemLinks().Clear();
  standard->Reset();
  EXPECT_TRUE(standard->OneOnRow);
  EXPECT_EQ(standard->DockingStyle(), dsTop);
  EXPECT_EQ(standard->ItemLinks().Count(), 3);
  EXPECT_TRUE(standard->Visible());
  EXPECT_EQ(standard->Name(), "Standard");
}

TEST(BarModelDesign, ABarBeyondTheDesignResetsNothing) {
  DesignForm f;
  TbxBar* extra = f.manager->Bars().Add();
  extra->SetCaption("Palette");
  extra->ItemLinks().AddItem(f.Item("CopyBtn"));
  bool fired = false;
  f.manager->Events.OnBarBeforeReset = [&](TbxBarManager&, TbxBar&) { fired = true; };
  // The copied handler holds the same reference to fired, so either event would set it.
  f.manager->Events.OnBarAfterReset = f.manager->Events.OnBarBeforeReset;
  extra->Reset();
  EXPECT_FALSE(fired);
  // With no declaration to go back to, the bar keeps the link it has instead of being emptied.
  EXPECT_EQ(extra->ItemLinks().Count(), 1);
}

TEST(BarModelDesign, ResetUsageDataRestoresTheMarksOnly) {
  DesignForm f;
  TbxBarItemLinks& standard = f.Bar("Standard")->ItemLinks();
  standard.Items(0)->SetMostRecentlyUsed(false);
  standard.Items(1)->SetMostRecentlyUsed(true);
  f.FileLinks().Items(2)->SetMostRecentlyUsed(true);
  standard.Items(2)->SetBeginGroup(false);  // not usage data: stays
  // The first answer is No and must leave the changed marks alone. The same question is then
  // answered with Yes.
  testenv::Desktop().answers = {desktop::mrNo};
  f.manager->ConfirmResetUsageData();
  EXPECT_FALSE(standard.Items(0)->MostRecentlyUsed());
  testenv::Desktop().answers = {desktop::mrYes};
  f.manager->ConfirmResetUsageData();
  // One dialog per call. The exact count requires the desktop's list to be empty when the test
  // begins.
  ASSERT_EQ(testenv::Desktop().shown.size(), 2u);
  EXPECT_EQ(testenv::Desktop().shown[0].buttons, desktop::mbYes | desktop::mbNo);
  // The marks return to the declared ones, not to a common default: New is recently used again,
  // while Open and Recent are not.
  EXPECT_TRUE(standard.Items(0)->MostRecentlyUsed());
  EXPECT_FALSE(standard.Items(1)->MostRecentlyUsed());
  EXPECT_FALSE(f.FileLinks().Items(2)->MostRecentlyUsed());
  EXPECT_FALSE(standard.Items(2)->StoredBeginGroup());
}

TEST(BarModelDesign, ConfirmedResetNamesTheToolbar) {
  DesignForm f;
  TbxBar* standard = f.Bar("Standard");
  standard->ItemLinks().Clear();
  // Cancel has to leave the bar empty, which proves that the links come back through the confirmed
  // call and not the first one.
  testenv::Desktop().answers = {desktop::mrCancel};
  standard->ConfirmReset();
  EXPECT_EQ(standard->ItemLinks().Count(), 0);
  testenv::Desktop().answers = {desktop::mrOk};
  standard->ConfirmReset();
  EXPECT_EQ(standard->ItemLinks().Count(), 3);
  EXPECT_EQ(testenv::Desktop().shown[0].text,
            "Are you sure you want to reset the changes made to the 'Standard' toolbar?");
  EXPECT_EQ(testenv::Desktop().shown[0].icon, desktop::Icon::Warning);
}

}  // namespace
}  // namespace barstest
