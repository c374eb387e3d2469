/*
 * Draws editor text on a grid of equal cells, using font measurements and glyphs that are shared
 * between drawers and made on first use. The manager counts references to a font's record and
 * locks on its style data; a stock holds both for its current font and the one before. The drawer
 * takes its data from the stock and paints between StartDrawing and FinishDrawing. Opaque ASCII
 * text is put together from cached cell pictures where the painter allows it, and other text is
 * drawn as glyph runs.
 */
#include "editor/render/drawer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include "platform/text/utf8chars.h"
#include "platform/text/utf8clusters.h"

namespace {

// Fonts that differ only in italic, underline or strike-out share one record, because
// MakeStyleFont sets these for each style. The weight stays part of the key.
QString FontKey(const QFont& font) {
  QFont key(font);
  key.setItalic(false);
  key.setUnderline(false);
  key.setStrikeOut(false);
  return key.key();
}

QFont MakeStyleFont(const QFont& base, TFontStyles style) {
  QFont font(base);
  font.setWeight((style & fsBold) ? QFont::Bold : QFont::Normal);
  font.setItalic(style & fsItalic);
  font.setUnderline(style & fsUnderline);
  font.setStrikeOut(style & fsStrikeOut);
  return font;
}

void MeasureFont(TFontStyleData& data) {
  QFontMetrics metrics(data.Font);
  // The advance of 'M' serves as the width of a cell. The fall-back keeps it at 1 or more even for
  // a font that reports nothing for 'M'.
  data.CharAdvance = metrics.horizontalAdvance(QChar('M'));
  if (data.CharAdvance <= 0) data.CharAdvance = std::max(metrics.averageCharWidth(), 1);
  data.CharHeight = std::abs(metrics.height());
  data.Ascent = metrics.ascent();
  data.UnderlinePos = metrics.underlinePos();
  data.StrikeOutPos = metrics.strikeOutPos();
  data.LineWidth = std::max(metrics.lineWidth(), 1);
}

// Copies a few pixels, four at a time: cells are short, and a call to memcpy costs more.
void CopyPixels(const QRgb* from, int count, QRgb* to) {
  for (; count >= 4; count -= 4, from += 4, to += 4) std::memcpy(to, from, 4 * sizeof(QRgb));
  for (; count > 0; --count) *to++ = *from++;
}

// Glyphs refer to their font by its index here, so fonts are only appended; the list starts anew
// in BuildGlyphs together with the glyphs that point into it.
int RawFontIndex(std::vector<QRawFont>& fonts, const QRawFont& font) {
  for (size_t i = 0; i < fonts.size(); ++i)
    if (fonts[i] == font) return static_cast<int>(i);
  fonts.push_back(font);
  return static_cast<int>(fonts.size()) - 1;
}

// The glyph of one character: from the font itself, else from the font that text layout falls
// back to for it.
TFontStyleData::TGlyph FindGlyph(TFontStyleData& data, const QString& ch) {
  quint32 index = 0;
  int count = 1;
  // Characters outside the basic plane take two UTF-16 units and go straight to text layout. Glyph
  // index 0 is the font's missing-character box, so it counts as not found.
  if (ch.size() == 1 && data.RawFonts[0].glyphIndexesForChars(ch.data(), 1, &index, &count) &&
      count == 1 && index != 0)
    return {0, true, index};
  QTextLayout layout(ch, data.Font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  for (const QGlyphRun& run : layout.glyphRuns()) {
    QList<quint32> indexes = run.glyphIndexes();
    if (indexes.isEmpty() || indexes[0] == 0) continue;
    int font = RawFontIndex(data.RawFonts, run.rawFont());
    // The font index is stored in one byte; past 255 the character is left without a glyph.
    if (font > 255) break;
    return {static_cast<std::uint8_t>(font), true, indexes[0]};
  }
  return {};
}

// The glyph of a character and the width its ink covers; control characters (expanded tabs among
// them) draw as blank cells.
std::pair<TFontStyleData::TGlyph, int> MakeGlyph(TFontStyleData& data, char32_t c) {
  if (c < 32 || c == 127 || (c >= 0x80 && c < 0xA0)) return {};
  const QString ch = QString::fromUcs4(&c, 1);
  TFontStyleData::TGlyph glyph = FindGlyph(data, ch);
  // A glyph without ink (a space) has nothing to draw.
  if (glyph.Present && data.RawFonts[glyph.Font].boundingRect(glyph.Index).isEmpty())
    glyph.Present = false;
  const QFontMetrics metrics(data.Font);
  // Ink may lean out past the advance, as in italics, so the larger of the two is kept.
  // QRect::right() is the last covered column, hence the + 1.
  return {glyph, std::max(metrics.horizontalAdvance(ch), metrics.boundingRect(ch).right() + 1)};
}

void BuildGlyphs(TFontStyleData& data) {
  // The font itself must be entry 0 before any glyph is looked up, since FindGlyph tries that
  // entry first. The other stores are emptied because their indexes refer to the old list.
  data.RawFonts = {QRawFont::fromFont(data.Font)};
  data.WideGlyphs.clear();
  data.ClusterGlyphs.clear();
  for (char32_t c = 0; c < 128; ++c)
    std::tie(data.Glyphs[c], data.InkWidths[c]) = MakeGlyph(data, c);
  static std::uint64_t serial = 0;
  // A new number for each build, shared by all styles, goes into the key of the cell pictures, so
  // pictures made from earlier glyphs are not taken for these.
  data.Serial = ++serial;
  data.GlyphsReady = true;
}

}  // namespace

// Font cache.

TFontsInfoManager& TFontsInfoManager::Instance() {
  static TFontsInfoManager manager;
  return manager;
}

// Each call adds a reference that must be given back with ReleaseFontsInfo. Records are held by
// pointer, so the returned address stays good when the list grows.
TFontsInfo* TFontsInfoManager::AcquireFontsInfo(const QFont& font) {
  QString key = FontKey(font);
  for (auto& record : records_) {
    if (record->Key == key) {
      ++record->RefCount;
      return record.get();
    }
  }
  auto record = std::make_unique<TFontsInfo>();
  record->BaseFont = font;
  record->Key = key;
  record->RefCount = 1;
  records_.push_back(std::move(record));
  return records_.back().get();
}

// The last reference destroys the record, so the caller must not use info afterwards.
void TFontsInfoManager::ReleaseFontsInfo(TFontsInfo* info) {
  if (info->RefCount > 1) {
    --info->RefCount;
    return;
  }
  std::erase_if(records_, [info](const auto& record) { return record.get() == info; });
}

void TFontsInfoManager::UnlockFontsInfo(TFontsInfo* info) {
  if (--info->LockCount > 0) return;
  // With the last lock gone the measured fonts and glyphs are dropped, but the record stays for
  // its holders and is filled again on demand.
  for (TFontStyleData& style : info->Styles) style = TFontStyleData();
}

// Font stock.

TFontStock::TFontStock(const QFont& font) { SetBaseFont(font); }

TFontStock::~TFontStock() {
  // Locks go first, since releasing the last reference destroys the record they are counted in.
  UnlockHandles();
  DropPrevious();
  TFontsInfoManager::Instance().ReleaseFontsInfo(info_);
}

void TFontStock::DropPrevious() {
  if (!previous_) return;
  TFontsInfoManager& manager = TFontsInfoManager::Instance();
  if (previousLocked_) manager.UnlockFontsInfo(previous_);
  manager.ReleaseFontsInfo(previous_);
  previous_ = nullptr;
  previousLocked_ = false;
}

// The font before the current one is kept with its lock, so switching between two fonts measures
// nothing again. With A current and B kept, setting B swaps them; setting a third font C drops B
// and keeps A.
void TFontStock::SetBaseFont(const QFont& font) {
  TFontsInfoManager& manager = TFontsInfoManager::Instance();
  TFontsInfo* info = manager.AcquireFontsInfo(font);
  if (info == info_) {
    // The record is held already, so the reference just acquired is given back to keep the count
    // right.
    manager.ReleaseFontsInfo(info);
    return;
  }
  if (info == previous_) {
    manager.ReleaseFontsInfo(info);  // held already
    std::swap(info_, previous_);
    std::swap(locked_, previousLocked_);
  } else {
    DropPrevious();
    // The lock travels with the old record, while the new one starts unlocked and is locked by
    // SelectStyle below.
    previous_ = std::exchange(info_, info);
    previousLocked_ = std::exchange(locked_, false);
  }
  // The pointer leads into the record just left, so it is cleared before a style is chosen. The
  // style is read from the given font because a shared record's base font may have come from a
  // caller with other style flags.
  current_ = nullptr;
  TFontStyles style = 0;
  if (font.bold()) style |= fsBold;
  if (font.italic()) style |= fsItalic;
  if (font.underline()) style |= fsUnderline;
  if (font.strikeOut()) style |= fsStrikeOut;
  SelectStyle(style);
}

void TFontStock::SelectStyle(TFontStyles style) {
  // The stock takes one lock per record however many styles it selects, so a single unlock gives
  // it back.
  if (!locked_) {
    TFontsInfoManager::Instance().LockFontsInfo(info_);
    locked_ = true;
  }
  style_ = style & kAllFontStyles;
  TFontStyleData* data = &info_->Styles[style_];
  if (data == current_ && data->Made) return;
  current_ = data;
  if (data->Made) return;
  // Reached only for a style not yet made in this record; another stock with the same font finds
  // it ready.
  data->Font = MakeStyleFont(info_->BaseFont, style);
  MeasureFont(*data);
  data->Made = true;
}

TFontStyleData& TFontStock::Current() {
  // After UnlockHandles there is no current entry, so the remembered style is locked and measured
  // again here.
  if (!current_) SelectStyle(style_);
  return *current_;
}

// Gives up the font data but keeps the references to the records. The current pointer is cleared
// because its entry may be emptied by the last unlock; the next use brings it back.
void TFontStock::UnlockHandles() {
  if (previousLocked_) {
    previousLocked_ = false;
    TFontsInfoManager::Instance().UnlockFontsInfo(previous_);
  }
  if (!locked_) return;
  locked_ = false;
  current_ = nullptr;
  TFontsInfoManager::Instance().UnlockFontsInfo(info_);
}

// Text drawer.

TTextDrawer::TTextDrawer(TFontStyles measureStyle, const QFont& baseFont)
    : stock_(baseFont), measureStyle_(measureStyle) {
  // The stock already holds this font; the call is needed to measure the base cell size in
  // measureStyle_.
  SetBaseFont(baseFont);
  SetForeground(clWindowText);
  SetBackground(clWindow);
}

void TTextDrawer::SetBaseFont(const QFont& font) {
  stock_.SetBaseFont(font);
  TFontStyles own = stock_.Style();
  // The cell size comes from the measuring style rather than the style in use, so text in
  // different styles keeps to the same columns. The style in use is put back afterwards.
  stock_.SelectStyle(measureStyle_);
  baseCharWidth_ = stock_.CharAdvance();
  baseCharHeight_ = stock_.CharHeight();
  SelectStyle(own);
}

void TTextDrawer::SetMeasureStyle(TFontStyles style) {
  if (style == measureStyle_) return;
  measureStyle_ = style;
  TFontStyles current = stock_.Style();
  stock_.SelectStyle(style);
  baseCharWidth_ = stock_.CharAdvance();
  baseCharHeight_ = stock_.CharHeight();
  stock_.SelectStyle(current);
}

void TTextDrawer::SelectStyle(TFontStyles style) { stock_.SelectStyle(style); }

void TTextDrawer::SetForeground(TColor color) {
  foreground_ = ColorToQColor(color);
  // StartDrawing sets the pen only once, so a colour changed during drawing has to reach the
  // painter here.
  if (painter_) painter_->setPen(foreground_);
}

void TTextDrawer::SetBackground(TColor color) { background_ = ColorToQColor(color); }

void TTextDrawer::StartDrawing(QPainter& painter) {
  // Calls may be nested: only the outermost one saves the painter's state, and an inner call's
  // painter is ignored in favour of the first.
  if (drawingCount_++ > 0) return;
  painter_ = &painter;
  painter.save();
  painter.setPen(foreground_);
}

void TTextDrawer::FinishDrawing() {
  // A call without a matching start does nothing; only the outermost finish restores the painter.
  if (drawingCount_ == 0 || --drawingCount_ > 0) return;
  painter_->restore();
  painter_ = nullptr;
}

void TTextDrawer::PutTextClipped(int x, int y, bool opaque, const QRect& rect,
                                 std::string_view text) {
  if (!painter_ || rect.isEmpty()) return;
  // Cell pictures include the background, so only opaque text can use them. A false result means
  // nothing was painted yet, and the ordinary path does all the work.
  if (opaque && !text.empty() && ComposeText(x, y, rect, text)) return;
  if (opaque) painter_->fillRect(rect, background_);
  if (text.empty()) return;
  // Replaces any clip the painter had, and clipping is off afterwards, which CanCompose requires
  // for the next call.
  painter_->setClipRect(rect);
  DrawGlyphs(x, y, text);
  painter_->setClipping(false);
}

namespace {

// The glyph and ink width of a character, made on its first use.
std::pair<TFontStyleData::TGlyph, int> GlyphOf(TFontStyleData& data, char32_t c) {
  if (!data.GlyphsReady) BuildGlyphs(data);
  if (c < 128) return {data.Glyphs[c], data.InkWidths[c]};
  auto found = data.WideGlyphs.find(c);
  if (found == data.WideGlyphs.end()) found = data.WideGlyphs.emplace(c, MakeGlyph(data, c)).first;
  return found->second;
}

// Shaped clusters kept a style; one more starts the store anew.
constexpr size_t kClustersKept = 4096;

// The glyphs of a cluster of several characters, shaped on its first use.
const std::vector<QGlyphRun>& ClusterGlyphsOf(TFontStyleData& data, std::string_view cluster) {
  std::string key(cluster);
  const auto found = data.ClusterGlyphs.find(key);
  if (found != data.ClusterGlyphs.end()) return found->second;
  // Emptying the store ends earlier returned references, so a caller must finish with one result
  // before asking for the next.
  if (data.ClusterGlyphs.size() >= kClustersKept) data.ClusterGlyphs.clear();
  QTextLayout layout(QString::fromUtf8(cluster.data(), static_cast<qsizetype>(cluster.size())),
                     data.Font);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  std::vector<QGlyphRun> runs;
  for (QGlyphRun run : line.glyphRuns()) {
    QList<QPointF> positions = run.positions();
    // Layout places glyphs relative to its own top; taking off the baseline puts them around y =
    // 0, as DrawGlyphs adds the baseline itself.
    for (QPointF& position : positions) position.ry() -= line.y() + line.ascent();
    run.setPositions(positions);
    runs.push_back(std::move(run));
  }
  return data.ClusterGlyphs.emplace(std::move(key), std::move(runs)).first->second;
}

}  // namespace

int TTextDrawer::InkWidth(char32_t c) { return GlyphOf(stock_.Current(), c).second; }

// Sorts the glyphs by font first and then draws one run per font, which saves a painter call for
// each character. Positions come from the cell count and not from glyph advances: a narrow, a wide
// and a narrow character start at columns 0, 1 and 3.
void TTextDrawer::DrawGlyphs(int x, int y, std::string_view text) {
  TFontStyleData& data = stock_.Current();
  if (!data.GlyphsReady) BuildGlyphs(data);
  for (auto& indexes : runIndexes_) indexes.clear();
  for (auto& positions : runPositions_) positions.clear();
  const int cell = CellWidth();
  const QPointF origin(x, y + data.Ascent);
  int column = 0;
  size_t single = 0;  // the end of a run of clusters that are one character of one cell each
  for (size_t at = 0, end = 0; at < text.size(); at = end) {
    const auto byte = static_cast<unsigned char>(text[at]);
    // The run's end is looked up again only once it has been passed, so plain text skips the
    // cluster search for each character.
    if (at >= single) single = utf8::SingleCellRun(text, at, text.size());
    const bool alone = at < single;
    // Within such a run a character is one byte long below 0x80 and two bytes otherwise.
    end = alone ? at + (byte < 0x80 ? 1 : 2) : utf8::NextCluster(text, at);
    const int cells = alone ? 1 : utf8::ClusterCells(text, at, end);
    const int left = column * cell;
    column += cells;
    // A cluster of several characters is shaped whole, once.
    if (!alone && utf8::NextChar(text, at) < end) {
      for (const QGlyphRun& run : ClusterGlyphsOf(data, text.substr(at, end - at)))
        painter_->drawGlyphRun(origin + QPointF(left, 0), run);
      continue;
    }
    const auto [glyph, ink] = byte < 0x80 ? std::pair{data.Glyphs[byte], data.InkWidths[byte]}
                                          : GlyphOf(data, utf8::CharAt(text, at));
    if (!glyph.Present) continue;
    if (runIndexes_.size() <= glyph.Font) {  // a fallback font met for the first time
      runIndexes_.resize(glyph.Font + 1u);
      runPositions_.resize(glyph.Font + 1u);
    }
    runIndexes_[glyph.Font].push_back(glyph.Index);
    // A glyph narrower than its cells stands in their middle.
    const int inset = cells > 1 ? std::max(0, (cells * cell - ink) / 2) : 0;
    // Two cells of 8 pixels and ink of 14 give an inset of 1; ink wider than its cells starts at
    // their left edge.
    runPositions_[glyph.Font].emplace_back(left + inset, 0);
  }
  // The run lists keep their size between calls and may outnumber this style's fonts, so the
  // smaller count limits the loop.
  const size_t fonts = std::min(data.RawFonts.size(), runIndexes_.size());
  for (size_t f = 0; f < fonts; ++f) {
    if (runIndexes_[f].empty()) continue;
    glyphRun_.setRawFont(data.RawFonts[f]);
    // setRawData refers to the arrays without copying them, so they must not change before the run
    // is drawn.
    glyphRun_.setRawData(runIndexes_[f].data(), runPositions_[f].data(),
                         static_cast<int>(runIndexes_[f].size()));
    painter_->drawGlyphRun(origin, glyphRun_);
  }
  TFontStyles style = stock_.Style();
  if (style & (fsUnderline | fsStrikeOut)) {
    // The lines span all the cells of the text, blanks included.
    int width = column * cell;
    if (style & fsUnderline)
      painter_->fillRect(x, y + data.Ascent + data.UnderlinePos, width, data.LineWidth,
                         foreground_);
    if (style & fsStrikeOut)
      painter_->fillRect(x, y + data.Ascent - data.StrikeOutPos, width, data.LineWidth,
                         foreground_);
  }
}

// Copied pixels match painted ones only on a raster device with no clip, full opacity and plain
// source-over mixing, so anything else is refused.
bool TTextDrawer::CanCompose() const {
  const QPaintEngine* engine = painter_->paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster || painter_->hasClipping() ||
      painter_->opacity() != 1 ||
      painter_->compositionMode() != QPainter::CompositionMode_SourceOver)
    return false;
  const QTransform transform = painter_->deviceTransform();
  // Scaling, rotation or a shift by part of a pixel would resample the finished picture and blur
  // the text.
  if (transform.type() > QTransform::TxTranslate || transform.dx() != std::floor(transform.dx()) ||
      transform.dy() != std::floor(transform.dy()))
    return false;
  const QPaintDevice* device = painter_->device();
  if (device->devType() == QInternal::Image) {
    const QImage::Format format = static_cast<const QImage*>(device)->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
  }
  return device->devType() == QInternal::Widget || device->devType() == QInternal::Pixmap;
}

bool TTextDrawer::ComposeText(int x, int y, const QRect& rect, std::string_view text) {
  // Cell pictures are kept for the ASCII characters; other text is drawn.
  if (!CanCompose() || std::any_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
    return false;
  TFontStyleData& data = stock_.Current();
  if (!data.GlyphsReady) BuildGlyphs(data);
  const int cell = CellWidth();
  // The key holds what the look of a cell depends on: glyph build, both colours, cell size,
  // baseline within the cell and render hints.
  cells_.Select(data, {data.Serial, foreground_.rgba(), background_.rgba(), cell, rect.height(),
                       y - rect.top() + data.Ascent, painter_->renderHints()});
  placed_.clear();
  const int length = static_cast<int>(text.size());
  // Positions outside the text read as 0, which stands for a blank neighbour.
  const auto byteAt = [&text, length](int i) {
    return i >= 0 && i < length ? static_cast<unsigned char>(text[static_cast<size_t>(i)]) : 0;
  };
  // The cells on either side of the text take the ink that its end glyphs spill into them.
  for (int i = -1; i <= length; ++i) {
    // A picture depends on both neighbours because their ink may reach into the cell. For "ab" the
    // four requests are (0, 0, a), (0, a, b), (a, b, 0) and (b, 0, 0).
    const std::optional<const QRgb*> picture = cells_.Cell(byteAt(i - 1), byteAt(i), byteAt(i + 1));
    if (!picture) return false;
    const int left = x - rect.left() + i * cell;
    // A null picture is a cell with nothing to draw and stays background; cells wholly outside
    // rect are left out too.
    if (*picture && left < rect.width() && left + cell > 0) placed_.emplace_back(left, *picture);
  }
  const TFontStyles style = stock_.Style();
  // Pixels composed; right of them the background is filled.
  int width = 0;
  // Underlines also run through blank cells, which placed_ does not list, so the full width is
  // composed. Otherwise the last entry is the rightmost, as cells were added from left to right.
  if (style & (fsUnderline | fsStrikeOut))
    width = rect.width();
  else if (!placed_.empty())
    width = std::min(placed_.back().first + cell, rect.width());
  // The strip only ever grows, so it is often larger than the area in use.
  if (strip_.width() < width || strip_.height() < rect.height())
    strip_ = QImage(std::max(strip_.width(), width), std::max(strip_.height(), rect.height()),
                    QImage::Format_RGB32);
  // The line holds a single colour throughout, so its first pixel tells whether the background has
  // changed.
  if (static_cast<int>(blankLine_.size()) < strip_.width() ||
      (!blankLine_.empty() && blankLine_.front() != background_.rgba()))
    blankLine_.assign(static_cast<size_t>(strip_.width()), background_.rgba());
  const QRect area(0, 0, width, rect.height());
  for (int row = 0; width > 0 && row < rect.height(); ++row)
    std::memcpy(strip_.scanLine(row), blankLine_.data(), static_cast<size_t>(width) * 4);
  // The row step follows the strip's full width, not the width composed now.
  const qsizetype stride = strip_.bytesPerLine() / 4;
  QRgb* const pixels = reinterpret_cast<QRgb*>(strip_.bits());
  for (const auto& [left, picture] : placed_) {
    // Cuts the cell to the composed area: with cells of 8 pixels, one at -3 copies its columns 3
    // to 7 to the strip's 0 to 4.
    const int from = std::max(left, 0), to = std::min(left + cell, width);
    for (int row = 0; row < rect.height(); ++row)
      CopyPixels(picture + row * cell + (from - left), to - from, pixels + row * stride + from);
  }
  const int baseline = y - rect.top() + data.Ascent;
  // The text is plain ASCII by now, so its bytes count its cells.
  const int textWidth = static_cast<int>(text.size()) * cell;
  if (style & fsUnderline)
    FillStrip(
        area & QRect(x - rect.left(), baseline + data.UnderlinePos, textWidth, data.LineWidth),
        foreground_.rgba());
  if (style & fsStrikeOut)
    FillStrip(
        area & QRect(x - rect.left(), baseline - data.StrikeOutPos, textWidth, data.LineWidth),
        foreground_.rgba());
  // Only the composed area is copied, since the rest of the strip may hold pixels of earlier
  // calls.
  if (width > 0) painter_->drawImage(rect.topLeft(), strip_, area);
  if (width < rect.width()) painter_->fillRect(rect.adjusted(width, 0, 0, 0), background_);
  return true;
}

// The area must lie within the strip, which the callers ensure by intersecting it first; an empty
// intersection has no rows and fills nothing.
void TTextDrawer::FillStrip(const QRect& area, QRgb color) {
  for (int row = area.top(); row <= area.bottom(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(strip_.scanLine(row));
    // right() is the last column inside the area, so the end of the range is one past it.
    std::fill(line + area.left(), line + area.right() + 1, color);
  }
}
