// Which brushes and colours each look chooses for an item's states.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "bars/model/manager.h"
#include "bars/paint/enhancedpainter.h"
#include "bars/paint/office11painter.h"
#include "bars/paint/painters.h"
#include "bars/paint/xppainter.h"
#include "look/office11colors.h"
#include "look/thememanager.h"
#include "platform/style/syscolors.h"
#include "tests/bars/painter_fakes.h"
#include "tests/support/fake_visual_style.h"

namespace {

// Asks the painters for their choices and compares the answers with tables of rows. The brush,
// text colour and face plan tests draw nothing, while the themed button, grip and close button
// tests install a recording visual style and compare the theme calls it logged. Rows are applied
// to item_ or to a bar one after another, so a flag set by one row stays until another overwrites
// it. The palette belongs to the whole application, so SetUp saves it and TearDown puts it back.
class BarPainterDecisions : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = QApplication::palette();
    UsePalette(ClassicPalette());
    item_.bar.barBrush = kBar;
    item_.bar.ownerBrush = kOwner;
    item_.bar.backgroundBrush = kBackground;
  }
  void TearDown() override { UsePalette(saved_); }

  // The Office-2003 colours are recalculated after the palette is set, so that both agree;
  // changing the palette alone would leave the old colour set in use.
  static void UsePalette(const QPalette& palette) {
    QApplication::setPalette(palette);
    RecalcOffice11Resources();
  }
  // Changes the Button role alone, in all colour groups; the other roles stay classic, and
  // TearDown undoes it.
  static void UseWhiteButtonFace() {
    QPalette white = ClassicPalette();
    white.setColor(QPalette::Button, Qt::white);
    UsePalette(white);
  }

  // Three different colours, so that a matching brush shows which of the bar's brushes the painter
  // picked.
  const TbxBrush kBar = TbxBrush::Solid(RGB(1, 1, 1));
  const TbxBrush kOwner = TbxBrush::Solid(RGB(2, 2, 2));
  const TbxBrush kBackground = TbxBrush::Solid(RGB(3, 3, 3));
  FakePaintedItem item_;
  QPalette saved_;
};

// One expected brush. The enabled flag is written into the item, while type and state are passed
// to the painter.
struct GlyphBrushRow {
  const char* name;
  TbxPaintType type;
  TbxGlyphState state;
  bool enabled;
  TbxBrush expected;
};

// The arguments are selected, down, pressed. The row names call a selected item hot and a down one
// checked or open, so Glyph(true, true, false) is hot and checked.
TbxGlyphState Glyph(bool selected, bool down, bool pressed) {
  TbxGlyphState state;
  state.Selected = selected;
  state.Down = down;
  state.Pressed = pressed;
  return state;
}

// Works on a copy and overwrites all three flags. In the rows, 0, 0, 1 marks a split button, 0, 1,
// 0 a static item and 1, 0, 0 an item without a glyph.
TbxGlyphState With(TbxGlyphState state, bool noGlyph, bool isStatic, bool dropDown2) {
  state.NoGlyph = noGlyph;
  state.Static = isStatic;
  state.DropDown2 = dropDown2;
  return state;
}

// Compares Kind and Color one by one, so that a failure names the part that differs. The item
// keeps the last row's enabled flag afterwards.
void ExpectGlyphBrushes(const TbxBarItemControlPainter& painter, FakePaintedItem& item,
                        const std::vector<GlyphBrushRow>& rows) {
  for (const GlyphBrushRow& row : rows) {
    item.enabled = row.enabled;
    const TbxBrush brush = painter.GetGlyphBrush(item, row.type, row.state);
    EXPECT_EQ(brush.Kind, row.expected.Kind) << row.name;
    EXPECT_EQ(brush.Color, row.expected.Color) << row.name;
  }
}

// An open split button takes the owner's brush; a hot item that is pressed or checked takes the
// pressed brush, and only then do plain hot and plain checked count. An idle item in a menu gets
// the toolbars brush unless it is static.
TEST_F(BarPainterDecisions, FlatGlyphBrushesFollowTheStateFromTheTop) {
  // The cast is not checked at run time; it relies on BarPainter returning the flat class for this
  // kind.
  const auto& flat =
      static_cast<const TbxBarItemControlFlatPainter&>(BarPainter(TbxPainterKind::Flat));
  const TbxBrush pressed = flat.GetPressedBrush(item_.bar);
  const TbxBrush selected = flat.GetSelectedBrush(item_.bar);
  const TbxBrush checked = flat.GetCheckedBrush(item_.bar);
  const TbxBrush toolbars = flat.GetToolbarsBrush();
  // If these pairs were equal, the rows for hot and pressed, or for checked and idle in a menu,
  // could not be told apart.
  EXPECT_NE(pressed, selected);
  EXPECT_NE(checked, toolbars);
  ExpectGlyphBrushes(
      flat, item_,
      {
          {"open split button", ptHorizontal, With(Glyph(false, true, false), 0, 0, 1), 1, kOwner},
          {"hot and pressed", ptHorizontal, Glyph(true, false, true), 1, pressed},
          {"hot and checked", ptHorizontal, Glyph(true, true, false), 1, pressed},
          {"hot", ptHorizontal, Glyph(true, false, false), 1, selected},
          {"checked", ptHorizontal, Glyph(false, true, false), 1, checked},
          {"idle on a bar", ptHorizontal, Glyph(false, false, false), 1, kBar},
          {"idle static in a menu", ptMenu, With(Glyph(false, false, false), 0, 1, 0), 1, kBar},
          {"idle in a menu", ptMenu, Glyph(false, false, false), 1, toolbars},
      });
}

// The dither needs a checked item that is enabled and not hot: being hot turns it into the button
// face, being disabled into the bar's brush. The highlight brush needs a hot item without a glyph
// in a menu; on a toolbar, or with an image, the bar's brush stays.
TEST_F(BarPainterDecisions, StandardGlyphBrushesPutCheckedButtonsOnTheDither) {
  const TbxBarItemControlPainter& standard = BarPainter(TbxPainterKind::Standard);
  ExpectGlyphBrushes(
      standard, item_,
      {
          {"checked", ptHorizontal, Glyph(false, true, false), 1, TbxBrush::Dither()},
          {"checked, hot", ptHorizontal, Glyph(true, true, false), 1,
           TbxBrush::System(COLOR_BTNFACE)},
          {"checked, disabled", ptHorizontal, Glyph(false, true, false), 0, kBar},
          {"hot glyph-less menu item", ptMenu, With(Glyph(true, false, false), 1, 0, 0), 1,
           TbxBrush::System(COLOR_HIGHLIGHT)},
          {"hot glyph-less toolbar item", ptHorizontal, With(Glyph(true, false, false), 1, 0, 0), 1,
           kBar},
          {"hot menu item with image", ptMenu, Glyph(true, false, false), 1, kBar},
      });
  // The enhanced look keeps the standard choices.
  ExpectGlyphBrushes(BarPainter(TbxPainterKind::Enhanced), item_,
                     {{"checked", ptHorizontal, Glyph(false, true, false), 1, TbxBrush::Dither()}});
}

// The open split button is also hot here and still gets the owner's brush, so that case comes
// before the hot ones. Idle menu items take the bar's background brush, where the flat look uses
// its toolbars brush.
TEST_F(BarPainterDecisions, Office11AndThemedGlyphBrushes) {
  const TbxBarItemControlPainter& office = BarPainter(TbxPainterKind::Office11);
  const TOffice11Colors& c = Office11Colors();
  ExpectGlyphBrushes(
      office, item_,
      {
          {"open split button, hot", ptHorizontal, With(Glyph(true, true, false), 0, 0, 1), 1,
           kOwner},
          {"hot and pressed", ptHorizontal, Glyph(true, false, true), 1,
           TbxBrush::Solid(c.DownColor)},
          {"hot", ptHorizontal, Glyph(true, false, false), 1, TbxBrush::Solid(c.SelectedColor)},
          {"checked", ptHorizontal, Glyph(false, true, false), 1, TbxBrush::Solid(c.CheckedColor)},
          {"idle on a bar", ptHorizontal, Glyph(false, false, false), 1, kBar},
          {"idle in a menu", ptMenu, Glyph(false, false, false), 1, kBackground},
      });
  // Being checked cancels the highlight of a hot glyph-less menu item, and a checked button on a
  // bar keeps the bar's brush.
  ExpectGlyphBrushes(
      BarPainter(TbxPainterKind::XP), item_,
      {
          {"hot glyph-less menu item", ptMenu, With(Glyph(true, false, false), 1, 0, 0), 1,
           TbxBrush::System(COLOR_HIGHLIGHT)},
          {"hot checked glyph-less menu item", ptMenu, With(Glyph(true, true, false), 1, 0, 0), 1,
           kBar},
          {"checked on a bar", ptHorizontal, Glyph(false, true, false), 1, kBar},
      });
}

// Here enabled, selected and down are arguments of the painter's call, so the item itself is not
// changed by a row.
struct TextColorRow {
  const char* name;
  TbxPaintType type;
  bool enabled, selected, down;
  TbxBrush brush;
  TColor text;
};

// With combo set, the whole table is asked through GetComboColors instead of GetTextColors.
void ExpectTextColors(const TbxBarItemControlPainter& painter, const FakePaintedItem& item,
                      const std::vector<TextColorRow>& rows, bool combo = false) {
  for (const TextColorRow& row : rows) {
    const TbxTextColors colors =
        combo ? painter.GetComboColors(item, row.type, row.enabled, row.selected, row.down)
              : painter.GetTextColors(item, row.type, row.enabled, row.selected, row.down);
    EXPECT_EQ(colors.Brush, row.brush) << row.name;
    EXPECT_EQ(colors.Text, row.text) << row.name;
  }
}

// Checked alone changes neither brush nor text; it takes hot and checked together to get the
// pressed brush with highlight text. A combo in a menu lies on the background brush, and a
// disabled one has shadow-coloured text.
TEST_F(BarPainterDecisions, FlatTextColoursTurnToHighlightTextOnlyOnThePressedBrush) {
  const TbxBarItemControlPainter& flat = BarPainter(TbxPainterKind::Flat);
  const TbxBrush pressed = flat.GetPressedBrush(item_.bar);
  const TbxBrush selected = flat.GetSelectedBrush(item_.bar);
  const TColor text = SystemColor(COLOR_BTNTEXT);
  const TColor highlightText = SystemColor(COLOR_HIGHLIGHTTEXT);
  ExpectTextColors(flat, item_,
                   {
                       {"idle", ptHorizontal, true, false, false, kBar, text},
                       {"checked", ptHorizontal, true, false, true, kBar, text},
                       {"hot", ptHorizontal, true, true, false, selected, text},
                       {"hot and checked", ptHorizontal, true, true, true, pressed, highlightText},
                   });
  ExpectTextColors(
      flat, item_,
      {
          {"combo in a menu", ptMenu, true, false, false, kBackground, text},
          {"disabled combo", ptHorizontal, false, false, false, kBar, SystemColor(COLOR_BTNSHADOW)},
      },
      true);
  // Switched last, because the colours above were read under the classic palette. On a white face
  // a merely hot item already takes the pressed brush, which is therefore asked for again instead
  // of reusing the earlier value.
  UseWhiteButtonFace();
  ExpectTextColors(flat, item_,
                   {{"hot on a white face", ptHorizontal, true, true, false,
                     flat.GetPressedBrush(item_.bar), highlightText}});
}

TEST_F(BarPainterDecisions, Office11TextColoursComeFromTheColourSet) {
  const TbxBarItemControlPainter& office = BarPainter(TbxPainterKind::Office11);
  const TOffice11Colors& c = Office11Colors();
  // The hot and checked row expects the system highlight text, which holds only without Luna, so
  // the test stops here if Luna is active.
  ASSERT_FALSE(IsLunaColorSchemeActive());
  ExpectTextColors(
      office, item_,
      {
          {"idle", ptHorizontal, true, false, false, kBar, c.TextColor},
          {"hot", ptHorizontal, true, true, false, TbxBrush::Solid(c.SelectedColor), c.TextColor},
          {"hot and checked without Luna", ptHorizontal, true, true, true,
           TbxBrush::Solid(c.DownColor), GetSysColor(COLOR_HIGHLIGHTTEXT)},
          {"disabled", ptHorizontal, false, true, false, TbxBrush::System(COLOR_BTNFACE),
           c.DisabledTextColor},
      });
  EXPECT_TRUE(office.HighlightsDownButtonText());
  // Disabled, not selected and not flat is the one combination that the base look embosses, so
  // equal colours here show that this look differs.
  const TbxCaptionColors caption = office.GetCaptionColors(item_, false, false, false);
  EXPECT_EQ(caption.Text, c.DisabledTextColor);
  EXPECT_EQ(caption.Shadow, caption.Text);  // never embossed
}

// Equal text and shadow colours mean a plain caption. Flat text ignores the selection, and a
// disabled caption is plain grey as soon as it is selected or flat; only the last row has two
// different colours.
TEST_F(BarPainterDecisions, BaseCaptionsAreEmbossedOnlyWhenDisabledAndIdle) {
  const TbxBarItemControlPainter& standard = BarPainter(TbxPainterKind::Standard);
  struct Row {
    const char* name;
    bool enabled, selected, flat;
    TColor text, shadow;
  };
  const TColor highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  const TColor text = GetSysColor(COLOR_BTNTEXT);
  const TColor gray = GetSysColor(COLOR_GRAYTEXT);
  const Row rows[] = {
      {"idle", true, false, false, text, text},
      {"selected", true, true, false, highlightText, highlightText},
      {"selected flat text", true, true, true, text, text},
      {"disabled selected", false, true, false, gray, gray},
      {"disabled flat text", false, false, true, gray, gray},
      {"disabled", false, false, false, GetSysColor(COLOR_BTNHIGHLIGHT),
       GetSysColor(COLOR_BTNSHADOW)},
  };
  for (const Row& row : rows) {
    const TbxCaptionColors colors =
        standard.GetCaptionColors(item_, row.enabled, row.selected, row.flat);
    EXPECT_EQ(colors.Text, row.text) << row.name;
    EXPECT_EQ(colors.Shadow, row.shadow) << row.name;
  }
}

// In the expected plans the first field is true when the button gets a face in the two colours
// that follow; otherwise both are clNone. The fourth is true for the vertical bar and the fifth
// for the hot menu item, which gets no face.
TEST_F(BarPainterDecisions, Office11ButtonFacesAndDockGradients) {
  const auto& office =
      static_cast<const TbxBarItemControlOffice11Painter&>(BarPainter(TbxPainterKind::Office11));
  const TOffice11Colors& c = Office11Colors();
  ASSERT_EQ(c.DownColor1, c.DownColor2);  // system colours: no Luna gradient
  struct Row {
    const char* name;
    bool quickMenu, subItem;
    TbxPaintType type;
    TbxGlyphState state;
    TbxFacePlan expected;
  };
  // An open sub item is also hot and down, yet takes the dropped colours. The quick menu repeats
  // one colour, so its faces have no gradient.
  const Row rows[] = {
      {"hot",
       false,
       false,
       ptHorizontal,
       Glyph(true, false, false),
       {true, c.HotColor1, c.HotColor2, false, false}},
      {"hot on a vertical bar",
       false,
       false,
       ptVertical,
       Glyph(true, false, false),
       {true, c.HotColor1, c.HotColor2, true, false}},
      {"hot and pressed",
       false,
       false,
       ptHorizontal,
       Glyph(true, false, true),
       {true, c.DownColor2, c.DownColor1, false, false}},
      {"checked",
       false,
       false,
       ptHorizontal,
       Glyph(false, true, false),
       {true, c.CheckedColor, c.CheckedColor, false, false}},
      {"open sub item",
       false,
       true,
       ptHorizontal,
       Glyph(true, true, false),
       {true, c.DroppedButtonColor1, c.DroppedButtonColor2, false, false}},
      {"quick menu, pressed",
       true,
       false,
       ptHorizontal,
       Glyph(true, false, true),
       {true, c.LightColor, c.LightColor, false, false}},
      {"quick menu, hot",
       true,
       false,
       ptHorizontal,
       Glyph(true, false, false),
       {true, c.HotColor1, c.HotColor1, false, false}},
      {"hot in a menu",
       false,
       false,
       ptMenu,
       Glyph(true, false, false),
       {false, clNone, clNone, false, true}},
      {"idle",
       false,
       false,
       ptHorizontal,
       Glyph(false, false, false),
       {false, clNone, clNone, false, false}},
  };
  // Both flags are assigned for each row, so the sub item and quick menu rows do not affect the
  // later ones.
  for (const Row& row : rows) {
    item_.bar.quickCustomizingMenu = row.quickMenu;
    item_.subItem = row.subItem;
    EXPECT_EQ(office.GlyphFacePlan(item_, row.type, row.state), row.expected) << row.name;
  }

  struct DockRow {
    TbxBarDockingStyle dock;
    TColor color1, color2;
  };
  // Top and left docks run from the first colour to the second; the right and bottom ones get one
  // colour twice, which makes them plain.
  const DockRow docks[] = {{dsTop, c.DockColor1, c.DockColor2},
                           {dsLeft, c.DockColor1, c.DockColor2},
                           {dsRight, c.DockColor1, c.DockColor1},
                           {dsBottom, c.DockColor2, c.DockColor2}};
  for (const DockRow& row : docks) {
    // Both are output parameters, declared inside the loop so that a result of the previous row
    // cannot satisfy this one.
    TColor color1 = 0, color2 = 0;
    TbxBarItemControlOffice11Painter::GetDockGradientColors(row.dock, color1, color2);
    EXPECT_EQ(color1, row.color1) << int(row.dock);
    EXPECT_EQ(color2, row.color2) << int(row.dock);
  }
}

// The two flags are a row's first and last line, and row counts from 0. A top dock drops the first
// line of its first row and the last line of its last, so a single row has neither. A left dock
// drops only the former, right and bottom docks only the latter, and borderless rows have no
// lines.
TEST_F(BarPainterDecisions, ThemedDockRowsLoseTheirOuterLines) {
  using Lines = TbxBarItemControlXPPainter::TDockRowLines;
  struct Row {
    TbxBarDockingStyle dock;
    int row, rows;
    bool borderless;
    Lines lines;
  };
  const Row rows[] = {
      {dsTop, 0, 2, false, {false, true}},    {dsTop, 1, 2, false, {true, false}},
      {dsTop, 0, 1, false, {false, false}},   {dsBottom, 0, 2, false, {true, true}},
      {dsBottom, 1, 2, false, {true, false}}, {dsLeft, 0, 2, false, {false, true}},
      {dsLeft, 1, 2, false, {true, true}},    {dsRight, 0, 2, false, {true, true}},
      {dsRight, 1, 2, false, {true, false}},  {dsBottom, 0, 2, true, {false, false}},
  };
  for (const Row& row : rows)
    EXPECT_EQ(TbxBarItemControlXPPainter::DockRowLines(row.dock, row.row, row.rows, row.borderless),
              row.lines)
        << int(row.dock) << " row " << row.row << " of " << row.rows;
}

TEST_F(BarPainterDecisions, ThemedButtonsTakeDisabledOverPressedOverCheckedOverHot) {
  TRecordingVisualStyle layer;
  // The style is installed by pointer to a local object, so it has to be removed before the test
  // ends. Closing the theme handles after installing keeps earlier ones from being used in place
  // of the recorder.
  InstallVisualStyle(&layer);
  CloseAllThemeHandles();
  const TbxBarItemControlPainter& xp = BarPainter(TbxPainterKind::XP);
  // A call reads as theme class, part, state and rectangle. Bounds(2, 3, 20, 18) takes width and
  // height, so the rectangle ends at 2 + 20 = 22 and 3 + 18 = 21.
  struct Row {
    const char* name;
    bool enabled;
    TbxGlyphState state;
    const char* call;
  };
  // A hot split button changes the part from 1 to 3 but keeps the hot state 2.
  TbxGlyphState split = Glyph(true, false, false);
  split.DropDown2 = true;
  // Each of the first five rows takes away the strongest condition of the one before: the same
  // three flags give state 4 when disabled and 3 when enabled, then 5 without pressed, 2 without
  // checked and 1 when idle.
  const Row rows[] = {
      {"disabled, pressed", false, Glyph(true, true, true), "draw ToolBar 1 4 2,3,22,21"},
      {"pressed and checked", true, Glyph(true, true, true), "draw ToolBar 1 3 2,3,22,21"},
      {"checked and hot", true, Glyph(true, true, false), "draw ToolBar 1 5 2,3,22,21"},
      {"hot", true, Glyph(true, false, false), "draw ToolBar 1 2 2,3,22,21"},
      {"idle", true, Glyph(false, false, false), "draw ToolBar 1 1 2,3,22,21"},
      {"hot split button", true, split, "draw ToolBar 3 2 2,3,22,21"},
  };
  QImage image(30, 30, QImage::Format_ARGB32);
  for (const Row& row : rows) {
    // Made anew for each row, since an image can have only one active painter at a time.
    QPainter painter(&image);
    TDC dc(painter);
    item_.enabled = row.enabled;
    layer.calls.clear();
    xp.DrawGlyphFrame(item_, dc, kBar, true, Bounds(2, 3, 20, 18), ptHorizontal, row.state);
    // Calling back() on an empty list is undefined, so the row must have logged something first.
    ASSERT_FALSE(layer.calls.empty()) << row.name;
    EXPECT_EQ(layer.calls.back(), row.call) << row.name;
  }
  CloseAllThemeHandles();
  InstallVisualStyle(nullptr);
}

TEST_F(BarPainterDecisions, ThemedGripAndCloseButtonAreThemeParts) {
  TRecordingVisualStyle layer;
  layer.partSize = QSize(5, 5);  // the gripper's width
  InstallVisualStyle(&layer);
  CloseAllThemeHandles();
  const TbxBarItemControlPainter& xp = BarPainter(TbxPainterKind::XP);
  FakePaintedBar bar;
  struct Row {
    const char* name;
    TbxBarDockingStyle dock;
    bool grip;
    int closeState;
    const char* call;  // the last theme call; "" for none
  };
  // In the 26 x 26 area the grip starts 2 pixels in and is as thick as the 5-pixel part, so it
  // spans 2 to 7 across and 2 to 24 along the bar. Close button states 0, 1 and 2 become theme
  // states 1, 2 and 3, in the rectangle as given.
  const Row rows[] = {
      {"grip of a horizontal bar", dsTop, true, 0, "draw Rebar 1 1 2,2,7,24"},
      {"grip of a vertical bar", dsLeft, true, 0, "draw Rebar 2 1 2,2,24,7"},
      {"no grip", dsTop, false, 0, ""},
      {"close button", dsNone, false, 0, "draw Window 19 1 3,4,16,17"},
      {"hot close button", dsNone, false, 1, "draw Window 19 2 3,4,16,17"},
      {"pressed close button", dsNone, false, 2, "draw Window 19 3 3,4,16,17"},
  };
  QImage image(40, 40, QImage::Format_ARGB32);
  for (const Row& row : rows) {
    QPainter painter(&image);
    TDC dc(painter);
    bar.dockingStyle = row.dock;
    bar.showsGrip = row.grip;
    bar.closeButtonState = row.closeState;
    layer.calls.clear();
    // dsNone marks the close button rows; the others draw the grip.
    if (row.dock == dsNone)
      xp.DrawCloseButton(bar, dc, {3, 4, 16, 17});
    else
      xp.DrawGrip(bar, dc, {0, 0, 26, 26}, kBar);
    const std::string last = layer.calls.empty() ? "" : layer.calls.back();
    EXPECT_EQ(last, row.call) << row.name;
    // Comparing the last call alone would miss a part drawn twice, so the draws are counted too:
    // one, or none where the expected call is empty.
    EXPECT_EQ(layer.Count("draw"), row.call[0] ? 1 : 0) << row.name;
  }
  // The caption checks below run with no visual style installed.
  CloseAllThemeHandles();
  InstallVisualStyle(nullptr);

  // The caption: the system's active or inactive caption colour, whatever the brush.
  for (const bool active : {true, false}) {
    bar.manager.formActive = active;
    // The black fill makes any pixel painted outside the caption show up.
    image.fill(Qt::black);
    QPainter painter(&image);
    TDC dc(painter);
    xp.DrawCaptionBackground(bar, dc, {0, 0, 40, 12}, kBar);
    // Ends the drawing before the pixels are read.
    painter.end();
    EXPECT_EQ(image.pixelColor(20, 6), ColorToQColor(active ? clActiveCaption : clInactiveCaption));
    // The caption's bottom edge, 12, is exclusive, so row 12 is the first one that must stay
    // black.
    EXPECT_EQ(image.pixelColor(20, 12), QColor(Qt::black));
  }
}

}  // namespace
