/*
 * Drops fake bar windows of known length into real docks and checks the rows, rectangles, colours
 * and docking answers that follow. DockInto and FindDock take global points, so the tests map them
 * from dock or form coordinates first. The numbers rest on rows 26 pixels thick and on the
 * fixture's own bar, 120 pixels long at the start of a top dock 640 pixels wide. Cases in a loop
 * share one fixture, so each either undoes what it changed or sets the state it needs before it
 * begins.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "bars/dock/docking.h"
#include "bars/hints/barbackgrounds.h"
#include "platform/style/color.h"
#include "tests/bars/dock_form.h"

namespace barstest {
namespace {

class BarWindowDocks : public testing::Test {
 protected:
  DockForm f;

  // The window takes fullLength along the dock while there is room and may be squeezed down to
  // minLength when the dock gets too short.
  FakeBarWindow* AddBar(int fullLength, int minLength = 30) {
    TbxBar* bar = f.manager->Bars().Add();
    return new FakeBarWindow(*bar, fullLength, minLength);
  }
  QPoint OnTop(int x, int y) const { return f.top->mapToGlobal(QPoint(x, y)); }
  // Gives -1 for a window that is not in the dock, which row 0 could not tell apart from the first
  // row.
  static int RowOf(TbxDockControl* dock, FakeBarWindow* window) {
    int row = 0, col = 0;
    return dock->FindBar(*window, row, col) ? row : -1;
  }
};

TEST_F(BarWindowDocks, ADropPointChoosesTheRowByItsPlaceInTheRow) {
  // Rows 0 (the fixture's bar), 1 and 2, 26 pixels each; a bar dropped y pixels below row 1's
  // top.
  for (int row : {1, 2}) AddBar(100)->DockInto(*f.top, OnTop(0, 26 * row + 20));
  ASSERT_EQ(f.top->RowCount(), 3);
  struct Case {
    int y;
    int row;
    int rows;
  };
  // With y = 9 the point is at 26 + 9 = 35, still inside row 1, yet the bar gets a new row 2 and
  // the old row 2 becomes row 3, so the dock grows to 4 * 26 = 104 pixels. With y = 14 it joins
  // the existing row 2 and the count stays at 3.
  const Case cases[] = {
      {0, 1, 3},  {8, 1, 3},   // the first pixels keep the row
      {9, 2, 4},  {13, 2, 4},  // the band makes a new row after it
      {14, 2, 3}, {25, 2, 3},  // further down: the next row
  };
  for (const Case& c : cases) {
    FakeBarWindow* dropped = AddBar(100);
    dropped->DockInto(*f.top, OnTop(300, 26 + c.y));
    EXPECT_EQ(RowOf(f.top, dropped), c.row) << c.y;
    EXPECT_EQ(f.top->RowCount(), c.rows) << c.y;
    EXPECT_EQ(f.top->height(), 26 * c.rows) << c.y;
    // Back to three rows, or the next case would count from the row this one may have added.
    delete dropped;
    f.top->UpdateLayout();
    ASSERT_EQ(f.top->RowCount(), 3);
  }
}

TEST_F(BarWindowDocks, ColumnsFollowTheStoredPlacesAlongTheRow) {
  FakeBarWindow* after = AddBar(100);
  after->DockInto(*f.top, OnTop(300, 0));
  FakeBarWindow* before = AddBar(100);
  // This bar wants place 0, as the fixture's bar does, and the later drop goes in front. The
  // fixture's bar is pushed to 100 and ends at 220, short of 300, so the third bar does not move.
  before->DockInto(*f.top, OnTop(0, 0));
  ASSERT_EQ(f.top->RowCount(), 1);
  EXPECT_EQ(f.top->BarAt(0, 0), before);
  EXPECT_EQ(f.top->BarAt(0, 1), f.window);
  EXPECT_EQ(f.top->BarAt(0, 2), after);
  // Bars keep their wanted places and push the ones behind them.
  EXPECT_EQ(before->geometry(), QRect(0, 0, 100, 26));
  EXPECT_EQ(f.window->geometry(), QRect(100, 0, 120, 26));
  EXPECT_EQ(after->geometry(), QRect(300, 0, 100, 26));
}

TEST_F(BarWindowDocks, TheDockPaintsItsParentsColourOrTheManagersDockColour) {
  const QColor form(10, 120, 30), own(200, 40, 40);
  QPalette palette = f.form->palette();
  palette.setColor(QPalette::Window, form);
  f.form->setPalette(palette);
  // In the top row, beside its only bar.
  auto pixel = [this] { return f.top->grab().toImage().pixelColor(600, 5); };
  EXPECT_TRUE(f.manager->Docks().AutoDockColor());
  EXPECT_EQ(f.manager->Docks().DockColor(), QColorToColor(form));
  EXPECT_EQ(pixel(), form);
  // Setting a colour turns AutoDockColor off by itself; turning it on again below brings the
  // parent's colour back.
  f.manager->Docks().SetDockColor(QColorToColor(own));
  EXPECT_FALSE(f.manager->Docks().AutoDockColor());
  EXPECT_EQ(f.manager->Docks().DockColor(), QColorToColor(own));
  EXPECT_EQ(pixel(), own);
  f.manager->Docks().SetAutoDockColor(true);
  EXPECT_EQ(pixel(), form);
}

TEST_F(BarWindowDocks, ABarDockKeepsItsOwnColourOrFollowsTheManagers) {
  const QColor panel(10, 120, 30), manager(30, 30, 160), later(90, 90, 0), own(200, 40, 40);
  QPalette palette = f.panel->palette();
  palette.setColor(QPalette::Window, panel);
  f.panel->setPalette(palette);
  AddBar(100)->DockInto(*f.barDock, f.barDock->mapToGlobal(QPoint(0, 0)));
  ASSERT_EQ(f.barDock->RowCount(), 1);
  // In the row, beside its only bar.
  auto pixel = [this] { return f.barDock->grab().toImage().pixelColor(250, 5); };
  using Setting = std::function<void(TbxBarDockControl&)>;
  // Runs a setting with the Loading flag up. A colour set then is stored and painted but does not
  // switch UseOwnColor on, as the "loaded colour" case shows. The setting is captured by value
  // because the returned function outlives the parameter.
  auto loading = [this](const Setting& setting) {
    return [this, setting](TbxBarDockControl& dock) {
      f.manager->Bars().Loading = true;
      setting(dock);
      f.manager->Bars().Loading = false;
    };
  };
  struct Case {
    const char* name;
    bool managerColor;  // the manager has a dock colour, else AutoDockColor
    Setting setting;
    QColor painted;
    bool useOwnColor;
    // Tells a dock that holds its colour from one that only happened to show the right colour at
    // first.
    QColor afterManagerChange;  // once the manager's dock colour becomes `later`
  };
  // SetParentColor(false) and SetUseOwnColor(true) freeze the colour the dock has at that moment:
  // the manager's where one is set, else the panel's. From then on `later` does not reach the
  // dock. SetParentColor(true) also counts as an own colour, so the panel's colour wins over the
  // manager's.
  const Case cases[] = {
      {"auto", false, [](auto&) {}, panel, false, later},
      {"manager's", true, [](auto&) {}, manager, false, later},
      {"own colour", false, [&](auto& d) { d.SetColor(QColorToColor(own)); }, own, true, own},
      {"own over manager's", true, [&](auto& d) { d.SetColor(QColorToColor(own)); }, own, true,
       own},
      {"parent's over manager's", true, [](auto& d) { d.SetParentColor(true); }, panel, true,
       panel},
      {"manager's kept", true, [](auto& d) { d.SetParentColor(false); }, manager, true, manager},
      {"parent's kept", false, [](auto& d) { d.SetParentColor(false); }, panel, true, panel},
      {"switched on", true, [](auto& d) { d.SetUseOwnColor(true); }, manager, true, manager},
      {"switched off", true,
       [&](auto& d) {
         d.SetColor(QColorToColor(own));
         d.SetUseOwnColor(false);
       },
       manager, false, later},
      {"loaded colour", true, loading([&](auto& d) { d.SetColor(QColorToColor(own)); }), own, false,
       later},
      {"loaded own colour", true, loading([&](auto& d) {
         d.SetColor(QColorToColor(own));
         d.SetUseOwnColor(true);
       }),
       own, true, own},
  };
  for (const Case& c : cases) {
    // All cases use the same dock, so the previous case's own colour and manager colour go first.
    // The manager's colour must be in place before the setting runs, since some settings freeze
    // the current one.
    f.barDock->SetUseOwnColor(false);
    f.manager->Docks().SetAutoDockColor(true);
    if (c.managerColor) f.manager->Docks().SetDockColor(QColorToColor(manager));
    c.setting(*f.barDock);
    EXPECT_EQ(f.barDock->UseOwnColor(), c.useOwnColor) << c.name;
    EXPECT_EQ(pixel(), c.painted) << c.name;
    f.manager->Docks().SetDockColor(QColorToColor(later));
    EXPECT_EQ(pixel(), c.afterManagerChange) << c.name;
  }
}

TEST_F(BarWindowDocks, ADocksOwnPictureComesBeforeTheManagersPictureAndTheColour) {
  // A picture of one colour lets a single pixel tell which background was drawn, wherever the
  // picture starts.
  auto solid = [](QColor colour) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
  };
  const QColor own(200, 40, 40), managers(10, 120, 30), dock(30, 30, 160);
  AddBar(100)->DockInto(*f.barDock, f.barDock->mapToGlobal(QPoint(0, 0)));
  auto pixel = [this] { return f.barDock->grab().toImage().pixelColor(250, 5); };
  f.barDock->SetColor(QColorToColor(dock));
  f.manager->Backgrounds().SetBar(solid(managers));
  EXPECT_EQ(pixel(), managers);
  f.barDock->SetBackgroundBitmap(solid(own));
  EXPECT_TRUE(f.barDock->HasBackground());
  EXPECT_EQ(pixel(), own);
  // Taking the manager's picture away changes nothing while the dock has its own; only when that
  // goes too does the colour show.
  f.manager->Backgrounds().SetBar({});
  EXPECT_EQ(pixel(), own);
  f.barDock->SetBackgroundBitmap({});
  EXPECT_EQ(pixel(), dock);
}

TEST_F(BarWindowDocks, AWholeRowBarKeepsItsRowAlone) {
  f.bar->SetWholeRow(true);
  f.top->UpdateLayout();
  EXPECT_EQ(f.window->geometry(), QRect(0, 0, 640, 26));
  FakeBarWindow* other = AddBar(100);
  // Two pixels below the top would normally keep the row, as the drop test above shows, so the
  // second row comes from WholeRow alone.
  other->DockInto(*f.top, OnTop(300, 2));
  EXPECT_EQ(f.top->RowCount(), 2);
  EXPECT_NE(RowOf(f.top, other), RowOf(f.top, f.window));
}

TEST_F(BarWindowDocks, ANarrowFormShrinksTheRowAndAWideOneGivesThePlacesBack) {
  FakeBarWindow* second = AddBar(200, 40);
  second->DockInto(*f.top, OnTop(400, 0));
  ASSERT_EQ(second->geometry(), QRect(400, 0, 200, 26));
  // The bars need 120 + 200 = 320 pixels and get 250, so 70 have to go. The wanted place 400 now
  // lies outside the dock but must be remembered for the way back.
  f.form->resize(250, 480);
  EXPECT_EQ(f.top->width(), 250);
  EXPECT_TRUE(second->truncated);
  // QRect::right() is the last pixel inside, so 249 is the limit for a width of 250.
  EXPECT_LE(second->geometry().right(), 249);
  EXPECT_GE(second->width(), 40);
  EXPECT_GE(f.window->width(), 30);
  f.form->resize(640, 480);
  EXPECT_FALSE(second->truncated);
  EXPECT_EQ(second->geometry(), QRect(400, 0, 200, 26));
  EXPECT_EQ(f.window->geometry(), QRect(0, 0, 120, 26));
}

TEST_F(BarWindowDocks, FarEdgeDocksKeepTheirOuterEdgeAndTheBorderAddsTwoPixels) {
  struct Case {
    TbxBarDockAlign align;
    QRect placed;
    QRect docked;
  };
  // A right dock placed at x = 500 with no width grows to 26 by moving its left side to 474, so
  // its outer edge stays at 500. A left dock keeps x = 20 and grows to the right.
  const Case cases[] = {
      {dalRight, {500, 10, 0, 300}, {474, 10, 26, 300}},
      {dalBottom, {10, 400, 300, 0}, {10, 374, 300, 26}},
      {dalLeft, {20, 10, 0, 300}, {20, 10, 26, 300}},
  };
  for (const Case& c : cases) {
    auto* dock = new TbxBarDockControl(f.panel);
    dock->SetBarManager(f.manager);
    dock->SetAlign(c.align);
    dock->setGeometry(c.placed);
    FakeBarWindow* window = AddBar(100);
    window->DockInto(*dock, dock->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(dock->geometry(), c.docked) << c.align;
    dock->SetSunkenBorder(true);
    EXPECT_EQ(dock->geometry(),
              c.docked.adjusted(c.align == dalRight ? -2 : 0, c.align == dalBottom ? -2 : 0,
                                c.align == dalLeft ? 2 : 0, 0))
        << c.align;
    // The two pixels are one on each side, so the bar moves in by one.
    EXPECT_EQ(window->pos(), QPoint(1, 1)) << c.align;
    delete dock;
  }
}

TEST_F(BarWindowDocks, ABarDockControlTurnsItsBarsWithItsAlignment) {
  FakeBarWindow* window = AddBar(100);
  window->DockInto(*f.barDock, f.barDock->mapToGlobal(QPoint(0, 0)));
  ASSERT_EQ(f.barDock->height(), 26);
  f.barDock->SetAlign(dalLeft);
  EXPECT_EQ(window->DockingStyle(), dsLeft);
  EXPECT_EQ(f.barDock->DockingStyle(), dsLeft);
  EXPECT_EQ(f.barDock->width(), 26);
  // Turning the bars must not leave the manager's updates locked.
  EXPECT_FALSE(f.manager->LockUpdate());
  // Gives the upright dock enough height for the bar's full length of 100, which now runs
  // downwards.
  f.barDock->resize(26, 300);
  EXPECT_EQ(window->geometry(), QRect(0, 0, 26, 100));
}

TEST_F(BarWindowDocks, DockingFollowsTheBarTheManagerAndTheDock) {
  struct Case {
    // Bit sets indexed by docking style: 1u << dsTop refuses the top and nothing else.
    unsigned barRefuses, managerRefuses;
    bool allowDocking;
    bool onTop, onBarDock;  // the answers for the top edge dock and the bar dock control
  };
  const Case cases[] = {
      {0, 0, true, true, true},
      {1u << dsTop, 0, true, false, false},  // the bar's own refusal counts everywhere
      {0, 1u << dsTop, true, false, true},   // the manager's only at the form's edges
      {0, 0, false, true, false},            // a bar dock control may refuse all bars
  };
  for (const Case& c : cases) {
    f.bar->NotDocking = c.barRefuses;
    f.manager->Docks().NotDocking = c.managerRefuses;
    f.barDock->SetAllowDocking(c.allowDocking);
    EXPECT_EQ(DoDocking(*f.window, dsTop, f.top), c.onTop);
    EXPECT_EQ(DoDocking(*f.window, dsTop, f.barDock), c.onBarDock);
  }
  f.bar->NotDocking = f.manager->Docks().NotDocking = 0;
  f.barDock->SetAllowDocking(true);
  // The handler has the last word.
  f.manager->Events.OnDocking = [](TbxBarManager&, TbxBar&, TbxBarDockingStyle style,
                                   TbxDockControl*, bool& can) { can = style == dsBottom; };
  EXPECT_FALSE(DoDocking(*f.window, dsTop, f.top));
  EXPECT_TRUE(DoDocking(*f.window, dsBottom, f.bottom));
  // The handler refuses dsTop for every dock, so left in place it would hide the reason for the
  // refusal tested next.
  f.manager->Events.OnDocking = nullptr;
  // A bar cannot dock into a dock that lies on its own window.
  auto* inner = new TbxBarDockControl(f.window);
  inner->SetBarManager(f.manager);
  EXPECT_FALSE(DoDocking(*f.window, dsTop, inner));
}

TEST_F(BarWindowDocks, FindDockTriesLeftRightTopBottomAndSkipsHiddenDocks) {
  TbxDockControl* dock = nullptr;
  const QPoint corner = f.form->mapToGlobal(QPoint(5, 40));  // in the left and the top zone
  EXPECT_EQ(TbxBarDrag::FindDock(*f.window, corner, dock), dsLeft);
  EXPECT_EQ(dock, f.left);
  f.left->hide();
  EXPECT_EQ(TbxBarDrag::FindDock(*f.window, corner, dock), dsTop);
  EXPECT_EQ(dock, f.top);
  f.bar->NotDocking = 1u << dsTop;
  EXPECT_EQ(TbxBarDrag::FindDock(*f.window, corner, dock), dsNone);
  // With left hidden and top refused nothing near the corner remains, and dock has to be cleared,
  // not left at f.top from the call before.
  EXPECT_EQ(dock, nullptr);
  EXPECT_EQ(TbxBarDrag::FindDock(*f.window, f.form->mapToGlobal(QPoint(300, 250)), dock), dsNone);
}

}  // namespace
}  // namespace barstest
