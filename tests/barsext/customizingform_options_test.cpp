// The Options page and the form's opening: the panel of the style, the dependent boxes, the
// animation combo and the usage-data question.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include "bars/model/strings.h"
#include "barsext/customize/optionspage.h"
#include "tests/barsext/customizingform_fixture.h"
#include "tests/support/test_env.h"

namespace {

using barsexttest::CustomizingFormTest;

class CustomizingFormOptions : public CustomizingFormTest {
 protected:
  // Opens the form and turns to the third tab. A tab widget hides the pages that are not current,
  // so without this step the visibility checks would fail and simulated clicks would go to hidden
  // boxes.
  const TbxOptionsPage& OpenOptions() {
    TbxBarCustomizingForm& form = Open();
    form.Pages().setCurrentIndex(2);
    return form.Options();
  }
};

TEST_F(CustomizingFormOptions, TheFormHasThreePagesWithTheirCaptionsSpacingKept) {
  QTabWidget& pages = Open().Pages();
  ASSERT_EQ(pages.count(), 3);
  EXPECT_EQ(pages.tabText(0), " Toolbars ");
  EXPECT_EQ(pages.tabText(1), " Commands ");
  EXPECT_EQ(pages.tabText(2), " Options ");
  EXPECT_EQ(formHost.Form()->windowTitle(), "Customize");
}

TEST_F(CustomizingFormOptions, ThePanelFollowsTheEffectiveStyle) {
  manager->Look().SetStyle(bmsStandard);
  const TbxOptionsPage& page = OpenOptions();
  EXPECT_TRUE(page.Standard().Panel->isVisible());
  EXPECT_FALSE(page.Enhanced().Panel->isVisible());
  for (TbxBarManagerStyle style : {bmsEnhanced, bmsFlat}) {
    // The style changes while the form stays open, and the update call then brings the panels in
    // line. The same page reference serves both passes, since the form is not rebuilt.
    manager->Look().SetStyle(style);
    UpdateCustomizingFormOptions();
    EXPECT_FALSE(page.Standard().Panel->isVisible()) << style;
    EXPECT_TRUE(page.Enhanced().Panel->isVisible()) << style;
  }
}

TEST_F(CustomizingFormOptions, UncheckingABoxDisablesItsDependentBoxAtOnce) {
  manager->Look().SetStyle(bmsEnhanced);
  const TbxOptionsPage::TEnhancedPanel& panel = OpenOptions().Enhanced();
  // Pairs a box with the box that depends on it and, through a pointer to member, with the manager
  // option it writes. One loop can then check both pairs.
  const struct {
    QCheckBox *box, *dependent;
    bool TbxBarManagerOptions::*value;
  } cases[] = {
      {panel.RecentFirst, panel.FullMenusAfterDelay,
       &TbxBarManagerOptions::MenusShowRecentItemsFirst},
      {panel.Hint1, panel.Hint2, &TbxBarManagerOptions::ShowHint},
  };
  // Two clicks bring each pair back to its starting state: checked, dependent enabled, option on.
  // The hint pair must end that way because its second box is clicked after the loop, and a
  // disabled box would ignore the click.
  for (const auto& c : cases) {
    ASSERT_TRUE(c.box->isChecked());
    EXPECT_TRUE(c.dependent->isEnabled());
    QTest::mouseClick(c.box, Qt::LeftButton, {}, QPoint(5, c.box->height() / 2));
    EXPECT_FALSE(c.dependent->isEnabled());
    EXPECT_FALSE(manager->Options.*c.value);
    QTest::mouseClick(c.box, Qt::LeftButton, {}, QPoint(5, c.box->height() / 2));
    EXPECT_TRUE(c.dependent->isEnabled());
    EXPECT_TRUE(manager->Options.*c.value);
  }
  // The shortcut box writes its own switch; the standard one is never disabled.
  QTest::mouseClick(panel.Hint2, Qt::LeftButton, {}, QPoint(5, panel.Hint2->height() / 2));
  // A single click has to turn the switch on, so the box starts unchecked.
  EXPECT_TRUE(manager->Options.ShowShortCutInHint);
  // The option is written directly, past the form's boxes, so the form has to be told to read it
  // again.
  manager->Options.ShowHint = false;
  UpdateCustomizingFormOptions();
  EXPECT_TRUE(formHost.Form()->Options().Standard().Hint2->isEnabled());
}

TEST_F(CustomizingFormOptions, TheAnimationCombosOfferFiveEntriesAndShowTheManagersValue) {
  // Set before the form opens, so the combos must take the value from the manager and cannot just
  // show their first entry.
  manager->Options.MenuAnimations = maFade;
  const TbxOptionsPage& page = OpenOptions();
  for (QComboBox* combo : {page.Standard().Animations, page.Enhanced().Animations}) {
    ASSERT_EQ(combo->count(), 5);
    EXPECT_EQ(combo->itemText(0), "(None)");
    EXPECT_EQ(combo->itemText(4), "Fade");
    // The entries stand in the order of the animation values, which lets an index be compared with
    // a value directly.
    EXPECT_EQ(combo->currentIndex(), maFade);
  }
  page.Enhanced().Animations->setCurrentIndex(maSlide);
  // Qt emits activated only when the user picks an entry, not when the index is set by code. The
  // test sends it by hand to imitate the pick; the manager and the other panel's combo then have
  // to follow.
  emit page.Enhanced().Animations->activated(maSlide);
  EXPECT_EQ(manager->Options.MenuAnimations, maSlide);
  EXPECT_EQ(page.Standard().Animations->currentIndex(), maSlide);
}

TEST_F(CustomizingFormOptions, ResetMyUsageDataAsksFirst) {
  manager->Look().SetStyle(bmsEnhanced);
  const TbxOptionsPage& page = OpenOptions();
  // The answer is queued before the click, because the question is asked and answered inside it.
  testenv::Desktop().answers = {desktop::mrNo};
  page.Enhanced().ResetUsageData->click();
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text, BarString(TBarString::ConfirmResetUsageData));
}

TEST_F(CustomizingFormOptions, ASecondShowFiresNoSecondEventAndClosingEndsTheMode) {
  int shown = 0, hidden = 0;
  manager->Events.OnShowCustomizingForm = [&](TbxBarManager&) { ++shown; };
  manager->Events.OnHideCustomizingForm = [&](TbxBarManager&) { ++hidden; };
  TbxBarCustomizingForm& form = Open();
  // The form is already open, so this call must keep the same form object and leave the show count
  // at 1.
  ShowCustomizingForm(*manager, true);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(formHost.Form(), &form);
  form.close();
  // Pending events are run first, so that clean-up put off until the event loop is done before the
  // checks.
  QApplication::processEvents();
  EXPECT_FALSE(manager->IsCustomizing());
  EXPECT_FALSE(formHost.Form());
  EXPECT_EQ(hidden, 1);
}

TEST_F(CustomizingFormOptions, AManagerThatGoesWithItsFormTakesTheOpenFormAlong) {
  // A QPointer turns null when its object is destroyed. A plain pointer would dangle after the
  // reset and could not be tested.
  QPointer<TbxBarCustomizingForm> open = &Open();
  form.reset();
  EXPECT_FALSE(open);
  EXPECT_FALSE(GetCustomizingForm());
  // A different manager can open the form afterwards, which shows that nothing still refers to the
  // destroyed one.
  QWidget other;
  auto* otherManager = new TbxBarManager(&other);
  otherManager->SetCustomizing(true);
  EXPECT_EQ(GetCustomizingForm(), otherManager);
  // Customizing ends while the manager and its parent widget still exist, since the widget goes
  // out of scope right after.
  otherManager->SetCustomizing(false);
}

}  // namespace
