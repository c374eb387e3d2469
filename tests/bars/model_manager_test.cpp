/*
 * Checks the bar manager's own settings and its place among forms: option limits, the painter
 * chosen from style and themes, colours, fonts, ownership and lookups. Most tests build a
 * ModelForm, change settings through its manager and read back the derived values. Several also
 * touch state shared by the whole process, namely the installed visual style, the application
 * palette, the classic metrics and the main form, and these put it back before they end. The
 * registry of live managers is shared too, so one test relies on earlier managers being gone.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>

#include "bars/items/button.h"
#include "bars/menu/popupmenu.h"
#include "bars/model/errors.h"
#include "bars/model/managerlist.h"
#include "bars/paint/flatcolors.h"
#include "look/colormix.h"
#include "look/office11colors.h"
#include "look/thememanager.h"
#include "model_fixture.h"
#include "platform/core/muldiv.h"
#include "platform/style/syscolors.h"
#include "platform/style/sysmetrics.h"
#include "tests/support/fake_visual_style.h"

namespace barstest {
namespace {

TEST(BarModelManager, RecentThresholdFollowsThePercentage) {
  ModelForm f;
  struct Case {
    int percents, stored, threshold;
  };
  // The percentage is capped, so 150 is stored as 100. The expected thresholds match 100 div (100
  // - percents): 95 gives 100 div 5 = 20, 50 gives 2 and 0 gives 1. At 100 the divisor would be
  // zero, and the threshold is 0.
  for (const Case& c :
       {Case{150, 100, 0}, Case{100, 100, 0}, Case{95, 95, 20}, Case{50, 50, 2}, Case{0, 0, 1}}) {
    f.manager->Options.SetMostRecentItemsPercents(c.percents);
    EXPECT_EQ(f.manager->Options.MostRecentItemsPercents(), c.stored) << c.percents;
    EXPECT_EQ(f.manager->Options.RecentThreshold(), c.threshold) << c.percents;
  }
}

TEST(BarModelManager, StyleLookAndFeelAndThemesChooseThePainter) {
  TRecordingVisualStyle layer;
  InstallVisualStyle(&layer);
  ModelForm f;
  struct Case {
    TbxBarManagerStyle style;
    TlkLookAndFeelKind kind;
    bool native, themes;
    TbxPainterKind painter;
    bool recent;
  };
  // A fixed style ignores the look-and-feel, as the first row shows with native and themes both
  // on. bmsXP needs active themes and otherwise falls back to Enhanced. bmsUseLookAndFeel follows
  // the kind unless native style and themes are both on, which gives XP. Only the Standard painter
  // goes without recent items.
  const Case cases[] = {
      {bmsStandard, lfFlat, true, true, TbxPainterKind::Standard, false},
      {bmsEnhanced, lfStandard, false, false, TbxPainterKind::Enhanced, true},
      {bmsFlat, lfFlat, false, false, TbxPainterKind::Flat, true},
      {bmsXP, lfFlat, false, true, TbxPainterKind::XP, true},
      {bmsXP, lfFlat, false, false, TbxPainterKind::Enhanced, true},
      {bmsOffice11, lfFlat, false, false, TbxPainterKind::Office11, true},
      {bmsUseLookAndFeel, lfFlat, false, false, TbxPainterKind::Enhanced, true},
      {bmsUseLookAndFeel, lfStandard, false, false, TbxPainterKind::Standard, false},
      {bmsUseLookAndFeel, lfUltraFlat, false, false, TbxPainterKind::Flat, true},
      {bmsUseLookAndFeel, lfOffice11, false, false, TbxPainterKind::Office11, true},
      {bmsUseLookAndFeel, lfUltraFlat, true, true, TbxPainterKind::XP, true},
      {bmsUseLookAndFeel, lfStandard, true, false, TbxPainterKind::Standard, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << " " << c.kind << " " << c.native << c.themes);
    // The flag has to be set before ThemeChanged, because the manager reads the theme state when
    // it is notified.
    layer.active = c.themes;
    ThemeChanged();  // the manager hears of it and re-applies its style
    f.manager->Look().LookAndFeel().SetKind(c.kind);
    f.manager->Look().LookAndFeel().SetNativeStyle(c.native);
    f.manager->Look().SetStyle(c.style);
    EXPECT_EQ(f.manager->Look().ThemesAvailable(), c.themes);
    EXPECT_EQ(f.manager->Look().GetPainterClass(), c.painter);
    EXPECT_EQ(f.manager->Look().UsesRecentItems(), c.recent);
  }
  // The installed style is a local object, so it must be uninstalled before it goes out of scope.
  InstallVisualStyle(nullptr);
}

TEST(BarModelManager, ALookAndFeelChangeReappliesTheStyle) {
  ModelForm f;
  f.manager->Look().SetStyle(bmsUseLookAndFeel);
  // No SetStyle call follows, so the new painter can only come from the manager reacting to the
  // look-and-feel change.
  f.manager->Look().LookAndFeel().SetKind(lfOffice11);
  EXPECT_EQ(f.manager->Look().GetPainterClass(), TbxPainterKind::Office11);
  f.manager->Look().LookAndFeel().SetKind(lfStandard);
  EXPECT_EQ(f.manager->Look().GetPainterClass(), TbxPainterKind::Standard);
}

TEST(BarModelManager, FlatColoursComeFromTheSystemColours) {
  // The palette belongs to the whole application, so it is saved here and put back at the end. The
  // checks in between are all EXPECTs, which let a failing test run on to that point.
  const QPalette saved = QApplication::palette();
  QApplication::setPalette(ClassicPalette());
  const TbxFlatColors colors = FlatColors();
  const TColor face = GetSysColor(COLOR_BTNFACE);
  // Moves a channel 16 percent of the way to 255: 192 becomes 192 + MulDiv(63, 16, 100) = 202.
  auto lighter = [](int c) { return c + MulDiv(255 - c, 16, 100); };
  EXPECT_EQ(colors.Toolbars,
            RGB(lighter(GetRValue(face)), lighter(GetGValue(face)), lighter(GetBValue(face))));
  EXPECT_EQ(colors.Shadow, RGB(102, 102, 102));  // MulDiv(128, 8, 10) of the grey shadow
  EXPECT_EQ(colors.Light1, MixSystemColors(11, 9, 73));
  EXPECT_EQ(colors.Selection, MixSystemColors(-2, 30, 72));
  EXPECT_EQ(GetFlatSelectionColor(), colors.Selection);
  QApplication::setPalette(saved);
}

TEST(BarModelManager, EveryManagerHoldsAUseOfTheOffice2003Colours) {
  ModelForm first;  // the system-palette listener holds a use of its own from now on
  const int before = Office11ResourceUses();
  {
    // The inner scope destroys the second form and its manager, which must give back exactly the
    // one use it took.
    ModelForm second;
    EXPECT_EQ(Office11ResourceUses(), before + 1);
  }
  EXPECT_EQ(Office11ResourceUses(), before);
}

TEST(BarModelManager, AFontSetByHandLeavesTheSystemFontUntilItIsAskedForAgain) {
  // Classic values are switched on for the whole process, so they are switched off again at the
  // end of the test.
  sysmetrics::UseClassicValues(true);
  ModelForm f;
  const QFont menu = sysmetrics::SystemFont(TSystemFont::Menu);
  EXPECT_TRUE(f.manager->Fonts().UseSystemFont());
  EXPECT_EQ(f.manager->Fonts().Font(), menu);
  QFont tahoma("Tahoma");
  tahoma.setPixelSize(11);
  // Scaling is turned off first, since a scaled bar font may differ in size from the font that was
  // set.
  f.manager->Fonts().SetScaled(false);
  // Setting a font also clears UseSystemFont; no separate call is needed.
  f.manager->Fonts().SetFont(tahoma);
  EXPECT_FALSE(f.manager->Fonts().UseSystemFont());
  EXPECT_EQ(f.manager->Fonts().Font().family(), "Tahoma");
  EXPECT_EQ(f.manager->Fonts().BarFont(), f.manager->Fonts().Font());  // not scaled: an exact copy
  f.manager->Fonts().SetUseSystemFont(true);
  EXPECT_EQ(f.manager->Fonts().Font(), menu);
  f.manager->Fonts().SetScaled(true);
  f.manager->Fonts().SetFont(tahoma);
  EXPECT_GE(f.manager->Fonts().BarFont().pixelSize(), 11);  // the icon-title height, at least 11
  sysmetrics::UseClassicValues(false);
}

TEST(BarModelManager, RefusedValuesKeepTheOldOnes) {
  ModelForm f;
  // An arrow width of 1 is refused outright and the old 11 stays. It is not moved to the nearest
  // allowed value, unlike the recent-items percentage, which is capped.
  f.manager->SetButtonArrowWidth(1);
  EXPECT_EQ(f.manager->ButtonArrowWidth(), 11);
  f.manager->Options.SetWaitForDockingTime(-5);
  EXPECT_EQ(f.manager->Options.WaitForDockingTime(), 21);
  f.manager->SetLargeButtonArrowWidth(15);
  EXPECT_EQ(f.manager->LargeButtonArrowWidth(), 15);
}

TEST(BarModelManager, OwnerChecksRefuseAMissingFormAndASecondManager) {
  // With no owner and no main form either, the manager has no form to belong to.
  barmanagers::SetMainForm(nullptr);
  try {
    TbxBarManager manager(nullptr);
    FAIL() << "a manager without a form";
  } catch (const EbxBarError& e) {
    EXPECT_STREQ(e.what(), "TbxBarManager should have as its Owner - TForm (TCustomForm)");
  }
  ModelForm f;
  const int live = barmanagers::Count();
  try {
    // The constructor throws, so the language frees the memory again and nothing is left to
    // delete.
    new TbxBarManager(f.form.get());
    FAIL() << "a second manager";
  } catch (const EbxBarError& e) {
    EXPECT_STREQ(e.what(), "A Form should contain only a single TbxBarManager");
  }
  // The main form already has a manager, so a manager without an owner is refused in this setting
  // too.
  barmanagers::SetMainForm(f.form.get());
  EXPECT_THROW(TbxBarManager(nullptr), EbxBarError);
  barmanagers::SetMainForm(nullptr);
  // A refused manager must leave no trace: the count is as before and the form still maps to its
  // first manager.
  EXPECT_EQ(barmanagers::Count(), live);
  EXPECT_EQ(GetBarManagerOfForm(f.form.get()), f.manager);
}

TEST(BarModelManager, AnItemOrPopupMenuWithoutAnyManagerIsRefused) {
  // A precondition rather than a result: a manager left alive by an earlier test would be picked
  // up by the popup menu, and nothing would be thrown.
  ASSERT_EQ(barmanagers::Count(), 0);
  QWidget form;
  const std::function<void()> makers[] = {[&] { TbxBarButton button(&form); },
                                          [&] { TbxBarPopupMenu popup(&form, nullptr); }};
  for (const auto& make : makers) {
    try {
      make();
      FAIL() << "made without a manager";
    } catch (const EbxBarError& e) {
      EXPECT_STREQ(e.what(), "There are no TbxBarManagers available");
    }
  }
}

TEST(BarModelManager, APopupMenuWithoutAManagerTakesItsFormsElseTheFirstOne) {
  // The order of declaration matters: first registers before second and is therefore the one that
  // a popup menu on a plain widget falls back to.
  ModelForm first, second;
  QWidget plain;
  TbxBarPopupMenu ofForm(second.form.get(), nullptr), ofPlain(&plain, nullptr);
  EXPECT_EQ(ofForm.ItemLinks().BarManager(), second.manager);
  EXPECT_EQ(ofPlain.ItemLinks().BarManager(), first.manager);
}

TEST(BarModelManager, LookupsByNameAndCaption) {
  ModelForm f;
  auto* open = f.Make<TbxBarButton>("OpenBtn", "&Open");
  // Item names are matched without regard to case, while bar names further down must match
  // exactly.
  EXPECT_EQ(f.manager->ItemByName("openbtn"), open);
  EXPECT_EQ(f.manager->ItemByName("Other"), nullptr);
  TbxBar* bar = f.manager->Bars().Add();
  bar->SetName("File Bar");
  EXPECT_EQ(f.manager->BarByName("File Bar"), bar);
  EXPECT_EQ(f.manager->BarByName("file bar"), nullptr);
  // An index past the end gives null instead of failing; there is only one item here.
  EXPECT_EQ(f.manager->GetItem(5), nullptr);
}

}  // namespace
}  // namespace barstest
