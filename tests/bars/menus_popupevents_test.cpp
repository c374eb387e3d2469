// A popup menu hears its window open and close, shows its recent links first when asked, and
// drops down from an excluded rectangle.
#include <gtest/gtest.h>

#include <QTimer>
#include <stdexcept>

#include "bars/menu/popupmenu.h"
#include "bars/window/barchain.h"
#include "platform/style/sysmetrics.h"
#include "tests/bars/menus_fixture.h"

namespace barstest {
namespace {

struct EventsForm : MenuForm {
  TbxBarPopupMenu popup{f.form.get(), f.manager};
  std::vector<TbxBarButton*> buttons =
      Fill(popup.ItemLinks(), {"Открыть", "Сохранить", "Закрыть", "Печать"});
  std::vector<std::pair<std::string, bool>> log;

  explicit EventsForm(TbxBarManagerStyle style = bmsFlat) : MenuForm(style) {
    popup.OnPopup = [this](TbxBarPopupMenu& m) { log.emplace_back("popup", m.IsOpen()); };
    popup.OnCloseUp = [this](TbxBarPopupMenu& m) { log.emplace_back("closeup", m.IsOpen()); };
  }
  TbxBarSubMenuControl* Menu() const { return MenuOf(popup.ItemLinks()); }
  // Runs `during` once the menu shows, then closes it.
  void PopupWhile(std::function<void()> during, QPoint pos = {100, 100}) {
    QTimer::singleShot(0, f.form.get(), [this, during = std::move(during)] {
      if (during) during();
      if (Menu()) Menu()->CloseAndFree();
    });
    popup.Popup(pos);
  }
  // Bottom of the menu window (exclusive) while it shows.
  int MenuBottom() const { return Menu() ? Menu()->y() + Menu()->height() : -1; }
};

using Log = std::vector<std::pair<std::string, bool>>;

TEST(BarMenusPopupEvents, OnPopupAndOnCloseUpFireOnceWhateverOpensTheWindow) {
  // Popup runs its own loop; a button's drop-down has the links make the window and shows it.
  const std::vector<std::pair<const char*, std::function<void(EventsForm&)>>> openers = {
      {"Popup", [](EventsForm& e) { e.PopupWhile([&] { EXPECT_TRUE(e.popup.IsOpen()); }); }},
      {"window of the links",
       [](EventsForm& e) {
         auto* window = static_cast<TbxBarSubMenuControl*>(e.popup.ItemLinks().CreateBarControl());
         ASSERT_NE(window, nullptr);
         window->SetRequestedPos({100, 100});
         window->ShowMenuWindow();
         EXPECT_TRUE(e.popup.IsOpen());
         window->CloseAndFree();
       }},
  };
  for (const auto& [name, open] : openers) {
    SCOPED_TRACE(name);
    EventsForm e;
    EXPECT_FALSE(e.popup.IsOpen());
    open(e);
    EXPECT_EQ(e.log, (Log{{"popup", true}, {"closeup", false}}));
    EXPECT_FALSE(e.popup.IsOpen());
  }
}

TEST(BarMenusPopupEvents, OnlyAPopupWithRecentItemsShowsItsRecentLinksFirst) {
  for (const bool useRecent : {false, true}) {
    SCOPED_TRACE(useRecent);
    EventsForm e(bmsEnhanced);
    EXPECT_FALSE(e.popup.UseRecentItems());
    e.popup.SetUseRecentItems(useRecent);
    EXPECT_EQ(e.popup.ItemLinks().UseRecentItems(), useRecent);
    for (int i : {3, 1}) {
      e.popup.ItemLinks().Items(i)->UseCount = 100;
      e.popup.ItemLinks().Items(i)->BringToTopInRecentList(false);
    }
    SetMenusExpanded(false);
    std::vector<TbxBarItemLink*> shown;
    e.PopupWhile([&] {
      TbxBarItemLinks& links = *e.Menu()->ItemLinks();
      for (int i = 0; i < links.VisibleItemCount(); ++i) shown.push_back(links.VisibleItems(i));
    });
    const TbxBarItemLinks& all = e.popup.ItemLinks();
    if (useRecent)
      EXPECT_EQ(shown, (std::vector<TbxBarItemLink*>{all.Items(1), all.Items(3)}));
    else
      EXPECT_EQ(shown.size(), 4u);
  }
  SetMenusExpanded(false);
}

TEST(BarMenusPopupEvents, ADropDownFlipsOverItsOwnerAndItsParametersLastOneCall) {
  EventsForm e;
  const QRect work = sysmetrics::MonitorWorkArea({100, 100});
  // A 20 pixels high owner at the bottom of the work area: the menu cannot open below it.
  const TRect owner{100, work.bottom() - 30, 180, work.bottom() - 10};
  const QPoint below(owner.Left, owner.Bottom);
  int bottom = -1;
  QTimer::singleShot(0, e.f.form.get(), [&] {
    bottom = e.MenuBottom();
    e.Menu()->CloseAndFree();
  });
  e.popup.PopupAsDropDown(below, owner, false, owner.Height(), 0);
  EXPECT_EQ(bottom, owner.Top);

  // A plain Popup afterwards opens above the point itself, not above the owner.
  e.PopupWhile([&] { bottom = e.MenuBottom(); }, below);
  EXPECT_EQ(bottom, below.y());

  // The same when the drop-down's code throws.
  e.popup.OnPopup = [](TbxBarPopupMenu&) { throw std::runtime_error("popup"); };
  EXPECT_THROW(e.popup.PopupAsDropDown(below, owner, false, owner.Height(), 0), std::runtime_error);
  EXPECT_EQ(e.Menu(), nullptr);
  EXPECT_FALSE(e.popup.IsOpen());
  e.popup.OnPopup = nullptr;
  e.PopupWhile([&] { bottom = e.MenuBottom(); }, below);
  EXPECT_EQ(bottom, below.y());
}

}  // namespace
}  // namespace barstest
