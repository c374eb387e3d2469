// The commands list's painters: their colour tables, the command's glyph, the drop-down part,
// the combo button and the focus rectangle, drawn into images.
#include <QImage>
#include <QPainter>

#include "bars/items/edititems.h"
#include "bars/items/subitem.h"
#include "bars/paint/flatcolors.h"
#include "barsext/customize/formpainter.h"
#include "look/office11colors.h"
#include "tests/bars/toolbar_fixture.h"

namespace {

using barstest::ToolbarForm;

// The Enhanced kind is left out because it shares the Standard painter, as the colour table test
// confirms.
constexpr TbxPainterKind kLooks[] = {TbxPainterKind::Standard, TbxPainterKind::Flat,
                                     TbxPainterKind::Office11, TbxPainterKind::XP};
constexpr int kWidth = 220, kHeight = 22;

// Draws one entry of the commands list into an image. The tests then probe single pixels, or
// compare two drawings that differ in one property so that any difference comes from that
// property.
class CustomizingFormPainters : public ToolbarForm {
 protected:
  QImage Draw(TbxPainterKind look, const TbxBarItem& item, bool selected, bool focused = false) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. The fixed fill makes two drawings equal wherever the
    // painter leaves the image alone, and magenta stands out from the colours expected here.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    TDC dc(painter);
    QFont font(testfonts::Proportional());
    // A size in pixels keeps the text the same whatever the screen's resolution.
    font.setPixelSize(11);
    dc.SetFont(font);
    const TbxBarCustomizingFormPainter& formPainter = TbxBarCustomizingFormPainter::For(look);
    const TRect rect{0, 0, kWidth, kHeight};
    const std::string caption = item.Caption();
    // The painter has separate calls for edits and for other items. The dynamic type decides, so
    // classes derived from TbxBarEdit are drawn as edits too.
    if (dynamic_cast<const TbxBarEdit*>(&item))
      formPainter.DrawEditItem(dc, rect, selected, caption, item);
    else
      formPainter.DrawButtonItem(dc, rect, selected, caption, item);
    // The focus rectangle is a second call over the finished entry, so drawings with and without
    // focus differ by that call alone.
    if (focused) formPainter.DrawFocusRect(dc, rect, item);
    return image;
  }
  template <class T>
  T& Item(const char* caption) {
    auto* item = new T(form.get());
    item->SetCaption(caption);
    return *item;
  }
  // The right bound is exclusive: Part(image, 207, 220) gives the 13 columns 207 to 219 over the
  // full height.
  static QImage Part(const QImage& image, int left, int right) {
    return image.copy(left, 0, right - left, kHeight);
  }
};

TEST_F(CustomizingFormPainters, ColourTablesFollowTheLookAndTheSelection) {
  const TOffice11Colors& o11 = Office11Colors();
  const TColor selection = GetFlatSelectionColor();
  // The colour pairs are indexed with the bool itself: false picks the first colour and true the
  // second.
  const struct {
    TbxPainterKind look;
    TColor background[2], text[2];  // not selected, selected
  } cases[] = {
      {TbxPainterKind::Standard, {clBtnFace, clHighlight}, {clBtnText, clHighlightText}},
      {TbxPainterKind::XP, {clBtnFace, clHighlight}, {clBtnText, clHighlightText}},
      {TbxPainterKind::Flat, {clWindow, selection}, {clBtnText, clBtnText}},
      {TbxPainterKind::Office11,
       {o11.MenuColor, o11.SelectedColor},
       {o11.TextColor, o11.TextColor}},
  };
  for (const auto& c : cases)
    for (bool selected : {false, true}) {
      const TbxBarCustomizingFormPainter& painter = TbxBarCustomizingFormPainter::For(c.look);
      EXPECT_EQ(painter.GetBackgroundColor(selected), c.background[selected])
          << int(c.look) << selected;
      EXPECT_EQ(painter.GetTextColor(selected), c.text[selected]) << int(c.look) << selected;
    }
  // The enhanced item painter has no list painter of its own.
  EXPECT_EQ(&TbxBarCustomizingFormPainter::For(TbxPainterKind::Enhanced),
            &TbxBarCustomizingFormPainter::For(TbxPainterKind::Standard));
}

TEST_F(CustomizingFormPainters, OnAWhiteButtonFaceSelectedTextAndArrowsAreWhite) {
  QPalette white = ClassicPalette();
  // With a white button face, clBtnFace is white as well. Selected text in the Flat and Office11
  // looks must then take that colour in place of the ordinary text colour given in the table
  // above.
  white.setColor(QPalette::Button, Qt::white);
  QApplication::setPalette(white);
  for (TbxPainterKind look : {TbxPainterKind::Flat, TbxPainterKind::Office11})
    EXPECT_EQ(TbxBarCustomizingFormPainter::For(look).GetTextColor(true), clBtnFace);
  auto& sub = Item<TbxBarSubItem>("Sub");
  const QImage image = Draw(TbxPainterKind::Flat, sub, true);
  // The arrow's tip column lies at the entry's right edge less 6.
  EXPECT_EQ(image.pixel(kWidth - 9, 10) & 0xFFFFFF, 0xFFFFFFu);
}

// Sixty W's at 11 pixels are far wider than the 220-pixel entry, so without clipping the long
// caption would run into the arrow. The short caption cannot reach that far and serves as the
// reference: columns 207 to 219 must be identical in both drawings.
TEST_F(CustomizingFormPainters, ADropDownCaptionNeverEntersItsArrowPart) {
  auto& shortOne = Item<TbxBarButton>("A");
  auto& longOne = Item<TbxBarButton>(std::string(60, 'W').c_str());
  for (TbxBarButton* button : {&shortOne, &longOne}) button->SetButtonStyle(bsDropDown);
  for (TbxPainterKind look : kLooks)
    for (bool selected : {false, true})
      EXPECT_EQ(Part(Draw(look, shortOne, selected), kWidth - 13, kWidth),
                Part(Draw(look, longOne, selected), kWidth - 13, kWidth))
          << int(look) << selected;
}

TEST_F(CustomizingFormPainters, AComboHasATwelvePixelButtonAndAPlainEditNone) {
  // Both items have the same caption, so the drawings may differ only where the combo has its
  // button.
  auto& edit = Item<TbxBarEdit>("E");
  auto& combo = Item<TbxBarCombo>("E");
  const QRgb window = ColorToQColor(clWindow).rgb();
  for (TbxPainterKind look :
       {TbxPainterKind::Standard, TbxPainterKind::Flat, TbxPainterKind::Office11}) {
    const QImage plain = Draw(look, edit, false), withButton = Draw(look, combo, false);
    // The plain box is white to its frame; the combo's box ends where its button starts, and
    // the button shows the down triangle (and, but in the flat look, its own face).
    EXPECT_EQ(withButton.pixel(kWidth - 15, 11), window) << int(look);
    // Counts the pixels that are not window-coloured in columns 208 to 216 and rows 3 to 18,
    // inside the frame. The plain edit must have none there, and the combo at least enough for a
    // small triangle.
    int plainMarks = 0, buttonMarks = 0;
    for (int x = kWidth - 12; x < kWidth - 3; ++x)
      for (int y = 3; y < kHeight - 3; ++y) {
        plainMarks += plain.pixel(x, y) != window;
        buttonMarks += withButton.pixel(x, y) != window;
      }
    EXPECT_EQ(plainMarks, 0) << int(look);
    EXPECT_GE(buttonMarks, 6) << int(look);
    // Left of column 204 the button must have no influence at all, neither on the caption nor on
    // the box.
    EXPECT_EQ(Part(plain, 0, kWidth - 16), Part(withButton, 0, kWidth - 16)) << int(look);
  }
}

TEST_F(CustomizingFormPainters, OnlyTheStandardAndXPLooksDrawAFocusRectangle) {
  auto& button = Item<TbxBarButton>("Button");
  for (TbxPainterKind look : kLooks)
    for (bool selected : {false, true}) {
      // Draws the same entry twice, without and with the focus call. If the images are equal, the
      // look draws no focus rectangle.
      const bool drawn = Draw(look, button, selected) != Draw(look, button, selected, true);
      EXPECT_EQ(drawn, look == TbxPainterKind::Standard || look == TbxPainterKind::XP)
          << int(look) << selected;
    }
}

TEST_F(CustomizingFormPainters, ASelectedButtonWithoutGlyphHasItsColumnInTheSelectedColour) {
  auto& button = Item<TbxBarButton>("");
  const QRgb highlight = ColorToQColor(clHighlight).rgb();
  for (TbxPainterKind look : {TbxPainterKind::Standard, TbxPainterKind::XP}) {
    const QImage image = Draw(look, button, true);
    // The entry has neither caption nor image, so any other colour would be a gap in the fill. The
    // points are the top left corner, the middle of the glyph column, and the bottom row just past
    // the column's 23 pixels, where a seam would show.
    for (QPoint p : {QPoint(0, 0), QPoint(11, 11), QPoint(23, 21)})
      EXPECT_EQ(image.pixel(p), highlight) << int(look) << " " << p.x() << "," << p.y();
  }
}

}  // namespace

namespace {

// Adds an image list to the painter fixture. Its image has an opaque centre, to tell whether it
// was drawn, and one transparent corner, to tell whether the background shows through.
class CustomizingFormGlyphs : public CustomizingFormPainters {
 protected:
  void SetUp() override {
    CustomizingFormPainters::SetUp();
    // Blue but for its bottom-left pixel, which is transparent.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    image.setPixel(0, 15, 0);
    images.Add(image);
    manager->Images().SetImages(&images);
  }
  // The centre and the image's bottom-left pixel in the glyph column: 23 pixels wide in the
  // standard and XP looks, square in the others.
  static QPoint Centre(TbxPainterKind look) { return {ColumnWidth(look) / 2, 11}; }
  static int ColumnWidth(TbxPainterKind look) {
    return look == TbxPainterKind::Standard || look == TbxPainterKind::XP ? 23 : kHeight;
  }

  TImageList images;
};

TEST_F(CustomizingFormGlyphs, AButtonShowsItsOwnGlyphElseItsImageInTheColumn) {
  auto& imaged = Item<TbxBarButton>("Imaged");
  imaged.SetImageIndex(0);
  auto& ownGlyph = Item<TbxBarButton>("Own");
  // This item has both an image index and a glyph of its own, so a red centre proves that the
  // glyph takes precedence.
  ownGlyph.SetImageIndex(0);
  QImage red(16, 16, QImage::Format_RGB32);
  red.fill(Qt::red);
  red.setPixel(0, 15, qRgb(0, 255, 0));
  ownGlyph.SetGlyph(red);
  // The same caption, so only the column may differ.
  auto& outOfList = Item<TbxBarButton>("Imaged");
  // The list holds one image, so index 1 is out of range. The entry must be drawn as if it had no
  // image, which also makes it the reference for an empty column.
  outOfList.SetImageIndex(1);
  const QRgb blue = qRgb(0, 0, 255), redPixel = qRgb(255, 0, 0);
  for (TbxPainterKind look : kLooks)
    for (bool selected : {false, true}) {
      SCOPED_TRACE(testing::Message() << int(look) << " " << selected);
      const QPoint centre = Centre(look);
      const QImage withImage = Draw(look, imaged, selected);
      EXPECT_EQ(withImage.pixel(centre) & 0xFFFFFF, blue & 0xFFFFFF);
      EXPECT_EQ(Draw(look, ownGlyph, selected).pixel(centre) & 0xFFFFFF, redPixel & 0xFFFFFF);
      const QImage without = Draw(look, outOfList, selected);
      EXPECT_NE(without.pixel(centre) & 0xFFFFFF, blue & 0xFFFFFF);
      // The transparent corner shows the column, and nothing of the image reaches the caption.
      const int left = (ColumnWidth(look) - 16) / 2;
      if (!selected) {
        EXPECT_EQ(withImage.pixel(left, 3 + 15), without.pixel(left, 3 + 15));
      }
      // Starts one pixel past the column, at 24 in the Standard and XP looks and at 23 in the
      // others.
      EXPECT_EQ(Part(withImage, ColumnWidth(look) + 1, kWidth),
                Part(without, ColumnWidth(look) + 1, kWidth));
    }
}

TEST_F(CustomizingFormGlyphs, TheXPFocusRectangleLeavesAGlyphColumnOut) {
  auto& imaged = Item<TbxBarButton>("Imaged");
  imaged.SetImageIndex(0);
  auto& plain = Item<TbxBarButton>("Plain");
  // Finds where the focus rectangle begins. The outer loop runs over the columns, so the first
  // difference found is the leftmost one; -1 means the two drawings are equal.
  const auto firstChangedColumn = [&](TbxBarItem& item) {
    const QImage without = Draw(TbxPainterKind::XP, item, false);
    const QImage with = Draw(TbxPainterKind::XP, item, false, true);
    for (int x = 0; x < kWidth; ++x)
      for (int y = 0; y < kHeight; ++y)
        if (without.pixel(x, y) != with.pixel(x, y)) return x;
    return -1;
  };
  // With an image the rectangle begins one pixel after the 23-pixel glyph column; without one it
  // spans the entry from its left edge.
  EXPECT_EQ(firstChangedColumn(imaged), 24);
  EXPECT_EQ(firstChangedColumn(plain), 0);
}

}  // namespace
