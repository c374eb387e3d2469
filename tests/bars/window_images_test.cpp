// Images on toolbar buttons: which picture a control shows from the manager's image lists and its
// glyphs, how the lists' changes reach the bars, and where a standard button draws its image.
#include <memory>
#include <optional>

#include "platform/style/color.h"
#include "platform/style/imagelist.h"
#include "tests/bars/toolbar_fixture.h"

namespace {

// Opaque colours in 0xAARRGGBB form, a different one for each picture source, so that one pixel
// tells which source a control used.
constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00,
               kCyan = 0xFF00FFFF, kGray = 0xFF606060, kOrange = 0xFFFF8000, kTeal = 0xFF008080;

class BarWindowImages : public barstest::ToolbarForm {
 protected:
  void SetUp() override {
    ToolbarForm::SetUp();
    images.Add(Square(16, kRed));
    // The main list alone has a second picture; cases that read from the other lists have to keep
    // to index 0.
    images.Add(Square(16, kGreen));
    disabled.Add(Square(16, kBlue));
    hot.Add(Square(16, kYellow));
    large.Add(Square(32, kCyan));
    disabledLarge.Add(Square(32, kGray));
  }

  // The manager as the controls see it, which gives the button sizes; the bar needs a control at
  // index 0.
  const TbxPaintedManager& View(const TbxBar& bar) { return ControlOf(bar, 0)->Bar().Manager(); }

  // As members of the derived fixture these lists are destroyed before the manager in the base.
  // The manager lets go of a list that dies, as ListChangesLayTheButtonsOutAgain checks for the
  // main one.
  TImageList images;
  TImageList disabled;
  TImageList hot;
  TImageList large{32, 32};
  TImageList disabledLarge{32, 32};
};

// The colour at the middle of the image, or nullopt for a null image.
std::optional<QRgb> Middle(const QImage& image) {
  if (image.isNull()) return std::nullopt;
  return image.pixel(image.width() / 2, image.height() / 2);
}

TEST_F(BarWindowImages, TheControlsImageInEachState) {
  // A row names just what differs from an enabled button showing image 0 of the main list at 16
  // pixels. An empty color means that no image is expected.
  const struct {
    const char* name;
    bool enabled = true;
    bool disabledLists = false;
    bool largeIcons = false;
    bool useLargeImages = false;
    bool glyph = false;
    bool userGlyph = false;
    int index = 0;
    std::optional<QRgb> color;
    int size = 16;
    // Not the same as having an image: a disabled button without disabled images still returns the
    // red picture, but CanUseImages is false.
    bool canUseImages = true;
  } cases[] = {
      {.name = "enabled", .color = kRed},
      {.name = "second image", .index = 1, .color = kGreen},
      {.name = "disabled without disabled images",
       .enabled = false,
       .color = kRed,
       .canUseImages = false},
      {.name = "disabled with disabled images",
       .enabled = false,
       .disabledLists = true,
       .color = kBlue},
      {.name = "large icons without large images", .largeIcons = true, .color = kRed},
      {.name = "large icons with large images",
       .largeIcons = true,
       .useLargeImages = true,
       .color = kCyan,
       .size = 32},
      {.name = "disabled, large",
       .enabled = false,
       .disabledLists = true,
       .largeIcons = true,
       .useLargeImages = true,
       .color = kGray,
       .size = 32},
      {.name = "glyph over an image index", .glyph = true, .color = kOrange},
      {.name = "disabled glyph keeps its shape",
       .enabled = false,
       .disabledLists = true,
       .glyph = true,
       .color = kOrange,
       .canUseImages = false},
      {.name = "user glyph over the item's glyph",
       .glyph = true,
       .userGlyph = true,
       .color = kTeal},
      {.name = "index past the list", .index = 2, .color = std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The manager is shared by the rows, so each round writes all the settings, with null clearing
    // the disabled lists left by an earlier row.
    manager->Images().SetImages(&images);
    manager->Images().SetHotImages(&hot);
    manager->Images().SetLargeImages(&large);
    manager->Images().SetDisabledImages(c.disabledLists ? &disabled : nullptr);
    manager->Images().SetDisabledLargeImages(c.disabledLists ? &disabledLarge : nullptr);
    manager->Images().SetLargeIcons(c.largeIcons);
    manager->Images().SetUseLargeImagesForLargeIcons(c.useLargeImages);
    TbxBar& bar = OneButton();
    buttons[0]->SetImageIndex(c.index);
    buttons[0]->SetEnabled(c.enabled);
    if (c.glyph) buttons[0]->SetGlyph(Square(16, kOrange));
    // The user glyph belongs to the link and the glyph above to the item; with both set, the
    // link's is expected to win.
    if (c.userGlyph) bar.ItemLinks().Items(0)->SetUserGlyph(Square(16, kTeal));
    const TbxBarItemControl& control = *ControlOf(bar, 0);
    const QImage image = control.Image();
    EXPECT_EQ(Middle(image), c.color);
    if (c.color) {
      EXPECT_EQ(image.size(), QSize(c.size, c.size));
      EXPECT_EQ(control.CanUseImages(), c.canUseImages);
    }
    EXPECT_EQ(control.HasImage(), c.color.has_value());
    // The hot list is set in every round, yet no row expects its yellow: it is offered separately
    // from Image().
    EXPECT_EQ(control.GetHotImages(), &hot);
    manager->Bars().Delete(bar.Index());
    // The next round addresses its new button as buttons[0] again, so the old pointer has to go.
    buttons.clear();
  }
}

TEST_F(BarWindowImages, ListImagesShowTheBackgroundColourOutsideTheirShape) {
  manager->Images().SetImages(&images);
  const TbxBar& bar = OneButton();
  // (0, 15) is the bottom left pixel, outside the coloured square. Fuchsia is what the manager
  // uses until a background colour is set.
  EXPECT_EQ(ControlOf(bar, 0)->Image().pixel(0, 15), ColorToQColor(clFuchsia).rgb());
  manager->Images().SetImageListBkColor(clLime);
  EXPECT_EQ(ControlOf(bar, 0)->Image().pixel(0, 15), ColorToQColor(clLime).rgb());
}

TEST_F(BarWindowImages, TheHotButtonKeepsItsImage) {
  manager->Images().SetImages(&images);
  manager->Images().SetHotImages(&hot);
  const TbxBar& bar = OneButton();
  TbxBarControl& window = WindowOf(bar);
  const TRect item = ItemRect(window, ControlOf(bar, 0));
  MoveMouse(window, {(item.Left + item.Right) / 2, (item.Top + item.Bottom) / 2});
  // Makes sure the button really is hot; otherwise the red below would prove nothing.
  ASSERT_EQ(window.SelectedControl(), ControlOf(bar, 0));
  EXPECT_EQ(Middle(ControlOf(bar, 0)->Image()), kRed);
}

TEST_F(BarWindowImages, ListChangesLayTheButtonsOutAgain) {
  auto list = std::make_unique<TImageList>();
  manager->Images().SetImages(list.get());
  const TbxBar& bar = OneButton();
  TbxBarControl& window = WindowOf(bar);
  // Read once and compared with throughout: with an image the button is exactly this wide, without
  // one its caption makes it wider. No layout call is made in between, so the list's changes have
  // to reach the bar by themselves.
  const int buttonWidth = View(bar).ButtonWidth();
  // No image yet: laid out as its caption.
  EXPECT_GT(ItemRect(window, ControlOf(bar, 0)).Width(), buttonWidth);
  list->Add(Square(16, kRed));
  EXPECT_EQ(ItemRect(window, ControlOf(bar, 0)).Width(), buttonWidth);
  // Destroys the list while the manager still refers to it; the manager has to forget it and the
  // button go back to its caption.
  list.reset();
  EXPECT_EQ(manager->Images().Images(), nullptr);
  EXPECT_GT(ItemRect(window, ControlOf(bar, 0)).Width(), buttonWidth);
  manager->Images().SetImages(&images);
  EXPECT_EQ(ItemRect(window, ControlOf(bar, 0)).Width(), buttonWidth);
}

TEST_F(BarWindowImages, LargeImagesSetTheButtonSize) {
  manager->Images().SetLargeImages(&large);
  manager->Images().SetLargeIcons(true);
  const TbxBar& bar = OneButton();
  // What a button adds around its glyph. It has to stay the same when the glyph grows from 32 to
  // 40.
  const int extra = View(bar).ButtonWidth() - 32;
  EXPECT_EQ(manager->Images().GlyphSize(), 32);
  // Left without pictures on purpose of the check: the glyph size follows the list's dimensions,
  // not its contents.
  TImageList larger(40, 40);
  manager->Images().SetLargeImages(&larger);
  manager->Images().SetUseLargeImagesForLargeIcons(true);
  EXPECT_EQ(manager->Images().GlyphSize(), 40);
  EXPECT_EQ(View(bar).ButtonWidth(), 40 + extra);
}

// The bounding rectangle of the pixels of image inside rect for which `is` holds.
template <class Pred>
TRect Bounds(const QImage& image, const TRect& rect, Pred is) {
  // Starts inside out, so the first match sets all four sides. Right and bottom are exclusive,
  // hence the + 1: a single match at (5, 7) gives {5, 7, 6, 8}.
  TRect r{rect.Right, rect.Bottom, rect.Left, rect.Top};
  for (int y = rect.Top; y < rect.Bottom; ++y)
    for (int x = rect.Left; x < rect.Right; ++x)
      if (is(image.pixel(x, y)))
        r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1),
             std::max(r.Bottom, y + 1)};
  // Without a match the rectangle is still inside out; an empty one is returned instead, so
  // callers can compare with TRect{}.
  return r.IsEmpty() ? TRect{} : r;
}

class BarWindowImagesPixels : public BarWindowImages,
                              public ::testing::WithParamInterface<TbxBarManagerStyle> {
 protected:
  void SetUp() override {
    BarWindowImages::SetUp();
    // Set before a test creates its bar, so the button is laid out and painted in the look under
    // test.
    manager->Look().SetStyle(GetParam());
    manager->Images().SetImages(&images);
  }
};

// Red, also when the flat look fades it while idle.
bool IsRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 120 && qBlue(p) < 120; }

TEST_P(BarWindowImagesPixels, AStandardButtonDrawsItsImageCentredInItsFace) {
  const TbxBar& bar = OneButton();
  TbxBarControl& window = WindowOf(bar);
  const TRect item = ItemRect(window, ControlOf(bar, 0));
  EXPECT_EQ(item.Width(), View(bar).ButtonWidth());
  EXPECT_EQ(item.Height(), View(bar).ButtonHeight());
  const QImage image = Grab(window);
  // Halving rounds down, so an odd spare pixel goes to the right or bottom: in a width of 23 the
  // image starts at (23 - 16) / 2 = 3.
  const QPoint corner(item.Left + (item.Width() - 16) / 2, item.Top + (item.Height() - 16) / 2);
  // The picture's coloured part runs from 2 to 14 within its 16 pixels, which makes the expected
  // bounds 12 x 12.
  EXPECT_EQ(Bounds(image, item, IsRed),
            (TRect{corner.x() + 2, corner.y() + 2, corner.x() + 14, corner.y() + 14}));
  const QRgb fuchsia = ColorToQColor(clFuchsia).rgb();
  // The list's background colour must act as transparent when painted, though Image() returns it.
  EXPECT_EQ(Bounds(image, item, [&](QRgb p) { return p == fuchsia; }), TRect{});
}

TEST_P(BarWindowImagesPixels, ADisabledButtonDrawsItsImageGreyed) {
  const TbxBar& bar = OneButton();
  buttons[0]->SetEnabled(false);
  TbxBarControl& window = WindowOf(bar);
  const TRect item = ItemRect(window, ControlOf(bar, 0));
  const QImage image = Grab(window);
  const QPoint corner(item.Left + (item.Width() - 16) / 2, item.Top + (item.Height() - 16) / 2);
  const TRect square{corner.x() + 2, corner.y() + 2, corner.x() + 14, corner.y() + 14};
  EXPECT_EQ(Bounds(image, item, IsRed), TRect{});
  const QRgb shadow = ColorToQColor(clBtnShadow).rgb();
  // Without disabled images the picture's shape is filled with the shadow colour. The bounds cover
  // the whole item, so that colour may not appear elsewhere on the button, such as in a border.
  EXPECT_EQ(Bounds(image, item, [&](QRgb p) { return p == shadow; }), square);
  // Disabled images are drawn in their own colours.
  manager->Images().SetDisabledImages(&disabled);
  // Grabbed again because the first picture was taken before the disabled list was set. The item's
  // rectangle is reused, as the new image has the same size.
  const QImage own = Grab(window);
  EXPECT_EQ(Bounds(own, item, [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 120; }), square);
}

// Runs each pixel test once per look. The name function calls everything but bmsFlat "Enhanced",
// so a third style needs a name of its own: GoogleTest requires distinct names.
INSTANTIATE_TEST_SUITE_P(Looks, BarWindowImagesPixels, ::testing::Values(bmsFlat, bmsEnhanced),
                         [](const auto& info) {
                           return std::string(info.param == bmsFlat ? "Flat" : "Enhanced");
                         });

}  // namespace
