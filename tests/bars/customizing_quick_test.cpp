// Quick customization: what drops down from a toolbar's mark and where it goes.
#include <QTest>

#include "bars/customize/quickcontrol.h"
#include "bars/customize/quickplacement.h"
#include "bars/strings.h"
#include "bars/window/barchain.h"
#include "tests/bars/customizing_fixture.h"
#include "tests/support/test_env.h"

namespace {

TEST(BarCustomizingQuickPlacement, BelowOrBesideTheMarkFlippingAtTheWorkAreasRightAndBottom) {
  const TRect area{0, 0, 1280, 1024};
  const QSize size(100, 50);
  const struct {
    TRect mark;
    TbxBarDockingStyle style;
    bool belowLeft;
    QPoint place;
  } cases[] = {
      {{400, 10, 411, 32}, dsTop, false, {311, 32}},          // right-aligned below the mark
      {{20, 10, 31, 32}, dsTop, false, {0, 32}},              // kept in at the left
      {{400, 1000, 411, 1022}, dsBottom, false, {311, 950}},  // above at the bottom edge
      {{400, 10, 411, 32}, dsNone, true, {400, 32}},          // floating: from the bottom-left
      {{400, 10, 411, 32}, dsNone, false, {311, 32}},
      {{10, 400, 32, 411}, dsLeft, false, {32, 400}},         // beside the mark
      {{1250, 400, 1272, 411}, dsRight, false, {1150, 400}},  // left of it at the right edge
      {{10, 1000, 32, 1011}, dsLeft, false, {32, 974}},       // kept above the bottom
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mark.Left << "," << c.mark.Top << " " << c.style);
    EXPECT_EQ(QuickControlPlace(c.mark, size, c.style, c.belowLeft, area), c.place);
  }
}

class BarCustomizingQuick : public barstest::CustomizingForm {
 protected:
  void TearDown() override {
    if (TbxBarQuickControl::Shown()) WindowOf(*bar_).SetMarkState(0);
    CustomizingForm::TearDown();
  }
  TbxBarQuickControl& OpenMark(TbxBar& bar) {
    bar_ = &bar;
    WindowOf(bar).SetMarkState(2);
    TbxBarQuickControl* quick = TbxBarQuickControl::Shown();
    EXPECT_TRUE(quick);
    return *quick;
  }
  static std::vector<std::string> Shown(const TbxBarQuickControl& quick) {
    std::vector<std::string> captions;
    const TbxBarItemLinks& links = *quick.ItemLinks();
    for (int i = 0; i < links.Count(); ++i) captions.push_back(links.Items(i)->Caption());
    return captions;
  }
  TbxBar* bar_ = nullptr;
};

TEST_F(BarCustomizingQuick, ItListsExactlyTheLinksThatDidNotFit) {
  form->resize(200, 300);
  TbxBar& bar = DockedBar({"Один", "Два", "Три", "Четыре", "Пять", "Шесть", "Семь", "Восемь"});
  QApplication::processEvents();
  TbxBarControl& window = WindowOf(bar);
  std::vector<std::string> cut;
  for (int i = 0; i < bar.ItemLinks().Count(); ++i) {
    TbxBarItemControl* control = ControlOf(bar, i);
    if (!control || window.GetItemRect(control).IsEmpty())
      cut.push_back(bar.ItemLinks().Items(i)->Caption());
  }
  ASSERT_FALSE(cut.empty());
  ASSERT_LT(cut.size(), 8u);
  cut.push_back(BarString(TBarString::AddOrRemoveButtons));
  EXPECT_EQ(Shown(OpenMark(bar)), cut);
  window.SetMarkState(0);
  EXPECT_FALSE(TbxBarQuickControl::Shown());
  EXPECT_EQ(manager->Bars().Count(), 1);
}

TEST_F(BarCustomizingQuick, AToolbarShowingEverythingOpensWithOnlyAddOrRemoveButtons) {
  TbxBar& bar = DockedBar({"A", "B"});
  QApplication::processEvents();
  TbxBarQuickControl& quick = OpenMark(bar);
  EXPECT_EQ(Shown(quick), std::vector<std::string>{BarString(TBarString::AddOrRemoveButtons)});
  EXPECT_TRUE(quick.isVisible());
}

TEST_F(BarCustomizingQuick, UncheckingAnEntryHidesTheCommandAtOnceAndLeavesTheMenuOpen) {
  TbxBar& bar = DockedBar({"A", "B", "C"});
  QApplication::processEvents();
  TbxBarQuickControl& quick = OpenMark(bar);
  quick.QuickSubItem()->Popup();
  TbxBarItemLinks& entries = quick.QuickSubItem()->ItemLinks();
  ASSERT_EQ(entries.Count(), 4);  // A, B, C, Customize
  EXPECT_EQ(entries.Items(3)->Caption(), BarString(TBarString::CustomizeCommand));
  EXPECT_TRUE(entries.Items(3)->BeginGroup());
  auto* entryB = static_cast<TbxBarButton*>(entries.Items(1)->Item());
  EXPECT_EQ(entryB->Caption(), "B");
  EXPECT_TRUE(entryB->Down());
  EXPECT_FALSE(entryB->CloseSubMenuOnClick);
  entryB->Click();
  EXPECT_FALSE(bar.ItemLinks().Items(1)->Visible());
  EXPECT_EQ(WindowOf(bar).ItemLinks()->VisibleItemCount(), 2);
  entryB->Click();
  EXPECT_TRUE(bar.ItemLinks().Items(1)->Visible());
}

}  // namespace
