/*
 * Drives the completion list's form without an editor: items are filled in, then selection, scroll
 * bar, wheel, mouse and filter input are applied and the resulting rows read back. Selection and
 * top row depend on each other, since moving one pulls the other along to keep the selected row
 * visible. The number of visible rows links them and follows from the form's height.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "editor/completion/proposalform.h"

namespace {

class ProposalForm : public testing::Test {
 protected:
  void SetUp() override {
    form.LimitToMatchedText = true;
    form.NbLinesInWindow = 8;
  }
  // The height is exactly 8 rows plus the frame, to agree with the NbLinesInWindow set in SetUp.
  void Fill(int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) items.push_back("item" + std::to_string(i));
    form.SetItemList(items);
    form.resize(200, form.RowHeight() * 8 + 2 * form.BorderWidth());
  }
  // The delta goes in as the angle, where 120 is one notch and a negative value turns towards the
  // end of the list.
  void Wheel(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&form, &event);
  }
  TCodeBaseCompletionProposalForm form;
};

TEST_F(ProposalForm, ScrollBarFollowsTheRowsAndTheSelection) {
  Fill(3);
  EXPECT_FALSE(form.ScrollBar()->isEnabled());
  EXPECT_EQ(form.ScrollBar()->maximum(), 0);
  Fill(20);
  EXPECT_TRUE(form.ScrollBar()->isEnabled());
  // The bar's largest value is the last possible top row: 20 items - 8 visible = 12.
  EXPECT_EQ(form.ScrollBar()->maximum(), 12);
  EXPECT_EQ(form.ScrollBar()->pageStep(), 8);
  form.SetSelectedIndex(10);
  // Row 10 has to be the last of 8 visible rows, so the top becomes 10 - 8 + 1 = 3.
  EXPECT_EQ(form.TopRow(), 3);
  form.MoveSelection(-100);
  EXPECT_EQ(form.SelectedIndex(), 0);
  EXPECT_EQ(form.TopRow(), 0);
  form.MoveSelection(100);
  EXPECT_EQ(form.SelectedIndex(), 19);
  // An index outside the list is ignored, whereas MoveSelection above stops at the first or last
  // row.
  form.SetSelectedIndex(-1);
  form.SetSelectedIndex(20);
  EXPECT_EQ(form.SelectedIndex(), 19);
  // Scrolling the bar drags the selection into the visible rows.
  form.ScrollBar()->setValue(2);
  // With top row 2, rows 2 to 9 are visible, so the selection moves from 19 to the nearest of
  // them.
  EXPECT_EQ(form.SelectedIndex(), 9);
}

TEST_F(ProposalForm, WheelNotchesCarryTheRemainder) {
  Fill(20);
  const int lines = std::min(QApplication::wheelScrollLines(), 8);
  form.SetSelectedIndex(10);
  // Half a notch moves nothing but is kept; the second half completes 120, moves the selection and
  // leaves a remainder of 0.
  Wheel(-60);
  EXPECT_EQ(form.SelectedIndex(), 10);
  Wheel(-60);
  EXPECT_EQ(form.SelectedIndex(), 10 + lines);
  EXPECT_EQ(form.WheelRemainder, 0);
  // With Control a notch moves a page of 8 rows. At 3 lines per notch that would be 10 + 3 + 8 =
  // 21, so the selection stops at 19.
  Wheel(-120, Qt::ControlModifier);
  EXPECT_EQ(form.SelectedIndex(), std::min(19, 10 + lines + 8));
  // Past either end the wheel stops at the first or last row.
  form.SetSelectedIndex(1);
  Wheel(120);
  EXPECT_EQ(form.SelectedIndex(), 0);
  form.SetSelectedIndex(18);
  Wheel(-240);
  EXPECT_EQ(form.SelectedIndex(), 19);
}

TEST_F(ProposalForm, SizingKeepsWholeRows) {
  Fill(20);
  const int row = form.RowHeight(), frame = 2 * form.BorderWidth();
  int width = 5, height = row * 5 + row / 2 + frame;
  // CanResize changes both arguments in place. With rows of 16 pixels and a frame of 4, a height
  // of 92 is cut to 84, which is 5 rows; the width of 5 is raised to what frame and scroll bar
  // need.
  form.CanResize(width, height);
  EXPECT_EQ(height, row * 5 + frame);
  EXPECT_EQ(form.NbLinesInWindow, 5);
  EXPECT_EQ(width, frame + form.ScrollBarWidth());
  // However small the height, one row remains.
  height = 1;
  form.CanResize(width, height);
  EXPECT_EQ(form.NbLinesInWindow, 1);
  form.SetTitle("Title");
  EXPECT_GT(form.TitleHeight(), 0);
  // The title takes its height before rows are counted, so just the one spare pixel is cut off.
  height = row * 3 + form.TitleHeight() + frame + 1;
  form.CanResize(width, height);
  EXPECT_EQ(height, row * 3 + form.TitleHeight() + frame);
}

TEST_F(ProposalForm, MouseDownSelectsTheRowUnderThePointer) {
  Fill(20);
  form.ScrollBar()->setValue(4);
  // One pixel into the third visible row; with top row 4 that is item 4 + 2 = 6.
  const int y = form.BorderWidth() + form.RowHeight() * 2 + 1;
  QTest::mousePress(&form, Qt::LeftButton, Qt::NoModifier, QPoint(20, y));
  EXPECT_EQ(form.SelectedIndex(), 6);
}

TEST_F(ProposalForm, FilteringByTheFormsFlags) {
  form.SetItemList({"\\style{+B}Alpha\\style{-B}", "beta", "Жел"});
  struct Row {
    bool ansi, caseSensitive, pretty;
    const char* input;
    int shown;
  };
  // "al" finds "Alpha" only while case is ignored and the markup is left out of the comparison;
  // otherwise the item begins with "\\style". Without AnsiStrings "жЕ" no longer matches "Жел",
  // but "BE" still finds "beta". Empty input shows all three items.
  for (const Row& row : {Row{true, false, true, "al", 1}, Row{true, true, true, "al", 0},
                         Row{true, false, false, "al", 0}, Row{true, false, true, "жЕ", 1},
                         Row{false, false, true, "жЕ", 0}, Row{false, false, true, "BE", 1},
                         Row{true, false, true, "", 3}}) {
    SCOPED_TRACE(row.input);
    form.AnsiStrings = row.ansi;
    form.CaseSensitive = row.caseSensitive;
    form.UsePrettyText = row.pretty;
    form.SetCurrentInput(row.input);
    EXPECT_EQ(form.ShownCount(), row.shown);
  }
  // The input is now compared with the insert list: none of the item texts contains "x", yet the
  // first item is shown.
  form.UseInsertList = true;
  form.SetInsertList({"x"});
  form.SetCurrentInput("x");
  EXPECT_EQ(form.ShownCount(), 1);
  EXPECT_EQ(form.ShownToItemIndex(0), 0);
}

// Caseless filtering compares letters of every script character by character; a sign such as
// "✓" is found as itself, never as "?".
TEST_F(ProposalForm, UnicodeInsideFiltersByTheLettersOfEveryScript) {
  form.SetItemList({"Grüße", "GRÜSSE", "Σοφία", "Żółw", "✓ done", "? what"});
  form.AnsiStrings = true;
  form.CaseSensitive = false;
  // "grü" finds both German words, but "GRÜß" just the first, because "ß" is one character and is
  // not treated as "SS".
  for (const auto& [input, shown] : std::initializer_list<std::pair<const char*, int>>{
           {"grü", 2}, {"GRÜß", 1}, {"σοΦ", 1}, {"żÓ", 1}, {"✓", 1}, {"?", 1}, {"Ж", 0}}) {
    form.SetCurrentInput(input);
    EXPECT_EQ(form.ShownCount(), shown) << input;
  }
}

}  // namespace
