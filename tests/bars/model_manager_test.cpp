#include <gtest/gtest.h>

#include "bars/errors.h"
#include "bars/managerlist.h"
#include "model_fixture.h"

namespace barstest {
namespace {

TEST(BarModelManager, RecentThresholdFollowsThePercentage) {
  ModelForm f;
  struct Case {
    int percents, stored, threshold;
  };
  for (const Case& c :
       {Case{150, 100, 0}, Case{100, 100, 0}, Case{95, 95, 20}, Case{50, 50, 2}, Case{0, 0, 1}}) {
    f.manager->SetMostRecentItemsPercents(c.percents);
    EXPECT_EQ(f.manager->MostRecentItemsPercents(), c.stored) << c.percents;
    EXPECT_EQ(f.manager->RecentThreshold(), c.threshold) << c.percents;
  }
}

TEST(BarModelManager, StyleLookAndFeelAndThemesChooseThePainter) {
  ModelForm f;
  bool themes = false;
  f.manager->ThemesActive = [&] { return themes; };
  struct Case {
    TbxBarManagerStyle style;
    TbxLookAndFeelKind kind;
    bool native, themes;
    TbxPainterKind painter;
    bool recent;
  };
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
    f.manager->SetStyle(c.style);
    f.manager->LookAndFeelKind = c.kind;
    f.manager->LookAndFeelNativeStyle = c.native;
    themes = c.themes;
    EXPECT_EQ(f.manager->GetPainterClass(), c.painter);
    EXPECT_EQ(f.manager->UsesRecentItems(), c.recent);
  }
}

TEST(BarModelManager, RefusedValuesKeepTheOldOnes) {
  ModelForm f;
  f.manager->SetButtonArrowWidth(1);
  EXPECT_EQ(f.manager->ButtonArrowWidth(), 11);
  f.manager->SetWaitForDockingTime(-5);
  EXPECT_EQ(f.manager->WaitForDockingTime(), 21);
  f.manager->SetLargeButtonArrowWidth(15);
  EXPECT_EQ(f.manager->LargeButtonArrowWidth(), 15);
}

TEST(BarModelManager, OwnerChecksRefuseAMissingFormAndASecondManager) {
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
    new TbxBarManager(f.form.get());
    FAIL() << "a second manager";
  } catch (const EbxBarError& e) {
    EXPECT_STREQ(e.what(), "A Form should contain only a single TbxBarManager");
  }
  barmanagers::SetMainForm(f.form.get());
  EXPECT_THROW(TbxBarManager(nullptr), EbxBarError);
  barmanagers::SetMainForm(nullptr);
  EXPECT_EQ(barmanagers::Count(), live);
  EXPECT_EQ(GetBarManagerOfForm(f.form.get()), f.manager);
}

TEST(BarModelManager, AnItemWithoutAnyManagerIsRefused) {
  ASSERT_EQ(barmanagers::Count(), 0);
  QWidget form;
  try {
    TbxBarButton button(&form);
    FAIL() << "an item without a manager";
  } catch (const EbxBarError& e) {
    EXPECT_STREQ(e.what(), "There are no TbxBarManagers available");
  }
}

TEST(BarModelManager, LookupsByNameAndCaption) {
  ModelForm f;
  auto* open = f.Make<TbxBarButton>("OpenBtn", "&Open");
  EXPECT_EQ(f.manager->ItemByName("openbtn"), open);
  EXPECT_EQ(f.manager->ItemByName("Other"), nullptr);
  TbxBar* bar = f.manager->Bars().Add();
  bar->SetName("File Bar");
  EXPECT_EQ(f.manager->BarByName("File Bar"), bar);
  EXPECT_EQ(f.manager->BarByName("file bar"), nullptr);
  EXPECT_EQ(f.manager->GetItem(5), nullptr);
}

}  // namespace
}  // namespace barstest
