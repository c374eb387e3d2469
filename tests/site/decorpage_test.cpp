/*
 * Drives the decoration page through its own widgets and checks that the rest of the page follows.
 * Switches for style sheets, read-only and locking decide which controls are enabled, font
 * settings are carried over to the preview labels, and clicks on buttons, labels or the panel take
 * a colour from the fake desktop's queued answers. Because those answers are shared between tests,
 * the colour test clears the desktop before it starts.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "flatcombo/fontnamecombobox.h"
#include "site/decor/decorpage.h"
#include "tests/support/test_env.h"

namespace {

TEST(DecorPage, StyleSheetsReadOnlyAndLockEnableTheControls) {
  TDecorPage page(TStyleVariant::Wizard);
  page.SetValues(TDecorValues{});
  EXPECT_TRUE(page.FontNameBox->isEnabled());
  page.UseCSSChk->setChecked(false);
  for (QWidget* w : std::initializer_list<QWidget*>{page.FontNameBox, page.FontSizeUD,
                                                    page.HLinkColorEd, page.UnderlineChk,
                                                    page.PosXBox, page.ApplyCSSChk, page.CSSFileEd})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // The text colour can be written as a plain HTML attribute, so it stays available without style
  // sheets, and the generated text then begins with that attribute.
  EXPECT_TRUE(page.TextColorEd->isEnabled());
  EXPECT_EQ(BuildDecorationStyle(page.Values(), TStyleVariant::Wizard, true).substr(0, 6),
            " TEXT=");

  // Back on first, because read-only concerns a style sheet file and has no meaning without style
  // sheets.
  page.UseCSSChk->setChecked(true);
  page.ReadOnlyChk->setChecked(true);
  EXPECT_FALSE(page.TextColorEd->isEnabled());
  EXPECT_FALSE(page.PreviewPnl->isEnabled());
  // The file name stays open to change: read-only guards the decoration, not the choice of file.
  EXPECT_TRUE(page.CSSFileEd->isEnabled());
  page.ApplyCSSChk->setChecked(false);  // read-only counts only with a file to apply
  EXPECT_TRUE(page.TextColorEd->isEnabled());
  EXPECT_FALSE(page.ReadOnlyChk->isEnabled());

  page.SetLocked(true);
  EXPECT_FALSE(page.UseCSSChk->isEnabled());
  EXPECT_FALSE(page.BgColorEd->isEnabled());
}

TEST(DecorPage, PreviewFollowsSizeBoldAndUnderline) {
  TDecorPage page(TStyleVariant::Wizard);
  // QFont reports -1 for the unit it was not set in, so each case expects one real size and one
  // -1. An em counts as 12 points, which makes 2 em 24, and a size of 0 shows the plain 12.
  struct Case {
    int size;
    const char* unit;
    int points;
    int pixels;
  } cases[] = {{0, "em", 12, -1}, {2, "em", 24, -1}, {10, "pt", 10, -1}, {15, "px", -1, 15}};
  for (const Case& c : cases) {
    page.FontSizeUD->setValue(c.size);
    page.SizeUnitBox->setCurrentText(c.unit);
    EXPECT_EQ(page.TextLbl->font().pointSize(), c.points) << c.size << c.unit;
    EXPECT_EQ(page.TextLbl->font().pixelSize(), c.pixels) << c.size << c.unit;
  }
  page.BoldChk->setChecked(true);
  EXPECT_TRUE(page.LinkLbl->font().bold());
  page.UnderlineChk->setChecked(false);
  // Reverse gives the hover label the opposite of the other links: underlined while they are not,
  // and plain once they are.
  page.ReverseChk->setChecked(true);
  EXPECT_FALSE(page.LinkLbl->font().underline());
  EXPECT_TRUE(page.HLinkLbl->font().underline());
  EXPECT_FALSE(page.TextLbl->font().underline());
  page.UnderlineChk->setChecked(true);
  EXPECT_TRUE(page.VLinkLbl->font().underline());
  EXPECT_FALSE(page.HLinkLbl->font().underline());
}

TEST(DecorPage, ColourButtonsLabelsAndPanelOpenTheColourDialog) {
  testenv::Desktop().Clear();
  TDecorPage page(TStyleVariant::Root);
  page.show();
  // The low byte is red, so 0x00336699 reads as red 99, green 66, blue 33 and is shown as
  // "#996633".
  testenv::Desktop().colorAnswers = {0x00336699u, 0x00010203u, 0x00FFFFFEu};
  page.findChild<QPushButton*>("LinkColorBtn")->click();
  EXPECT_EQ(page.LinkColorEd->text(), "#996633");
  QTest::mouseClick(page.TextLbl, Qt::LeftButton);
  EXPECT_EQ(page.TextColorEd->text(), "#030201");
  EXPECT_EQ(page.TextLbl->palette().color(QPalette::WindowText), QColor(3, 2, 1));
  QTest::mouseDClick(page.PreviewPnl, Qt::LeftButton);
  EXPECT_EQ(page.BgColorEd->text(), "#FEFFFF");
  // The hover label opens nothing while style sheets are off.
  page.UseCSSChk->setChecked(false);
  // This answer must stay unused: had the dialog opened, the hover colour would have become
  // "#000000".
  testenv::Desktop().colorAnswers = {0x0u};
  QTest::mouseClick(page.HLinkLbl, Qt::LeftButton);
  EXPECT_EQ(page.HLinkColorEd->text(), "#00FF00");
}

}  // namespace
