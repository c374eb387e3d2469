// The extended items' controls painting through the painter and answering presses on what it
// drew: static borders and progress bars, spin buttons, the colour button and swatch, image
// combo values and in-place sub items.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>

#include "barsext/items/colorcombo.h"
#include "barsext/items/colorcombocontrol.h"
#include "barsext/items/imagecombo.h"
#include "barsext/items/imagecombocontrol.h"
#include "barsext/items/inplacesubitem.h"
#include "barsext/items/inplacesubitemcontrol.h"
#include "barsext/items/spinedit.h"
#include "barsext/items/spineditcontrol.h"
#include "barsext/items/startup.h"
#include "barsext/items/staticcontrol.h"
#include "barsext/items/treeviewcombo.h"
#include "barsext/items/treeviewcombocontrol.h"
#include "tests/bars/control_fakes.h"
#include "tests/bars/painter_canvas.h"
#include "tests/support/stepped_timers.h"
#include "tests/support/test_env.h"

namespace barsexttest {
namespace {

// Extended items on a bar of the fake window in the standard look, painted on the canvas.
struct PaintForm : barstest::ControlForm {
  TbxBarExtItems extended;
  PaintForm() {
    manager->Look().SetStyle(bmsStandard);
    window.bar.barBrush = TbxBrush::System(COLOR_BTNFACE);
    window.widget.show();
  }
  // Shows the items with each control at its rectangle.
  void Place(std::initializer_list<std::pair<TbxBarItem*, TRect>> items) {
    // The links go in first and in list order, so Items(i) below matches the i-th pair. This holds
    // because Place is called once on a form whose bar is still empty.
    for (const auto& [item, rect] : items) bar->ItemLinks().AddItem(item);
    bar->ItemLinks().SetBarControl(&window);
    int i = 0;
    // The rectangles are stored under the control that each link holds, so this loop has to run
    // after SetBarControl.
    for (const auto& [item, rect] : items)
      window.rects[bar->ItemLinks().Items(i++)->Control()] = rect;
  }
  // A left press (or release) on the control's editor at a point of the bar window.
  static void Mouse(TbxBarWinControl& control, QEvent::Type type, QPoint at) {
    // The control needs an open editor here, so the calling tests focus it before the first press.
    QLineEdit* editor = control.EditWindow();
    // The point comes in the coordinates of the window that hosts the editor, the same ones the
    // paint rectangles use, and is mapped to the editor's own.
    const QPoint local = editor->mapFrom(control.Parent().EditorParent(), at);
    // The last button argument is the state after the event: none for a release, the left button
    // for a press or for a move while it is held.
    QMouseEvent event(type, local, editor->mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &event);
  }
};

class BarExtItemsControlPaint : public PainterCanvas {
 protected:
  // The canvas reaches two pixels past the rectangle on the right and at the bottom, so a
  // rectangle of {0, 0, 100, 22} is drawn on 102 by 24 and its last column and row can be read.
  void Paint(TbxBarItemControl& control, const TRect& rect, TbxPaintType type = ptHorizontal) {
    Draw(rect.Right + 2, rect.Bottom + 2, [&](TDC& dc) { control.Paint(dc, rect, type); });
  }
};

TEST_F(BarExtItemsControlPaint, StaticBorderIsDrawnInsideTheIndents) {
  PaintForm f;
  auto* label = f.Make<TbxBarStatic>("Label", "Ready");
  label->SetBorderStyle(sbsLowered);
  label->SetLeftIndent(5);
  f.Place({{label, {0, 0, 80, 20}}});
  Paint(*f.At<TbxBarStaticControl>(0), {0, 0, 80, 20});
  // With an indent of 5 in a rectangle 80 wide the border spans columns 5 to 79. Column 2 keeps
  // the bar's colour, and the light right edge is the last column inside the rectangle.
  EXPECT_TRUE(Is(2, 10, clBtnFace));        // the indent
  EXPECT_TRUE(Is(5, 10, clBtnShadow));      // the border's left edge
  EXPECT_TRUE(Is(79, 10, clBtnHighlight));  // and its right edge
  EXPECT_TRUE(Is(40, 0, clBtnShadow) && Is(40, 19, clBtnHighlight));
}

TEST_F(BarExtItemsControlPaint, ProgressBarsFillTheirRectangleInTheItemsColour) {
  PaintForm f;
  auto* progress = f.Make<TbxBarProgressItem>("Progress");
  progress->SetShowCaption(false);
  progress->SetSmooth(true);
  progress->SetPosition(50);
  f.Place({{progress, {0, 0, 200, 22}}});
  auto* control = f.At<TbxBarProgressControl>(0);
  // ProgressRect gets the same rectangle that is painted below, so the pixel checks follow the bar
  // wherever the layout puts it.
  const TRect bar = control->ProgressRect({0, 0, 200, 22});
  ASSERT_FALSE(bar.IsEmpty());
  Paint(*control, {0, 0, 200, 22});
  const int middle = (bar.Top + bar.Bottom) / 2;
  EXPECT_TRUE(Is(bar.Left, middle, clHighlight));  // the painter's colour for clDefault
  // Position 50 fills half of the bar. The columns one pixel to each side of the middle are
  // compared and the middle column itself is left open, so rounding the half up or down does not
  // matter.
  EXPECT_TRUE(Is(bar.Left + bar.Width() / 2 - 1, middle, clHighlight));
  EXPECT_TRUE(Is(bar.Left + bar.Width() / 2 + 1, middle, clBtnFace));
  EXPECT_TRUE(Is(bar.Left - 1, middle, clBtnFace));
  EXPECT_TRUE(Is(0, 0, clBtnShadow));  // the lowered border
  // An explicit colour replaces the painter's default at the same pixel, and GetBarColor reports
  // it already resolved to RGB.
  progress->SetColor(clRed);
  Paint(*control, {0, 0, 200, 22});
  EXPECT_TRUE(Is(bar.Left, middle, clRed));
  EXPECT_EQ(control->GetBarColor(), ColorToRGB(clRed));
}

TEST_F(BarExtItemsControlPaint, SpinButtonsTakeTheRightEndAndAnswerTheirHalves) {
  EXPECT_EQ(TbxBarSpinEditControl::ButtonsWidth(22), 19);
  EXPECT_EQ(TbxBarSpinEditControl::ButtonsWidth(7), 3);  // b = 0
  PaintForm f;
  auto* spin = f.Make<TbxBarSpinEdit>("Spin");
  f.Place({{spin, {0, 0, 100, 22}}});
  auto* control = f.At<TbxBarSpinEditControl>(0);
  Paint(*control, {0, 0, 100, 22});
  // ButtonsRect is read after painting. For a height of 22 the buttons take 19 pixels, 81 to 100
  // in a control 100 wide, and one pixel less on each side gives 82 to 99.
  EXPECT_EQ(control->ButtonsRect(), (TRect{82, 0, 99, 22}));
  // Each half of the 22 pixels holds an arrow with the same number of text pixels. The check below
  // for more than none keeps two empty halves from passing as equal.
  EXPECT_EQ(Count({82, 0, 99, 11}, clBtnText), Count({82, 11, 99, 22}, clBtnText));
  EXPECT_GT(Count({82, 0, 99, 11}, clBtnText), 0);
  // HitTest gives 1 for the upper half, 2 for the lower half and 0 beside the buttons.
  EXPECT_EQ(control->HitTest({90, 3}), 1);
  EXPECT_EQ(control->HitTest({90, 18}), 2);
  EXPECT_EQ(control->HitTest({50, 10}), 0);
  // A read-only item answers 0 even on a button that is drawn, so a press there cannot step the
  // value.
  spin->ReadOnly = true;
  EXPECT_EQ(control->HitTest({90, 3}), 0);
  // Twice the 19 pixels of the buttons is 38, so a width of 36 leaves no room for them and the
  // rectangle from the earlier painting is emptied.
  Paint(*control, {0, 0, 36, 22});  // not more than twice the buttons' width
  EXPECT_TRUE(control->ButtonsRect().IsEmpty());
}

TEST_F(BarExtItemsControlPaint, HeldSpinButtonStepsAndRepeatsWhileThePointerStaysOnIt) {
  SteppedTimers timers;
  PaintForm f;
  auto* spin = f.Make<TbxBarSpinEdit>("Spin");
  f.Place({{spin, {0, 0, 100, 22}}});
  auto* control = f.At<TbxBarSpinEditControl>(0);
  Paint(*control, {0, 0, 100, 22});
  // Focusing opens the editor, which the simulated mouse and key events are sent to.
  control->SetFocused(true);
  ASSERT_TRUE(control->EditWindow());
  PaintForm::Mouse(*control, QEvent::MouseButtonPress, {90, 3});
  // The press itself makes the first step, from 0 to 1, before any timer has run.
  EXPECT_EQ(spin->CurValue(), 1);
  EXPECT_EQ(control->PressedButton(), 1);
  EXPECT_TRUE(control->DrawnPressed());
  // The first delay depends on the platform's double click interval, so it is computed here
  // instead of being written as a number. Together with the 100 milliseconds after it there is
  // time for exactly one repeat, from 1 to 2.
  timers.Advance(
      TbxSpinRepeat::FirstDelay(QGuiApplication::styleHints()->mouseDoubleClickInterval()));
  timers.Advance(100);
  EXPECT_EQ(spin->CurValue(), 2);
  PaintForm::Mouse(*control, QEvent::MouseMove, {90, 18});  // onto the other button
  // Once the pointer has left the held button nothing is drawn pressed, and the 300 milliseconds
  // that follow add no step in either direction.
  EXPECT_FALSE(control->DrawnPressed());
  timers.Advance(300);
  EXPECT_EQ(spin->CurValue(), 2);
  PaintForm::Mouse(*control, QEvent::MouseButtonRelease, {90, 18});
  // The release ends the press although it happens over the other button, and no repeat timer is
  // left running.
  EXPECT_EQ(control->PressedButton(), 0);
  EXPECT_EQ(timers.ActiveCount(), 0);
  // Keys show the button pressed until they are released.
  QTest::keyPress(control->EditWindow(), Qt::Key_Down);
  // The down key presses button 2 and steps at once, so the value goes from 2 back to 1.
  EXPECT_EQ(control->PressedButton(), 2);
  EXPECT_EQ(spin->CurValue(), 1);
  QTest::keyRelease(control->EditWindow(), Qt::Key_Down);
  EXPECT_EQ(control->PressedButton(), 0);
  control->SetFocused(false);
}

TEST_F(BarExtItemsControlPaint, ColorButtonAsksForACustomColourFromTheShownOne) {
  // The desktop fake is shared between tests, so it is emptied at both ends: an answer left in its
  // queue would be taken by a later dialog.
  testenv::Desktop().Clear();
  PaintForm f;
  auto* color = f.Make<TbxBarColorCombo>("Color");
  color->SetShowCustomColorButton(true);
  color->SetColor(clRed);
  f.Place({{color, {0, 0, 100, 22}}});
  auto* control = f.At<TbxBarColorComboControl>(0);
  Paint(*control, {0, 0, 100, 22});
  EXPECT_EQ(control->CustomButtonRect(), (TRect{83, 2, 99, 20}));  // 18 pixels less the frames
  EXPECT_GT(Count(control->CustomButtonRect(), clBtnText), 0);
  control->SetFocused(true);
  // The answer has to be queued before the press, because the colour is asked for while the press
  // is being handled.
  testenv::Desktop().colorAnswers.push_back(0x123456);
  PaintForm::Mouse(*control, QEvent::MouseButtonPress, {90, 10});
  EXPECT_EQ(color->Color(), TColor(0x123456));
  // The chosen colour is not an entry of the list, so no index is selected.
  EXPECT_EQ(color->ItemIndex(), -1);
  // By the time the press returns the question has been answered, so the button is up again, and
  // the menus have stayed open.
  EXPECT_FALSE(control->CustomButtonPressed());
  EXPECT_EQ(f.window.chainCloses, 0);
  // Ctrl+Enter does the same; where the control cannot show itself pressed the menus close.
  f.window.showsPressed = false;
  testenv::Desktop().colorAnswers.push_back(0x00FF00);
  QTest::keyClick(control->EditWindow(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(color->Color(), TColor(0x00FF00));
  EXPECT_EQ(f.window.chainCloses, 1);
  control->SetFocused(false);
  Paint(*control, {0, 0, 36, 22});  // too narrow for the button
  EXPECT_TRUE(control->CustomButtonRect().IsEmpty());
  testenv::Desktop().Clear();
}

TEST_F(BarExtItemsControlPaint, ColorValueShowsTheSwatchBeforeTheName) {
  PaintForm f;
  auto* color = f.Make<TbxBarColorCombo>("Color");
  color->SetColor(RGB(0, 128, 0));
  f.Place({{color, {0, 0, 120, 22}}});
  Paint(*f.At<TbxBarColorComboControl>(0), {0, 0, 120, 22});
  // The swatch is one solid block of 26 by 14, which makes 364 pixels. The exact count fails if it
  // is clipped, moved beyond column 40 or painted over.
  EXPECT_EQ(Count({0, 0, 40, 22}, RGB(0, 128, 0)), 26 * 14);  // inside the edit frame
}

TEST_F(BarExtItemsControlPaint, ImageComboValueShowsTheEntrysImage) {
  PaintForm f;
  TImageList images(16, 16);
  QImage red(16, 16, QImage::Format_RGB32);
  red.fill(Qt::red);
  images.Add(red);
  auto* combo = f.Make<TbxBarImageCombo>("Image");
  combo->SetItems({"One", "Two"});
  // Entry 1 gets image 0, the red square, while entry 0 is left without one.
  combo->SetImageIndexes(1, 0);
  combo->SetImages(&images);
  f.Place({{combo, {0, 0, 120, 24}}});
  auto* control = f.At<TbxBarImageComboControl>(0);
  // The height must hold the 16 pixel image and 6 pixels around it, whatever the font asks for.
  EXPECT_GE(control->GetHeight(), 16 + 6);
  combo->SetItemIndex(0);  // no image
  Paint(*control, {0, 0, 120, 24});
  EXPECT_EQ(Count({0, 0, 120, 24}, clRed), 0);
  combo->SetItemIndex(1);
  Paint(*control, {0, 0, 120, 24});
  EXPECT_EQ(Count({0, 0, 120, 24}, clRed), 16 * 16);
  // The image list is declared after the form and so is destroyed before it. Detaching it here
  // keeps the combo from holding a pointer to a dead list.
  combo->SetImages(nullptr);
}

TEST_F(BarExtItemsControlPaint, TreeComboValueShowsTheNodesImage) {
  PaintForm f;
  auto* combo = f.Make<TbxBarTreeViewCombo>("Tree");
  QImage red(16, 16, QImage::Format_RGB32);
  red.fill(Qt::red);
  auto* apple = new QTreeWidgetItem(QStringList{"Apple"});
  apple->setIcon(0, QIcon(QPixmap::fromImage(red)));
  // The tree takes ownership of the nodes added to it, so nothing here deletes them.
  combo->Tree().addTopLevelItem(apple);
  combo->Tree().addTopLevelItem(new QTreeWidgetItem(QStringList{"Pear"}));
  f.Place({{combo, {0, 0, 120, 24}}});
  auto* control = f.At<TbxBarTreeViewComboControl>(0);
  // The height is measured before a text is chosen: it allows for an image of 16 pixels plus 6
  // whichever node is shown.
  EXPECT_EQ(control->GetHeight(), 16 + 6);
  combo->SetText("Apple");
  Paint(*control, {0, 0, 120, 24});
  EXPECT_EQ(Count({0, 0, 120, 24}, clRed), 16 * 16);
  combo->SetText("Pear");  // a node without an image shows none
  Paint(*control, {0, 0, 120, 24});
  EXPECT_EQ(Count({0, 0, 120, 24}, clRed), 0);
  // Without images in the edit the height falls back to the window's ordinary edit height.
  combo->ShowImageInEdit = false;
  EXPECT_EQ(control->GetHeight(), f.window.editHeight);
}

TEST_F(BarExtItemsControlPaint, InPlaceSubItemsInMenusAreBands) {
  PaintForm f;
  // The window is marked as a menu before Place attaches the links to it, so the control is in a
  // menu from the start.
  f.window.menu = true;
  auto* group = f.Make<TbxBarInPlaceSubItem>("Group", "Group");
  f.Place({{group, {0, 0, 120, 20}}});
  auto* control = f.At<TbxBarInPlaceSubItemControl>(0);
  Paint(*control, {0, 0, 120, 20}, ptMenu);
  // The band is filled in the shadow colour down to row 18, and the last row of the 20 stays in
  // the face colour.
  EXPECT_TRUE(Is(2, 5, clBtnShadow));
  EXPECT_TRUE(Is(2, 19, clBtnFace));
  EXPECT_GT(Count({100, 0, 120, 19}, clHighlightText), 0);  // the arrow
  // The wanted width is 30 + 13 + 5 = 48 pixels and does not depend on the 120 it was painted in.
  EXPECT_EQ(control->GetWidth(), 6 * 5 + 13 + 5);
}

}  // namespace
}  // namespace barsexttest
