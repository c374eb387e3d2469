/*
 * Turns one 12 by 12 grid of codes into radio-button pictures for the mixes of look, state, mark,
 * focus and selection. BuildCodes derives the grid once from circles drawn by QPainter, ColorsFor
 * gives each code a colour, and Build joins the two and files the pictures under ImageIndexFor,
 * which PaintImage uses to find them again. Colours are stored as finished pixels, so a palette
 * change empties the shared list and the next GetRadioButtonImages or PaintImage call fills it.
 */
#include "look/radioimages.h"

#include <QCoreApplication>
#include <QPainter>
#include <memory>

#include "look/colormix.h"
#include "look/office11colors.h"
#include "look/syspalettenotifier.h"

namespace {

constexpr int W = kRadioSize, H = kRadioSize;
// Right and Bottom lie outside, so the dot spans columns and rows 4 to 7, the middle of 0 to 11.
constexpr TRect kDot{4, 4, 8, 8};

// Upper-left half (first) or lower-right half (second) of the picture.
bool UpperLeft(int x, int y) { return (H - 1) * (W - x - 1) >= y * (W - 1); }

// The shapes are drawn black on white without antialiasing, so comparing with pure black finds
// their pixels. The order of the passes matters: the body spreads until it meets codes 1 and 2, so
// the outline must be there first; the ring is carved out of the body; the dot goes on top.
std::vector<int> BuildCodes() {
  QImage outline(W, H, QImage::Format_RGB32), dot(W, H, QImage::Format_RGB32);
  outline.fill(Qt::white);
  dot.fill(Qt::white);
  {
    QPainter p(&outline);
    p.setPen(QPen(Qt::black, 0));
    p.drawEllipse(0, 0, W - 1, H - 1);
    QPainter d(&dot);
    d.setPen(QPen(Qt::black, 0));
    d.setBrush(Qt::black);
    // A one-pixel pen makes the ellipse one pixel larger than the size given, hence the minus one:
    // a size of 3 covers the four pixels 4 to 7.
    d.drawEllipse(kDot.Left, kDot.Top, kDot.Width() - 1, kDot.Height() - 1);
  }
  std::vector<int> codes(W * H, 0);
  auto at = [&](int x, int y) -> int& { return codes[y * W + x]; };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (outline.pixel(x, y) == qRgb(0, 0, 0)) at(x, y) = UpperLeft(x, y) ? 1 : 2;
  // The body, outwards from the centre of each inner row and column to the outline.
  for (int y = 1; y < H - 1; ++y) {
    for (int x = W / 2; x >= 0 && at(x, y) == 0; --x) at(x, y) = 5;
    for (int x = W / 2 + 1; x < W && at(x, y) == 0; ++x) at(x, y) = 5;
  }
  for (int x = 1; x < W - 1; ++x) {
    // Unlike the row pass, this one also walks over 5: the rows have already filled pixels along
    // the way, and stopping at them would leave gaps beyond unfilled.
    for (int y = H / 2; y >= 0 && (at(x, y) == 0 || at(x, y) == 5); --y) at(x, y) = 5;
    for (int y = H / 2 + 1; y < H && (at(x, y) == 0 || at(x, y) == 5); ++y) at(x, y) = 5;
  }
  // The inner ring: body pixels touching the outline, and those of the first and last inner
  // row and column.
  std::vector<int> ring = codes;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (at(x, y) != 5) continue;
      bool edge = x == 1 || y == 1 || x == W - 2 || y == H - 2;
      for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < W && ny < H && (at(nx, ny) == 1 || at(nx, ny) == 2))
          edge = true;
      }
      // For 12 by 12 the half test comes to x + y <= 11, so a ring pixel on the diagonal itself
      // gets 3.
      if (edge) ring[y * W + x] = UpperLeft(x, y) ? 3 : 4;
    }
  codes = ring;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (dot.pixel(x, y) == qRgb(0, 0, 0)) at(x, y) = 6;
  return codes;
}

struct TRadioColors {
  TColor Codes[7];
};

// Fills the table that pixel codes index. lfFlat and lfStandard ignore hot, focus and selection,
// so their pictures differ only by pressed, disabled and the mark. Focus lights the lfUltraFlat
// ring even when disabled, whereas in lfOffice11 disabled outranks focus.
TRadioColors ColorsFor(TlkLookAndFeelKind kind, TlkPaintButtonState state, bool checked,
                       bool focused, bool selected) {
  const TOffice11Colors& o = Office11Colors();
  const bool disabled = state == cxbsDisabled, hot = state == cxbsHot,
             pressed = state == cxbsPressed;
  TColor body;
  if (kind == lfOffice11) {
    body = state == cxbsNormal ? clWindow
           : hot               ? o.HotColor1
           : pressed           ? o.DownColor1
           : disabled          ? clBtnFace
                               : o.DockColor1;
  } else if (disabled) {
    body = clBtnFace;
  } else if (kind == lfUltraFlat) {
    body = hot ? GetSystemSelectedColor() : pressed ? GetSystemPressedColor() : clWindow;
  } else {
    body = pressed ? clBtnFace : clWindow;
  }
  TRadioColors c{};
  // Build makes code 0 transparent, so this entry does not reach a picture.
  c.Codes[0] = clBlack;
  c.Codes[5] = body;
  switch (kind) {
    case lfFlat:
      c.Codes[1] = clBtnShadow, c.Codes[2] = clBtnHighlight;
      c.Codes[3] = c.Codes[4] = cl3DLight;
      break;
    case lfStandard:
      c.Codes[1] = clBtnShadow, c.Codes[2] = clBtnHighlight;
      c.Codes[3] = cl3DDkShadow, c.Codes[4] = cl3DLight;
      break;
    case lfUltraFlat: {
      const bool lit = focused || ((hot || pressed || selected) && !disabled);
      c.Codes[1] = c.Codes[2] = lit ? clHighlight : clBtnShadow;
      // An inner ring in the body colour disappears, which leaves a single visible outline.
      c.Codes[3] = c.Codes[4] = body;
      break;
    }
    case lfOffice11: {
      const TColor outer = disabled                                ? o.DisabledTextColor
                           : focused || selected || hot || pressed ? o.SelectedFrameColor
                                                                   : clBtnText;
      c.Codes[1] = c.Codes[2] = outer;
      c.Codes[3] = c.Codes[4] = body;
      break;
    }
  }
  // An unmarked button hides its dot in the body colour, so one grid serves both marks.
  c.Codes[6] = !checked   ? body
               : disabled ? (kind == lfOffice11 ? o.DisabledTextColor : clBtnShadow)
                          : clBtnText;
  return c;
}

// Members are destroyed in reverse order, so the notifier, whose callback clears the list, goes
// before the list does.
struct TRadioResources {
  TlkRadioButtonImageList List;
  TlkSystemPaletteChangedNotifier Notifier{true};
};

TRadioResources* resources = nullptr;

}  // namespace

const std::vector<int>& TlkRadioButtonImageList::PixelCodes() {
  static const std::vector<int> codes = BuildCodes();
  return codes;
}

// cxbsDefault shares the pictures of cxbsNormal. The weights keep the parts apart as long as
// states run from 1 to 4 and kinds from 0 to 3: state 2, kind 3, checked and focused gives 1 + 24
// + 4 + 64 = 93, and the highest index is 127.
int TlkRadioButtonImageList::ImageIndexFor(TlkLookAndFeelKind kind, TlkPaintButtonState state,
                                           bool checked, bool focused, bool selected) {
  const int s = state == cxbsDefault ? cxbsNormal : state;
  return s - 1 + 8 * kind + 4 * checked + 64 * focused + 32 * selected;
}

void TlkRadioButtonImageList::Build() {
  images_.assign(128, QImage());
  const std::vector<int>& codes = PixelCodes();
  for (bool selected : {false, true})
    for (bool focused : {false, true})
      for (int kind = lfFlat; kind <= lfOffice11; ++kind)
        for (bool checked : {false, true})
          for (int state = cxbsNormal; state <= cxbsDisabled; ++state) {
            const auto k = static_cast<TlkLookAndFeelKind>(kind);
            const auto s = static_cast<TlkPaintButtonState>(state);
            const TRadioColors colors = ColorsFor(k, s, checked, focused, selected);
            QImage image(W, H, QImage::Format_ARGB32);
            for (int y = 0; y < H; ++y)
              for (int x = 0; x < W; ++x) {
                const int code = codes[y * W + x];
                image.setPixel(
                    x, y, code == 0 ? qRgba(0, 0, 0, 0) : ColorToQColor(colors.Codes[code]).rgb());
              }
            images_[ImageIndexFor(k, s, checked, focused, selected)] = image;
          }
}

void TlkRadioButtonImageList::PaintImage(TlkPaintCanvas& c, int x, int y, TlkLookAndFeelKind kind,
                                         TlkPaintButtonState state, bool checked, bool focused,
                                         bool selected, TColor backColor) {
  if (Empty()) Build();
  // The fill has to come first: it shows through the transparent pixels outside the ring, and
  // would cover the picture if drawn later.
  if (backColor != clNone && backColor != clDefault) c.DC().FillRect(Bounds(x, y, W, H), backColor);
  c.Draw(x, y, images_[ImageIndexFor(kind, state, checked, focused, selected)]);
}

// The notifier is primary, so the list is already empty when the other notifiers run, and one that
// asks for pictures gets the new colours. Fetch the list here before using Image, which does not
// build and would index an empty list after a palette change. The post routine resets the pointer,
// so a later call starts afresh.
TlkRadioButtonImageList& GetRadioButtonImages() {
  if (!resources) {
    resources = new TRadioResources;
    resources->Notifier.OnSystemPaletteChanged = [] { resources->List.Clear(); };
    qAddPostRoutine([] {
      delete resources;
      resources = nullptr;
    });
  }
  if (resources->List.Empty()) resources->List.Build();
  return resources->List;
}
