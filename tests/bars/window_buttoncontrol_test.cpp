/*
 * Drives button controls without a real bar window: a fake window supplies the font, cursor,
 * rectangles and menu flag, and counts layouts, repaints and closed menu chains. Tests set those
 * fields by hand, show the buttons, call the control directly and read the counters or the
 * button's state. Many settings must be in place before a step that depends on them, such as the
 * font before a width is asked for, and counters are zeroed after the buttons are shown so that
 * only the change under test is counted. Expected widths take 6 pixels for each character and add
 * the font's point size.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <functional>

#include "bars/controls/buttoncontrol.h"
#include "bars/items/button.h"
#include "bars/menu/popupmenu.h"
#include "control_fakes.h"
#include "platform/style/color.h"

namespace barstest {
namespace {

// Despite the name, a button with UnclickAfterDoing off is not pushed even while its handler runs;
// in either case nothing stays pushed afterwards.
TEST(BarWindowButtonControl, ShowsPushedOnlyWhileItsClickRunsAndNamesTheClickedLink) {
  for (bool unclick : {true, false}) {
    ControlForm f;
    auto* button = f.Make<TbxBarButton>("Save", "Save");
    button->UnclickAfterDoing = unclick;
    f.Show({button});
    auto* control = f.At<TbxBarButtonControl>(0);
    ASSERT_NE(control, nullptr);
    bool pressedInside = false;
    TbxBarItemLink* clicked = nullptr;
    // The handler copies both values out because they hold only during the click: ClickItemLink is
    // null again once ControlClick returns.
    button->OnClick = [&](TbxBarItem& item) {
      pressedInside = control->Pressed();
      clicked = item.ClickItemLink;
    };
    control->ControlClick();
    EXPECT_EQ(pressedInside, unclick) << unclick;
    EXPECT_EQ(clicked, f.bar->ItemLinks().Items(0));
    EXPECT_FALSE(control->Pressed());
    EXPECT_EQ(button->ClickItemLink, nullptr);
    EXPECT_EQ(f.window.chainCloses, 1);  // the menus close before the command runs
  }
}

// The exception must reach the caller, and the pushed state and the clicked link have to be reset
// on the way out just as after a normal click.
TEST(BarWindowButtonControl, AClickThatThrowsLeavesNothingPushedAndGoesOn) {
  ControlForm f;
  auto* button = f.Make<TbxBarButton>("Fails", "Fails");
  f.Show({button});
  auto* control = f.At<TbxBarButtonControl>(0);
  button->OnClick = [](TbxBarItem&) { throw 42; };
  EXPECT_THROW(control->ControlClick(), int);
  EXPECT_FALSE(control->Pressed());
  EXPECT_EQ(button->ClickItemLink, nullptr);
}

TEST(BarWindowButtonControl, ACheckButtonTogglesDownAndCountsTheUse) {
  ControlForm f;
  auto* button = f.Make<TbxBarButton>("Bold", "Bold");
  button->SetButtonStyle(bsChecked);
  f.Show({button});
  auto* control = f.At<TbxBarButtonControl>(0);
  TbxBarItemLink* link = f.bar->ItemLinks().Items(0);
  // Uses are compared with the count before the click, so the test does not depend on where
  // counting starts.
  const int uses = link->UseCount;
  control->ControlClick();
  EXPECT_TRUE(button->Down());
  EXPECT_TRUE(control->IsButtonDown());
  EXPECT_EQ(link->UseCount, uses + 1);
  control->ControlClick();
  EXPECT_FALSE(button->Down());
}

// A drop-down button with its popup menu and a click counter. Members are built in the order they
// are declared, so the form must stay first: the initializers of button and popup use it.
struct SplitButton {
  ControlForm f;
  FakeSubMenus menus;
  TbxBarButton* button = f.Make<TbxBarButton>("Open", "Open");
  TbxBarPopupMenu* popup = new TbxBarPopupMenu(f.form.get(), f.manager);
  TbxBarButtonControl* control = nullptr;
  int clicks = 0;

  // The menu flag is set before the button is shown, and it decides which keys open the popup: see
  // the key test below.
  explicit SplitButton(bool menu) {
    f.window.menu = menu;
    f.window.bar.font.setPointSize(8);
    button->SetButtonStyle(bsDropDown);
    button->SetDropDownMenu(popup);
    button->OnClick = [this](TbxBarItem&) { ++clicks; };
    f.Show({button});
    control = f.At<TbxBarButtonControl>(0);
    // The rectangle is given by hand, 34 wide and 22 high from x = 10. The cursor points in the
    // tests are chosen against it: x = 12 is on the face, x = 43 is the last column of the arrow.
    f.window.rects[control] = {10, 0, 44, 22};
  }
};

TEST(BarWindowButtonControl, ASplitButtonDropsDownFromItsArrowOrKeysAndRunsFromItsFace) {
  SplitButton split(false);
  TbxBarButtonControl* control = split.control;
  EXPECT_EQ(control->GetWidth(), 6 * 4 + 8 + control->GetArrowWidth());  // caption, points, arrow
  // A press on the face draws it pushed and opens nothing; the click runs the command.
  split.f.window.buttonDown = true;
  // No mouse events are sent; the control learns about the press by asking the window for the
  // button state and cursor, so both are set first.
  split.f.window.cursor = {12, 5};
  control->ControlPress(true);
  EXPECT_EQ(split.menus.Opened(), 0);
  control->ControlClick();
  EXPECT_EQ(split.clicks, 1);
  // A press on the arrow strip opens the popup's window below the button.
  split.f.window.cursor = {43, 5};
  control->ControlPress(true);
  ASSERT_EQ(split.menus.Opened(), 1);
  EXPECT_EQ(split.menus.log.opened[0], &split.popup->ItemLinks());
  // The popup hangs from the button's lower left corner, (10, 22), and is told the height of 22 as
  // well.
  EXPECT_EQ(split.menus.log.places[0].Pos, split.f.window.MapToScreen({10, 22}));
  EXPECT_EQ(split.menus.log.places[0].OwnerHeight, 22);
  EXPECT_TRUE(control->Dropped());
  control->ControlClick();  // nothing while dropped
  EXPECT_EQ(split.clicks, 1);
  // Leaving the button is what closes its popup; after that the control can drop down again.
  control->ControlInactivate(true);
  EXPECT_FALSE(control->Dropped());
  EXPECT_EQ(split.menus.log.closed, 1);
  // Down on a toolbar opens it too.
  control->KeyDown(VK_DOWN);
  // The total is 2 because the earlier opening from the arrow still counts.
  EXPECT_EQ(split.menus.Opened(), 2);
}

// A menu opens beside its row on a toolbar's vertical keys or a menu's Right key: on a bar Up and
// Down are taken and Right is left to the bar, while in a menu only Right is wanted of the keys
// tried. The flag goes to the constructor, so every case builds a new button.
TEST(BarWindowButtonControl, ASplitButtonWantsTheKeysThatOpenItsMenu) {
  struct Case {
    bool menu;
    TKeyCode key;
    bool wanted;
  } cases[] = {{false, VK_DOWN, true}, {false, VK_UP, true},   {false, VK_RIGHT, false},
               {true, VK_RIGHT, true}, {true, VK_DOWN, false}, {true, VK_LEFT, false}};
  for (const Case& c : cases) {
    SplitButton split(c.menu);
    EXPECT_EQ(split.control->WantsKey(c.key), c.wanted) << c.menu << " " << c.key;
  }
}

TEST(BarWindowButtonControl, MeasuresCaptionsWithoutAcceleratorsAndShortCutsInMenus) {
  ControlForm f;
  f.window.bar.font.setPointSize(8);
  auto* open = f.Make<TbxBarButton>("Open", "&Open...");
  open->SetShortCut(ShortCut('O', ssCtrl));
  f.Show({open});
  auto* control = f.At<TbxBarButtonControl>(0);
  // A toolbar shows a standard button without image as its caption: text plus point size.
  EXPECT_EQ(control->PaintStyle(), psCaption);
  // The ampersand is not counted: "Open..." has 7 characters, so 42 pixels plus 8 points make 50.
  EXPECT_EQ(control->GetWidth(), 6 * 7 + 8);
  f.window.menu = true;
  const int row = f.window.textHeight;
  const int shortCut = 6 * static_cast<int>(ShortCutToText(open->ShortCut()).size());
  EXPECT_EQ(ShortCutToText(open->ShortCut()), "Ctrl+O");
  // With a text height of 13 the sum is 42 + 26 + 6 + 36 + 13 - 6 = 117, where 36 is the six
  // characters of "Ctrl+O".
  EXPECT_EQ(control->GetWidth(), 6 * 7 + 2 * row + 6 + shortCut + row - 6);
}

// Selection alone does not highlight a disabled button: under the mouse it stays plain, but a
// keyboard user has to see where the selection has got to.
TEST(BarWindowButtonControl, ADisabledControlIsHighlightedOnlyWhenReachedByKeyboard) {
  ControlForm f;
  auto* button = f.Make<TbxBarButton>("Off", "Off");
  button->SetEnabled(false);
  f.Show({button});
  auto* control = f.At<TbxBarButtonControl>(0);
  f.window.selected = control;
  control->SelectedByMouse = true;
  EXPECT_FALSE(control->IsHighlighted());
  control->SelectedByMouse = false;
  EXPECT_TRUE(control->IsHighlighted());
}

// A change that affects the size asks for one layout and no separate repaint; switching the
// drop-down off only repaints. Each case starts with a new button, so the two rows expecting
// nothing set a value the button already has.
TEST(BarWindowButtonControl, ButtonPropertiesReachTheShownControlsOnlyWhenTheyChange) {
  struct Case {
    const char* name;
    std::function<void(TbxBarButton&)> change;
    int layouts;
    int repaints;
  } cases[] = {
      {"paint style", [](TbxBarButton& b) { b.SetPaintStyle(psCaptionGlyph); }, 1, 0},
      {"same paint style", [](TbxBarButton& b) { b.SetPaintStyle(psStandard); }, 0, 0},
      {"split style", [](TbxBarButton& b) { b.SetButtonStyle(bsDropDown); }, 1, 0},
      {"lowered", [](TbxBarButton& b) { b.SetLowered(true); }, 1, 0},
      {"drop-down off", [](TbxBarButton& b) { b.SetDropDownEnabled(false); }, 0, 1},
      {"drop-down on again", [](TbxBarButton& b) { b.SetDropDownEnabled(true); }, 0, 0},
  };
  for (const Case& c : cases) {
    ControlForm f;
    auto* button = f.Make<TbxBarButton>("Save", "Save");
    f.Show({button});
    // Showing the button may itself lay out or repaint, so both counters start again from zero
    // here.
    f.window.layouts = f.window.repaints = 0;
    c.change(*button);
    EXPECT_EQ(f.window.layouts, c.layouts) << c.name;
    EXPECT_EQ(f.window.repaints, c.repaints) << c.name;
  }
}

TEST(BarWindowButtonControl, APaintStyleOfTheLinkWinsOverTheButtonsAndLaysTheBarOut) {
  ControlForm f;
  auto* button = f.Make<TbxBarButton>("Save", "Save");
  f.Show({button});
  TbxBarItemLink* link = f.bar->ItemLinks().Items(0);
  f.window.layouts = 0;
  link->SetUserPaintStyle(psCaptionGlyph);
  EXPECT_EQ(f.window.layouts, 1);
  button->SetPaintStyle(psCaption);
  // The count stays at 1: the link's own style hides the button's, so changing the latter alters
  // nothing on this bar.
  EXPECT_EQ(f.window.layouts, 1);
  EXPECT_EQ(f.At<TbxBarButtonControl>(0)->PaintStyle(), psCaptionGlyph);
}

// Being down belongs to the checked style and its group. Moving to another group or leaving the
// style must release the button, and the shown control has to be repainted to match.
TEST(BarWindowButtonControl, ChangingTheGroupOrStyleReleasesADownButtonAndRepaintsIt) {
  for (bool byGroup : {true, false}) {
    ControlForm f;
    auto* button = f.Make<TbxBarButton>("Bold", "Bold");
    button->SetButtonStyle(bsChecked);
    button->SetDown(true);
    f.Show({button});
    f.window.repaints = 0;
    if (byGroup)
      button->SetGroupIndex(3);
    else
      button->SetButtonStyle(bsDefault);
    EXPECT_FALSE(button->Down()) << byGroup;
    EXPECT_FALSE(f.At<TbxBarButtonControl>(0)->IsButtonDown()) << byGroup;
    // At least one repaint is asked for, not exactly one, as setting the property and releasing
    // the button may each cause one.
    EXPECT_GE(f.window.repaints, 1) << byGroup;
  }
}

// An accelerator works on a toolbar only if the caption that carries it is visible. The standard
// style therefore gains or loses it with the image, while caption with glyph keeps it beside one.
TEST(BarWindowButtonControl, AToolbarButtonShownAsItsCaptionTakesItsAccelerator) {
  struct Case {
    TbxBarPaintStyle style;
    bool image;
    bool accelerator;
  } cases[] = {{psStandard, false, true},  // shown as its caption
               {psStandard, true, false},  // shown as its image
               {psCaptionGlyph, true, true},
               {psCaptionInMenu, false, false}};
  for (const Case& c : cases) {
    ControlForm f;
    auto* button = f.Make<TbxBarButton>("Open", "&Open");
    button->SetPaintStyle(c.style);
    if (c.image) {
      QImage glyph(16, 16, QImage::Format_RGB32);
      glyph.fill(Qt::red);
      button->SetGlyph(glyph);
    }
    f.Show({button});
    EXPECT_EQ(button->CanUseAccelerator(*f.bar->ItemLinks().Items(0)), c.accelerator)
        << c.style << " " << c.image;
  }
}

// Lowering adds a line of one pixel on every side, so width and height each grow by 2 over the
// sizes measured first. The lower right line is light in the standard look and dark in the flat
// one.
TEST(BarWindowButtonControl, ALoweredButtonIsMeasuredAndDrawnInsideItsSunkenFrame) {
  struct Case {
    TbxBarManagerStyle style;
    TColor bottomRight;
  } cases[] = {{bmsStandard, clBtnHighlight}, {bmsFlat, clBtnShadow}};
  for (const Case& c : cases) {
    for (bool menu : {false, true}) {
      ControlForm f;
      f.manager->Look().SetStyle(c.style);
      f.window.menu = menu;
      f.window.bar.font.setPointSize(8);
      auto* button = f.Make<TbxBarButton>("Save", "Save");
      f.Show({button});
      auto* control = f.At<TbxBarButtonControl>(0);
      const int width = control->GetWidth(), height = control->GetHeight();
      button->SetLowered(true);
      EXPECT_EQ(control->GetWidth(), width + 2) << c.style << menu;
      EXPECT_EQ(control->GetHeight(), height + 2) << c.style << menu;
      // The lowered button is width + 2 across and is painted at (2, 2), so 6 extra pixels leave a
      // black margin of 2 on each side.
      QImage image(width + 6, height + 6, QImage::Format_RGB32);
      image.fill(Qt::black);
      {
        // The inner block ends the painter before any pixel is read from the image.
        QPainter painter(&image);
        TDC dc(painter);
        control->Paint(dc, {2, 2, 2 + width + 2, 2 + height + 2}, menu ? ptMenu : ptHorizontal);
      }
      EXPECT_EQ(image.pixel(2, 2), ColorToQColor(clBtnShadow).rgb()) << c.style << menu;
      // The rectangle's right and bottom are exclusive, so its last pixel is one less than 2 +
      // width + 2 across, and likewise down.
      EXPECT_EQ(image.pixel(2 + width + 1, 2 + height + 1), ColorToQColor(c.bottomRight).rgb())
          << c.style << menu;
    }
  }
}

}  // namespace
}  // namespace barstest
