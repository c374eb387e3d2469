/*
 * Makes pictures of character cells on demand and keeps them in sets, one per look. Select must
 * come before Cell, since it chooses the glyph table and the set that the other methods work on.
 * Cell sorts the byte and both neighbours by how far their ink reaches, drawing each glyph alone
 * once to find out, and from that picks a lone picture, a blend of three cells, null or nothing.
 * Full stores are emptied whole, which ends the pointers handed out from them.
 */
#include "editor/render/glyphcells.h"

#include <QGlyphRun>
#include <QImage>
#include <algorithm>

#include "editor/render/drawer.h"

namespace {

// Sets kept before all are dropped: a few colours of a few styles in the gutter and the text.
constexpr size_t kMaxSets = 64;
// Cells between neighbours kept in a set before they are dropped.
constexpr size_t kMaxTrios = 4096;

// Whether the columns [from, to) of the image hold only the colour.
bool Blank(const QImage& image, int from, int to, QRgb color) {
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    if (std::any_of(line + from, line + to, [color](QRgb pixel) { return pixel != color; }))
      return false;
  }
  return true;
}

// Copies the column's pixels of the image, one row after the other.
void CopyCell(const QImage& image, int column, int width, QRgb* cell) {
  for (int y = 0; y < image.height(); ++y) {
    // Column counts cells, so column 2 at width 8 starts at pixel 16. The target is packed,
    // without the padding a scan line may have.
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + column * width;
    std::copy(line, line + width, cell + y * width);
  }
}

}  // namespace

void TGlyphCells::Select(const TFontStyleData& style, const TLook& look) {
  // Set even when the set stays the same, because State and DrawCells read the glyphs through it.
  style_ = &style;
  if (set_ && set_->Look == look) return;
  auto found = std::find_if(sets_.begin(), sets_.end(),
                            [&look](const auto& set) { return set->Look == look; });
  if (found != sets_.end()) {
    set_ = found->get();
    return;
  }
  // This frees the set that set_ points to as well; set_ gets the new one below before it is read
  // again.
  if (sets_.size() >= kMaxSets) sets_.clear();
  auto set = std::make_unique<TSet>();
  set->Look = look;
  set->Pixels = std::make_unique_for_overwrite<QRgb[]>(256 * static_cast<size_t>(look.Width) *
                                                       static_cast<size_t>(look.Height));
  set_ = set.get();
  sets_.push_back(std::move(set));
}

std::optional<const QRgb*> TGlyphCells::Cell(unsigned char before, unsigned char byte,
                                             unsigned char after) {
  const TState own = State(byte), left = State(before), right = State(after);
  if (own == csTooWide || left == csTooWide || right == csTooWide) return std::nullopt;
  // Comes before the blank test: an empty cell beside a wide glyph must still show the ink
  // reaching into it.
  if (own == csWide || left == csWide || right == csWide) return Trio(before, byte, after);
  if (own == csBlank) return nullptr;
  return set_->Pixels.get() + byte * static_cast<size_t>(set_->Look.Width * set_->Look.Height);
}

TGlyphCells::TState TGlyphCells::State(unsigned char byte) {
  if (set_->States[byte] == csUnknown) {
    if (style_->Glyphs[byte].Present)
      DrawAlone(byte);
    else
      set_->States[byte] = csBlank;
  }
  return set_->States[byte];
}

QImage TGlyphCells::DrawCells(std::initializer_list<unsigned char> bytes) const {
  const TLook& look = set_->Look;
  QImage image(static_cast<int>(bytes.size()) * look.Width, look.Height, QImage::Format_RGB32);
  image.fill(QColor::fromRgba(look.Background));
  QPainter painter(&image);
  // Clears the hints a new painter starts with, so that the look's hints alone decide the pixels.
  painter.setRenderHints(painter.renderHints(), false);
  painter.setRenderHints(look.Hints);
  painter.setPen(QColor::fromRgba(look.Foreground));
  // A row draws its glyphs font by font, each font's in the row's order.
  for (size_t font = 0; font < style_->RawFonts.size(); ++font) {
    std::vector<quint32> indexes;
    std::vector<QPointF> positions;
    int column = 0;
    for (unsigned char byte : bytes) {
      const TFontStyleData::TGlyph& glyph = style_->Glyphs[byte];
      if (glyph.Present && glyph.Font == font) {
        indexes.push_back(glyph.Index);
        positions.emplace_back(column * look.Width, 0);
      }
      ++column;
    }
    if (indexes.empty()) continue;
    QGlyphRun run;
    run.setRawFont(style_->RawFonts[font]);
    // The run refers to both vectors without copying them, so they must live until the glyphs are
    // drawn.
    run.setRawData(indexes.data(), positions.data(), static_cast<int>(indexes.size()));
    painter.drawGlyphRun(QPointF(0, look.Baseline), run);
  }
  return image;
}

// Draws the glyph with two free cells on each side and keeps its cell when its ink stays in it.
void TGlyphCells::DrawAlone(unsigned char byte) {
  const TLook& look = set_->Look;
  const QImage image = DrawCells({0, 0, byte, 0, 0});
  // Format_RGB32 pixels read back with alpha 0xFF, so the background needs it too for an exact
  // comparison.
  const QRgb background = look.Background | 0xFF000000;
  const int width = look.Width;
  // The glyph stands in cell 2 of five. At width 8 its own columns are 16 to 23; ink in 8 to 15 or
  // 24 to 31 makes it wide, ink in 0 to 7 or 32 to 39 too wide. The outer cells are tested first,
  // as ink there rules out any picture.
  if (!Blank(image, 0, width, background) || !Blank(image, 4 * width, 5 * width, background)) {
    set_->States[byte] = csTooWide;
  } else if (!Blank(image, width, 2 * width, background) ||
             !Blank(image, 3 * width, 4 * width, background)) {
    set_->States[byte] = csWide;
  } else {
    CopyCell(image, 2, width, set_->Pixels.get() + byte * static_cast<size_t>(width * look.Height));
    set_->States[byte] = csAlone;
  }
}

const QRgb* TGlyphCells::Trio(unsigned char before, unsigned char byte, unsigned char after) {
  // The bytes 0x61, 0x62, 0x63 give the key 0x616263, so the order of the neighbours counts.
  const std::uint32_t key = (std::uint32_t{before} << 16) | (std::uint32_t{byte} << 8) | after;
  auto found = set_->Trios.find(key);
  if (found != set_->Trios.end()) return found->second.data();
  if (set_->Trios.size() >= kMaxTrios) set_->Trios.clear();
  std::vector<QRgb>& cell = set_->Trios[key];
  cell.resize(static_cast<size_t>(set_->Look.Width * set_->Look.Height));
  CopyCell(DrawCells({before, byte, after}), 1, set_->Look.Width, cell.data());
  return cell.data();
}
