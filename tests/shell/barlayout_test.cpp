// The main window's toolbars on the screen: the first-start rows of the top dock, bars without
// buttons, and the user's saved layout at the next start, also when it is damaged or of the
// earlier kind.
#include <QListWidget>
#include <algorithm>
#include <functional>

#include "bars/dock/dockcontrol.h"
#include "bars/items/button.h"
#include "bars/items/subitem.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/manager.h"
#include "bars/window/toolbarcontrol.h"
#include "bars/window/toolbarwindowhost.h"
#include "platform/settings/registry.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "shellapi/runwith.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/posted_events.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

constexpr const char* kLayoutKey = "\\Software\\Quorvane\\Brindlepress\\BPX4\\Size&Pos";

class BarLayoutTest : public ShellTest {
 protected:
  void TearDown() override {
    RunWithHooks() = TRunWithHooks();
    ShellTest::TearDown();
  }
  // The shown bars of the design; the tag palette's bars lie inside the "Tags Palette" bar.
  static std::vector<TbxBar*> VisibleBars(const TMainForm& form) {
    std::vector<TbxBar*> bars;
    const TbxBars& all = form.BarManager().Bars();
    for (int i = 0; i < all.Count(); ++i)
      if (all.Items(i)->Visible() && !all.Items(i)->Hidden) bars.push_back(all.Items(i));
    return bars;
  }
  static QRect WindowRect(const TMainForm& form, const TbxBar& bar) {
    TbxBarControl* window = form.Bars().Windows().WindowOf(bar);
    return window ? QRect(window->mapTo(&form, QPoint(0, 0)), window->size()) : QRect();
  }
  static bool Checked(TMainForm& form, const char* id) {
    form.MenuOf("View/Toolbars")->Popup();
    return form.Action(id)->Down();
  }
  static void SetLists(std::vector<TRunWithEntry> browsers, std::vector<TRunWithEntry> apps) {
    RunWithHooks().Browsers = std::move(browsers);
    RunWithHooks().Apps = std::move(apps);
    RunWithHooks().ListsChanged();
  }
};

TEST_F(BarLayoutTest, FreshProfileShowsTheBarsWithButtonsWholeAndApart) {
  auto form = StartAtOwnSize();
  testenv::WaitFor([&] {
    for (TbxBar* bar : VisibleBars(*form))
      if (WindowRect(*form, *bar).isEmpty()) return false;
    return true;
  });
  testenv::DeliverPosted();  // the layout of the bars' rows
  const std::vector<TbxBar*> bars = VisibleBars(*form);
  std::vector<std::string> names;
  for (TbxBar* bar : bars) names.push_back(bar->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Main Menu", "Tags Bar", "File Bar", "Edit Bar",
                                             "Project Bar", "Channel", "Format", "Tools", "Help",
                                             "View"}));
  for (TbxBar* bar : bars) {
    SCOPED_TRACE(bar->Name());
    const QRect rect = WindowRect(*form, *bar);
    ASSERT_FALSE(rect.isEmpty());
    EXPECT_TRUE(form->rect().contains(rect));
    // Every link shows its control: nothing went behind a chevron. The palette's bar holds the
    // palette's pages instead.
    if (bar == form->Bar("Tags Bar")) continue;
    for (int i = 0; i < bar->ItemLinks().Count(); ++i)
      EXPECT_EQ(bar->ItemLinks().Items(i)->Control() != nullptr, true) << i;
    for (TbxBar* other : bars)
      if (other != bar) {
        EXPECT_FALSE(rect.intersects(WindowRect(*form, *other))) << other->Name();
      }
  }
  EXPECT_EQ(form->Bar("Channel")->DockingStyle(), dsLeft);
  // The tag palette has its row to itself, below the menu and above the other top bars.
  const QRect palette = WindowRect(*form, *form->Bar("Tags Bar"));
  EXPECT_GT(palette.top(), WindowRect(*form, *form->Bar("Main Menu")).bottom());
  for (TbxBar* bar : bars)
    if (bar->DockingStyle() == dsTop && bar->Row() > 1) {
      EXPECT_GT(WindowRect(*form, *bar).top(), palette.bottom()) << bar->Name();
    }
  // The bars without buttons stay hidden at the first start, and their toggles say so.
  for (const char* name : {"Browse Bar", "Run Bar"})
    EXPECT_FALSE(form->Bar(name)->Visible()) << name;
  EXPECT_FALSE(Checked(*form, "ShowRunTBM"));
  EXPECT_TRUE(Checked(*form, "ShowFileTBM"));
  DropPages(*form);
  EXPECT_TRUE(Close(form));
}

TEST_F(BarLayoutTest, ListButtonsJoinTheirBarsAndAnEmptyBarShowsAtItsDefaultSize) {
  auto form = StartWithoutPages();
  TbxBar* browse = form->Bar("Browse Bar");
  TbxBar* run = form->Bar("Run Bar");
  SetLists({{"Plain", "/usr/bin/plain", "", ""}}, {});
  ASSERT_EQ(browse->ItemLinks().Count(), 1);
  EXPECT_EQ(browse->ItemLinks().Items(0)->Item(),
            form->MenuOf("Tools/&Browse with")->ItemLinks().Items(0)->Item());
  EXPECT_EQ(run->ItemLinks().Count(), 0);

  // Switched on while empty, the bar shows with room to drop commands on.
  form->Action("ShowRunTBM2")->DirectClick();
  ASSERT_TRUE(run->Visible());
  EXPECT_GT(WindowRect(*form, *run).width(), 8);
  EXPECT_TRUE(Checked(*form, "ShowRunTBM2"));
  EXPECT_TRUE(Program().CurrentUser->MainWindowOpt.ShowRunBar);
  SetLists({{"Plain", "/usr/bin/plain", "", ""}, {"Other", "/usr/bin/other", "", ""}},
           {{"Editor", "/usr/bin/editor", "", ""}});
  EXPECT_EQ(browse->ItemLinks().Count(), 2);
  EXPECT_EQ(run->ItemLinks().Count(), 1);
  // Closed by hand, a bar's toggle follows it.
  run->SetVisible(false);
  EXPECT_FALSE(Checked(*form, "ShowRunTBM2"));
  EXPECT_TRUE(Close(form));
}

TEST_F(BarLayoutTest, TheNextStartRestoresTheUsersLayoutAndDropsTheOldValue) {
  {
    TRegistry reg(RegRoot::CurrentUser);
    ASSERT_TRUE(reg.OpenKey(kLayoutKey, true));
    reg.WriteBinaryData("Layout", std::string("\x00\x00\x00\xff", 4));
  }
  auto form = StartWithoutPages();
  // The old kind of layout is ignored: the design stands.
  EXPECT_TRUE(form->Bar("File Bar")->Visible());
  EXPECT_EQ(form->Bar("Help")->DockingStyle(), dsTop);
  form->Bar("Help")->SetDockingStyle(dsBottom);
  form->Bar("File Bar")->SetDockingStyle(dsLeft);
  form->Bar("View")->SetVisible(false);
  ASSERT_TRUE(Close(form));
  {
    TRegistry reg(RegRoot::CurrentUser);
    ASSERT_TRUE(reg.OpenKeyReadOnly(kLayoutKey));
    EXPECT_FALSE(reg.ValueExists("Layout"));
  }

  form = StartWithoutPages();
  EXPECT_EQ(form->Bar("Help")->DockingStyle(), dsBottom);
  EXPECT_EQ(form->Bar("File Bar")->DockingStyle(), dsLeft);
  EXPECT_EQ(form->Bar("Edit Bar")->DockingStyle(), dsTop);
  EXPECT_EQ(form->Bar("Channel")->DockingStyle(), dsLeft);
  EXPECT_FALSE(form->Bar("View")->Visible());
  EXPECT_TRUE(form->Bar("Main Menu")->Visible());
  // The windows are made in the bars' order, the menu bar keeps its row above the others.
  EXPECT_LT(WindowRect(*form, *form->Bar("Main Menu")).bottom(),
            WindowRect(*form, *form->Bar("Edit Bar")).top());
  EXPECT_TRUE(Close(form));
}

TEST_F(BarLayoutTest, ADamagedOptionKeepsItsDesignValueAndTheRestOfTheLayoutLoads) {
  auto form = StartWithoutPages();
  form->Bar("Help")->SetDockingStyle(dsBottom);
  form->BarManager().Options.ShowHint = false;
  ASSERT_TRUE(Close(form));
  {
    // A mistyped option, read before the bars.
    TRegistry reg(RegRoot::CurrentUser);
    ASSERT_TRUE(reg.OpenKey(kLayoutKey, false));
    reg.WriteString("ShowHint", "ja");
  }
  form = StartWithoutPages();
  EXPECT_TRUE(form->BarManager().Options.ShowHint);
  EXPECT_EQ(form->Bar("Help")->DockingStyle(), dsBottom);
  EXPECT_TRUE(form->Bar("File Bar")->Visible());
  EXPECT_TRUE(form->Bar("Main Menu")->Visible());
  EXPECT_TRUE(Close(form));
}

// The shown bars of the top dock by their rows, left to right within a row.
std::vector<std::string> TopRows(const TMainForm& form) {
  std::vector<std::pair<std::pair<int, int>, std::string>> placed;
  const TbxBars& bars = form.BarManager().Bars();
  for (int i = 0; i < bars.Count(); ++i) {
    const TbxBar& bar = *bars.Items(i);
    TbxBarControl* window = form.Bars().Windows().WindowOf(bar);
    if (!window || !window->isVisible() ||
        window->parentWidget() != form.BarManager().Docks().EdgeDock(dsTop))
      continue;
    const QPoint at = window->mapTo(&form, QPoint(0, 0));
    placed.push_back({{at.y(), at.x()}, bar.Name()});
  }
  std::sort(placed.begin(), placed.end());
  std::vector<std::string> names;
  for (const auto& [at, name] : placed) names.push_back(name);
  return names;
}

// A bar whose stored row cannot be read, or which the store lost, comes below the stored rows,
// which keep their order.
TEST_F(BarLayoutTest, DamagedLayoutKeepsTheOrderOfTheToolbarRows) {
  struct Case {
    const char* damage;
    std::function<void(TRegistry&, int)> write;
  };
  const Case cases[] = {
      {"mistyped row",
       [](TRegistry& reg, int bar) {
         ASSERT_TRUE(reg.OpenKey(std::string(kLayoutKey) + "\\Bar" + std::to_string(bar), false));
         reg.WriteString("Row", "zwei");
       }},
      {"cut store",
       [](TRegistry& reg, int bar) {
         reg.DeleteKey(std::string(kLayoutKey) + "\\Bar" + std::to_string(bar));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    TRegistry().DeleteKey(kLayoutKey);
    auto form = StartWithoutPages();
    // The user's order: the help bar first.
    form->Bar("Help")->SetRow(0);
    ASSERT_TRUE(Close(form));
    form = StartWithoutPages();
    std::vector<std::string> rows = TopRows(*form);
    ASSERT_GE(rows.size(), 4u);
    const std::string damaged = rows[2];
    const int index = form->BarManager().Bars().IndexOf(form->Bar(damaged));
    ASSERT_TRUE(Close(form));
    {
      TRegistry reg(RegRoot::CurrentUser);
      c.write(reg, index);
    }
    form = StartWithoutPages();
    std::vector<std::string> loaded = TopRows(*form);
    rows.erase(std::remove(rows.begin(), rows.end(), damaged), rows.end());
    rows.push_back(damaged);
    EXPECT_EQ(loaded, rows);
    EXPECT_TRUE(Close(form));
  }
}

// Bars whose stored buttons cannot be read keep the design's and are named once, in Russian.
TEST_F(BarLayoutTest, DamagedLayoutNamesTheBarsThatKeptTheirButtonsOnce) {
  auto form = StartWithoutPages();
  const int fileButtons = form->Bar("File Bar")->ItemLinks().Count();
  const int editButtons = form->Bar("Edit Bar")->ItemLinks().Count();
  ASSERT_GT(fileButtons, 0);
  const auto key = [&](const char* bar) {
    return std::string(kLayoutKey) + "\\Bar" +
           std::to_string(form->BarManager().Bars().IndexOf(form->Bar(bar)));
  };
  const std::string fileKey = key("File Bar"), editKey = key("Edit Bar");
  ASSERT_TRUE(Close(form));
  {
    TRegistry reg(RegRoot::CurrentUser);
    ASSERT_TRUE(reg.OpenKey(fileKey, false));
    reg.WriteInteger("ItemLinkCount", -1);
    ASSERT_TRUE(reg.OpenKey(editKey, false));
    reg.WriteString("ItemLinkCount", "four");
  }
  form = StartWithoutPages();
  EXPECT_EQ(form->Bar("File Bar")->ItemLinks().Count(), fileButtons);
  EXPECT_EQ(form->Bar("Edit Bar")->ItemLinks().Count(), editButtons);
  int named = 0;
  for (int row = 0; row < form->MessList()->count(); ++row) {
    const QString line = form->MessList()->item(row)->text();
    if (!line.contains(QString::fromUtf8("восстановлены"))) continue;
    ++named;
    EXPECT_TRUE(line.contains(QString::fromUtf8("Файл, Правка"))) << line.toStdString();
  }
  EXPECT_EQ(named, 1);
  EXPECT_TRUE(Close(form));
}

}  // namespace
}  // namespace shelltest
