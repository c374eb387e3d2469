// The flat combo's height against its font, the font its list shows, its colour and length.
#include <QFontMetrics>
#include <QLineEdit>

#include "flatcombo/rowlayout.h"
#include "flatcombo/valueedit.h"
#include "platform/style/color.h"
#include "tests/flatcombo/fixture.h"

namespace {

using LastDataFlatCombo = TFlatComboTest;

// Checks which setting wins when the combo's font, height, colour or text length are changed in
// turn. The font decides the height unless ResizeHeight is on, and the list follows the combo's
// font unless it was given its own. Sizes are set in pixels, so they do not depend on the screen's
// resolution, and FontHeight works out the height expected for such a font. Tests let posted
// events run before reading a height that a layout may still change.
QFont PixelFont(int pixels) {
  QFont font;
  font.setPixelSize(pixels);
  return font;
}

// Measures the font as this machine resolves it, so the expectation holds for whatever default
// family is installed.
int FontHeight(const QFont& font) { return ComboHeight(QFontMetrics(font).height(), 1); }

TEST_F(LastDataFlatCombo, ResizeHeightKeepsTheGivenHeightThroughFontChanges) {
  Show();
  combo_->setFont(PixelFont(10));
  EXPECT_FALSE(combo_->ResizeHeight());
  EXPECT_EQ(combo_->height(), FontHeight(PixelFont(10)));

  combo_->SetResizeHeight(true);
  combo_->setFixedHeight(60);
  // Three times the earlier font size would ask for a taller combo, yet the given 60 must stand.
  combo_->setFont(PixelFont(30));
  QApplication::processEvents();
  EXPECT_EQ(combo_->height(), 60);
  // The edit stays in the middle of the taller combo.
  const QRect edit = combo_->Edit().geometry();
  EXPECT_NEAR(edit.center().y(), combo_->height() / 2, 3);

  // Switching off applies the font in use now, 30 pixels, not the one from before ResizeHeight was
  // switched on.
  combo_->SetResizeHeight(false);
  QApplication::processEvents();
  EXPECT_EQ(combo_->height(), FontHeight(PixelFont(30)));
  combo_->setFont(PixelFont(12));
  QApplication::processEvents();
  EXPECT_EQ(combo_->height(), FontHeight(PixelFont(12)));
}

TEST_F(LastDataFlatCombo, ListFontOfItsOwnOutlivesFontChanges) {
  Fill({"one", "two"});
  Show();
  const QFont own = PixelFont(21);
  // Giving the list its own font also switches ParentFont off.
  combo_->SetPopupWindowFont(own);
  EXPECT_FALSE(combo_->ParentFont());
  combo_->setFont(PixelFont(9));
  window_->setFont(PixelFont(11));
  EXPECT_EQ(combo_->PopupWindowFont(), own);
  TPopupWindow* popup = OpenList();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->font().pixelSize(), 21);
  // The popup is open here, so a change of the combo's font must not leak into a live list either.
  combo_->setFont(PixelFont(13));
  EXPECT_EQ(popup->font().pixelSize(), 21);
  combo_->CloseUp();

  // Following the parent again, the list shows the combo's font, also when it changes while open.
  combo_->SetParentFont(true);
  EXPECT_EQ(combo_->font().pixelSize(), 11);
  popup = OpenList();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->font().pixelSize(), 11);
  const int rowHeight = popup->RowRect(0).Height();
  // The open list has to measure its rows again, not just swap the font, or the larger text would
  // not fit the old rows.
  window_->setFont(PixelFont(24));
  EXPECT_EQ(popup->font().pixelSize(), 24);
  EXPECT_GT(popup->RowRect(0).Height(), rowHeight);
  // The list's own font is still remembered while it is not in use.
  EXPECT_EQ(combo_->PopupWindowFont(), own);
}

TEST_F(LastDataFlatCombo, ColorPaintsTheComboTheEditAndTheList) {
  Fill({"one"});
  Show();
  EXPECT_EQ(combo_->Color(), clWindow);
  const TColor yellow = RGB(255, 255, 0);
  combo_->SetColor(yellow);
  EXPECT_EQ(combo_->Edit().palette().color(QPalette::Base), ColorToQColor(yellow));
  // Reading pixels from a grab checks the painting itself, which the palette check above cannot
  // show.
  const QImage combo = combo_->grab().toImage();
  EXPECT_EQ(combo.pixelColor(3, combo.height() / 2), ColorToQColor(yellow));
  TPopupWindow* popup = OpenList();
  ASSERT_NE(popup, nullptr);
  // Without a current row, no highlight covers the background. The sampled pixel lies at the row's
  // top right, away from the short text.
  popup->SetCurrentRow(-1);
  const TRect row = popup->RowRect(0);
  const QImage list = popup->grab().toImage();
  EXPECT_EQ(list.pixelColor(row.Right - 2, row.Top + 1), ColorToQColor(yellow));
}

TEST_F(LastDataFlatCombo, MaxLengthLimitsTheEditAndZeroLiftsTheLimit) {
  combo_->SetMaxLength(3);
  EXPECT_EQ(combo_->MaxLength(), 3);
  // A negative length is ignored and the limit of 3 stays.
  combo_->SetMaxLength(-1);
  EXPECT_EQ(combo_->MaxLength(), 3);
  QTest::keyClicks(&combo_->Edit(), "abcdef");
  EXPECT_EQ(combo_->Text(), "abc");
  combo_->SetMaxLength(0);
  EXPECT_EQ(combo_->MaxLength(), 0);
  // The text is still "abc", so typing three more letters gives "abcdef" once the limit is gone.
  QTest::keyClicks(&combo_->Edit(), "def");
  EXPECT_EQ(combo_->Text(), "abcdef");
}

using WholeFlatCombo = TFlatComboTest;

// With ResizeHeight on, the height is the one the caller gives, inside a layout and outside one.
TEST_F(WholeFlatCombo, ResizeHeightTakesTheHeightTheCallerGives) {
  Show();
  combo_->setFont(PixelFont(10));
  const int fontHeight = FontHeight(PixelFont(10));
  // Lives on the stack although the window is its parent. It is destroyed at the end of the test,
  // before TearDown deletes the window, so it is not deleted twice.
  TbxfComboBox loose(window_.get());  // outside the window's layout
  loose.setFont(PixelFont(10));
  loose.show();
  for (TbxfComboBox* combo : {combo_, &loose}) combo->SetResizeHeight(true);
  QApplication::processEvents();
  // Nothing given yet: the height the font asks for, kept.
  EXPECT_EQ(combo_->height(), fontHeight);
  EXPECT_EQ(loose.height(), fontHeight);

  loose.resize(loose.width(), 48);
  // A layout would override a plain resize, so this combo is given its height through the minimum.
  combo_->setMinimumHeight(48);
  QApplication::processEvents();
  for (TbxfComboBox* combo : {combo_, &loose}) {
    EXPECT_EQ(combo->height(), 48);
    const QRect edit = combo->Edit().geometry();
    EXPECT_NEAR(edit.center().y(), combo->height() / 2, 3);
  }
  loose.setGeometry(loose.x(), loose.y(), loose.width(), 30);
  EXPECT_EQ(loose.height(), 30);
  loose.setFont(PixelFont(20));
  EXPECT_EQ(loose.height(), 30);

  // Off again: the font decides.
  loose.SetResizeHeight(false);
  EXPECT_EQ(loose.height(), FontHeight(PixelFont(20)));
  // With ResizeHeight off a caller's resize does not last: the height returns to the font's.
  loose.resize(loose.width(), 60);
  EXPECT_EQ(loose.height(), FontHeight(PixelFont(20)));
}

}  // namespace
