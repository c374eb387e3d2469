// The manager's switches that change how the bars look: a change reaches every shown bar window
// at once, without anything else laying the bars out again.
#include <functional>

#include "look/colormix.h"
#include "platform/style/color.h"
#include "platform/style/imagelist.h"
#include "tests/bars/toolbar_fixture.h"

namespace {

// Gives the manager a red 16-pixel image list and a 40-pixel one. The large size differs from a
// doubled small image, 32, so a test can tell an enlarged glyph from a real large image.
class BarWindowOptions : public barstest::ToolbarForm {
 protected:
  // The base SetUp has to run first, since the manager is used right after it.
  void SetUp() override {
    ToolbarForm::SetUp();
    images.Add(Square(16, 0xFFFF0000));
    large.Add(Square(40, 0xFF00FFFF));
    manager->Images().SetImages(&images);
    manager->Images().SetLargeImages(&large);
  }

  // Looks up the window and its first control on each call, so a call after a switch measures the
  // current layout.
  TRect ButtonRect(const TbxBar& bar) { return ItemRect(WindowOf(bar), ControlOf(bar, 0)); }

  TImageList images;
  TImageList large{40, 40};
};

// Each case shows a one-button bar, brings it to a starting state, probes it, flips one switch and
// probes again. No events are processed between the switch and the second probe, so a layout that
// is merely posted for later fails the test.
TEST_F(BarWindowOptions, EachSwitchReachesTheShownToolbarAtOnce) {
  const struct {
    const char* name;
    std::function<void()> prepare;
    std::function<void(TbxBarManager&)> change;
    // What the shown bar shows of the switch, and how much it grows.
    std::function<int(const TbxBar&)> probe;
    // The probe's value after the change minus the one before. Large icons take 16 pixels to 32, a
    // growth of 16; large images then take 32 to 40, a growth of 8; the arrow goes from 11 to 21,
    // a growth of 10.
    int growth;
  } cases[] = {
      {"large icons widen the button",
       {},
       [](auto& m) { m.Images().SetLargeIcons(true); },
       [this](const TbxBar& bar) { return ButtonRect(bar).Width(); },
       16},
      {"large icons make the docked bar taller",
       {},
       [](auto& m) { m.Images().SetLargeIcons(true); },
       [this](const TbxBar& bar) { return WindowOf(bar).height(); },
       16},
      {"large images give large icons their size",
       [this] { manager->Images().SetLargeIcons(true); },
       [](auto& m) { m.Images().SetUseLargeImagesForLargeIcons(true); },
       [this](const TbxBar& bar) { return ButtonRect(bar).Height(); }, 8},
      {"the arrow width widens a drop-down button",
       [this] { buttons[0]->SetButtonStyle(bsDropDown); },
       [](auto& m) { m.SetButtonArrowWidth(21); },
       [this](const TbxBar& bar) { return ButtonRect(bar).Width(); }, 10},
      {"a sunken border widens the dock",
       {},
       [](auto& m) { m.Docks().SetSunkenBorder(true); },
       [this](const TbxBar&) { return manager->Docks().EdgeDock(dsTop)->height(); },
       2},
      {"faded disabled images change the painter's shape colour",
       {},
       [](auto& m) { m.Images().SetMakeDisabledImagesFaded(true); },
       [this](const TbxBar& bar) {
         const TbxPaintedBar& painted = WindowOf(bar).PaintedBar();
         // Turns a colour into a number the table can compare: 0 while there is no shape colour, 1
         // once there is one, so the growth is 1.
         return manager->Look().Painter().GetFadedShapeColor(painted) == clNone ? 0 : 1;
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TbxBar& bar = OneButton();
    // Runs after OneButton because a step may use buttons[0]. Calling an empty std::function would
    // throw, hence the test.
    if (c.prepare) c.prepare();
    // Lets the effects of the preparation settle, so that they are not counted as growth.
    QApplication::processEvents();
    const int before = c.probe(bar);
    c.change(*manager);
    EXPECT_EQ(c.probe(bar) - before, c.growth);
    // All cases share one manager. The bar goes and the list is emptied so that buttons[0] is the
    // next case's own button, and the switches return to the values the growths are counted from,
    // such as 11 for the arrow.
    manager->Bars().Delete(bar.Index());
    buttons.clear();
    manager->Images().SetLargeIcons(false);
    manager->Images().SetUseLargeImagesForLargeIcons(false);
    manager->SetButtonArrowWidth(11);
    manager->Images().SetMakeDisabledImagesFaded(false);
    manager->Docks().SetSunkenBorder(false);
  }
}

TEST_F(BarWindowOptions, LargeIconsDoubleTheGlyphAndComeBack) {
  const TbxBar& bar = OneButton();
  const TRect small = ButtonRect(bar);
  // What the button adds around its 16-pixel glyph. It has to stay the same with large icons, so
  // the expected width is 32 plus this.
  const int extra = small.Width() - 16;
  manager->Images().SetLargeIcons(true);
  EXPECT_EQ(ButtonRect(bar).Width(), 32 + extra);
  EXPECT_EQ(ButtonRect(bar).Height(), small.Height() + 16);
  manager->Images().SetLargeIcons(false);
  EXPECT_EQ(ButtonRect(bar), small);
}

class BarWindowOptionsPixels : public BarWindowOptions,
                               public ::testing::WithParamInterface<TbxBarManagerStyle> {
 protected:
  void SetUp() override {
    BarWindowOptions::SetUp();
    manager->Look().SetStyle(GetParam());
  }
  // The colour of the middle of the button's face.
  QRgb GlyphMiddle(const TbxBar& bar) {
    const QPoint middle = ButtonRect(bar).ToQRect().center();
    return Grab(WindowOf(bar)).pixel(middle);
  }
};

TEST_P(BarWindowOptionsPixels, ADisabledGlyphIsFadedOnlyWithTheSwitch) {
  const TbxBar& bar = OneButton();
  buttons[0]->SetEnabled(false);
  // With the switch off, the middle of a disabled glyph has the plain shadow colour, with nothing
  // left of the image's red.
  EXPECT_EQ(GlyphMiddle(bar), ColorToQColor(clBtnShadow).rgb());
  manager->Images().SetMakeDisabledImagesFaded(true);
  // The red square tinted with the faded shape colour: its luminance 27 gives a grey of 84.
  const int shape = qRed(ColorToQColor(BlendColors(clBtnShadow, clWhite, 70)).rgb());
  // The weights add up to 256: three quarters shape colour and one quarter grey, which contributes
  // 64 * 84 / 256 = 21. A shape of 200 would give (38400 + 5376) / 256 = 171.
  const int tint = (192 * shape + 64 * 84) / 256;
  EXPECT_EQ(GlyphMiddle(bar), qRgb(tint, tint, tint));
  buttons[0]->SetEnabled(true);
  const QRgb enabled = GlyphMiddle(bar);
  EXPECT_TRUE(qRed(enabled) > 200 && qGreen(enabled) < 120) << "an enabled glyph keeps its red";
}

INSTANTIATE_TEST_SUITE_P(Looks, BarWindowOptionsPixels, ::testing::Values(bmsFlat, bmsEnhanced),
                         [](const auto& info) {
                           // GoogleTest needs distinct names made of letters, digits or
                           // underscores. Any style other than bmsFlat is called "Enhanced", so a
                           // third style in the list needs a name of its own here.
                           return std::string(info.param == bmsFlat ? "Flat" : "Enhanced");
                         });

// A main menu bar with its own close button, in the classic look.
class BarWindowOptionsCloseButton : public BarWindowOptions {
 protected:
  // The menu bar is set up before it is shown and the close button is switched on afterwards;
  // processing events then lets the window settle before a test grabs it.
  void SetUp() override {
    BarWindowOptions::SetUp();
    manager->Look().SetStyle(bmsStandard);
    mainMenu = &MakeBar({"Файл", "Правка"}, {});
    mainMenu->SetIsMainMenu(true);
    mainMenu->ShowMark = false;
    mainMenu->SetDockingStyle(dsTop);
    mainMenu->SetVisible(true);
    manager->SetShowCloseButton(true);
    QApplication::processEvents();
  }
  TbxBarControl& Menu() { return WindowOf(*mainMenu); }
  // The close button's top left pixel and its neighbour inside.
  std::pair<QRgb, QRgb> CloseCorner() {
    // The button's rectangle is relative to the client area, while the grabbed image covers the
    // whole window, so the client origin is added before pixels are read.
    const QPoint origin = Menu().ClientOrigin();
    const QPoint corner =
        Menu().GetMDIButtonRect(2).Offset(origin.x(), origin.y()).ToQRect().topLeft();
    const QImage image = Grab(Menu());
    return {image.pixel(corner), image.pixel(corner + QPoint(1, 1))};
  }

  TbxBar* mainMenu = nullptr;
};

TEST_F(BarWindowOptionsCloseButton, TheFlatCloseButtonHasAThinRaisedEdge) {
  const QRgb light = ColorToQColor(cl3DLight).rgb(),
             highlight = ColorToQColor(clBtnHighlight).rgb();
  // The raised edge is recognised by these two shades side by side; if the system colours were
  // equal, the comparison could not tell them apart.
  ASSERT_NE(light, highlight);
  EXPECT_EQ(CloseCorner(), std::make_pair(light, highlight)) << "the caption button's edge";
  manager->SetFlatCloseButton(true);
  EXPECT_TRUE(Menu().PaintedBar().Manager().FlatCloseButton());
  // The flat edge is one pixel thick: highlight at the corner and the button's face right inside
  // it, where the normal edge still has its second shade.
  EXPECT_EQ(CloseCorner(), std::make_pair(highlight, ColorToQColor(clBtnFace).rgb()));
  manager->SetFlatCloseButton(false);
  EXPECT_EQ(CloseCorner(), std::make_pair(light, highlight));
}

TEST_F(BarWindowOptionsCloseButton, SwitchingItDropsTheMenuBarsSelection) {
  Menu().SelectItemControl(ControlOf(*mainMenu, 1));
  // Without a selection to begin with, the null check at the end would prove nothing.
  ASSERT_EQ(Menu().SelectedControl(), ControlOf(*mainMenu, 1));
  manager->SetFlatCloseButton(true);
  EXPECT_EQ(Menu().SelectedControl(), nullptr);
}

}  // namespace
