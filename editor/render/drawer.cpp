#include "editor/render/drawer.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include "platform/wintext.h"

namespace {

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
  data.CharAdvance = metrics.horizontalAdvance(QChar('M'));
  if (data.CharAdvance <= 0) data.CharAdvance = std::max(metrics.averageCharWidth(), 1);
  data.CharHeight = std::abs(metrics.height());
  data.Ascent = metrics.ascent();
  data.UnderlinePos = metrics.underlinePos();
  data.StrikeOutPos = metrics.strikeOutPos();
  data.LineWidth = std::max(metrics.lineWidth(), 1);
}

int RawFontIndex(std::vector<QRawFont>& fonts, const QRawFont& font) {
  for (size_t i = 0; i < fonts.size(); ++i)
    if (fonts[i] == font) return static_cast<int>(i);
  fonts.push_back(font);
  return static_cast<int>(fonts.size()) - 1;
}

// The glyph of one character: from the font itself, else from the font that text layout falls
// back to for it.
TFontStyleData::TGlyph FindGlyph(TFontStyleData& data, QChar ch) {
  quint32 index = 0;
  int count = 1;
  if (data.RawFonts[0].glyphIndexesForChars(&ch, 1, &index, &count) && count == 1 && index != 0)
    return {0, true, index};
  QTextLayout layout(QString(ch), data.Font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  for (const QGlyphRun& run : layout.glyphRuns()) {
    QList<quint32> indexes = run.glyphIndexes();
    if (indexes.isEmpty() || indexes[0] == 0) continue;
    int font = RawFontIndex(data.RawFonts, run.rawFont());
    if (font > 255) break;
    return {static_cast<std::uint8_t>(font), true, indexes[0]};
  }
  return {};
}

void BuildGlyphs(TFontStyleData& data) {
  data.RawFonts = {QRawFont::fromFont(data.Font)};
  QFontMetrics metrics(data.Font);
  for (int b = 0; b < 256; ++b) {
    data.Glyphs[static_cast<size_t>(b)] = {};
    data.InkWidths[static_cast<size_t>(b)] = 0;
    if (b < 32) continue;  // control bytes (expanded tabs among them) draw as blank cells
    QChar ch(wintext::ToUnicode(static_cast<unsigned char>(b)));
    TFontStyleData::TGlyph glyph = FindGlyph(data, ch);
    // A glyph without ink (a space) has nothing to draw.
    if (glyph.Present && data.RawFonts[glyph.Font].boundingRect(glyph.Index).isEmpty())
      glyph.Present = false;
    data.Glyphs[static_cast<size_t>(b)] = glyph;
    data.InkWidths[static_cast<size_t>(b)] =
        std::max(metrics.horizontalAdvance(ch), metrics.boundingRect(ch).right() + 1);
  }
  data.GlyphsReady = true;
}

}  // namespace

// Font cache.

TFontsInfoManager& TFontsInfoManager::Instance() {
  static TFontsInfoManager manager;
  return manager;
}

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

void TFontsInfoManager::ReleaseFontsInfo(TFontsInfo* info) {
  if (info->RefCount > 1) {
    --info->RefCount;
    return;
  }
  std::erase_if(records_, [info](const auto& record) { return record.get() == info; });
}

void TFontsInfoManager::UnlockFontsInfo(TFontsInfo* info) {
  if (--info->LockCount > 0) return;
  for (TFontStyleData& style : info->Styles) style = TFontStyleData();
}

// Font stock.

TFontStock::TFontStock(const QFont& font) { SetBaseFont(font); }

TFontStock::~TFontStock() {
  UnlockHandles();
  TFontsInfoManager::Instance().ReleaseFontsInfo(info_);
}

void TFontStock::SetBaseFont(const QFont& font) {
  TFontsInfoManager& manager = TFontsInfoManager::Instance();
  TFontsInfo* info = manager.AcquireFontsInfo(font);
  if (info == info_) {
    manager.ReleaseFontsInfo(info);
    return;
  }
  if (info_) {
    UnlockHandles();
    manager.ReleaseFontsInfo(info_);
  }
  info_ = info;
  current_ = nullptr;
  TFontStyles style = 0;
  if (font.bold()) style |= fsBold;
  if (font.italic()) style |= fsItalic;
  if (font.underline()) style |= fsUnderline;
  if (font.strikeOut()) style |= fsStrikeOut;
  SelectStyle(style);
}

void TFontStock::SelectStyle(TFontStyles style) {
  if (!locked_) {
    TFontsInfoManager::Instance().LockFontsInfo(info_);
    locked_ = true;
  }
  style_ = style & kAllFontStyles;
  TFontStyleData* data = &info_->Styles[style_];
  if (data == current_ && data->Made) return;
  current_ = data;
  if (data->Made) return;
  data->Font = MakeStyleFont(info_->BaseFont, style);
  MeasureFont(*data);
  data->Made = true;
}

TFontStyleData& TFontStock::Current() {
  if (!current_) SelectStyle(style_);
  return *current_;
}

void TFontStock::UnlockHandles() {
  if (!locked_) return;
  locked_ = false;
  current_ = nullptr;
  TFontsInfoManager::Instance().UnlockFontsInfo(info_);
}

// Text drawer.

TTextDrawer::TTextDrawer(TFontStyles measureStyle, const QFont& baseFont)
    : stock_(baseFont), measureStyle_(measureStyle) {
  SetBaseFont(baseFont);
  SetForeground(clWindowText);
  SetBackground(clWindow);
}

void TTextDrawer::SetBaseFont(const QFont& font) {
  stock_.SetBaseFont(font);
  TFontStyles own = stock_.Style();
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
  if (painter_) painter_->setPen(foreground_);
}

void TTextDrawer::SetBackground(TColor color) { background_ = ColorToQColor(color); }

void TTextDrawer::StartDrawing(QPainter& painter) {
  if (drawingCount_++ > 0) return;
  painter_ = &painter;
  painter.save();
  painter.setPen(foreground_);
}

void TTextDrawer::FinishDrawing() {
  if (drawingCount_ == 0 || --drawingCount_ > 0) return;
  painter_->restore();
  painter_ = nullptr;
}

void TTextDrawer::PutTextClipped(int x, int y, bool opaque, const QRect& rect,
                                 std::string_view text) {
  if (!painter_ || rect.isEmpty()) return;
  if (opaque) painter_->fillRect(rect, background_);
  if (text.empty()) return;
  painter_->setClipRect(rect);
  DrawGlyphs(x, y, text);
  painter_->setClipping(false);
}

int TTextDrawer::InkWidth(unsigned char c) {
  TFontStyleData& data = stock_.Current();
  if (!data.GlyphsReady) BuildGlyphs(data);
  return data.InkWidths[c];
}

void TTextDrawer::DrawGlyphs(int x, int y, std::string_view text) {
  TFontStyleData& data = stock_.Current();
  if (!data.GlyphsReady) BuildGlyphs(data);
  size_t fonts = data.RawFonts.size();
  if (runIndexes_.size() < fonts) {
    runIndexes_.resize(fonts);
    runPositions_.resize(fonts);
  }
  for (size_t f = 0; f < fonts; ++f) {
    runIndexes_[f].clear();
    runPositions_[f].clear();
  }
  int cell = CellWidth();
  for (size_t i = 0; i < text.size(); ++i) {
    const TFontStyleData::TGlyph& glyph = data.Glyphs[static_cast<unsigned char>(text[i])];
    if (!glyph.Present) continue;
    runIndexes_[glyph.Font].push_back(glyph.Index);
    runPositions_[glyph.Font].emplace_back(static_cast<qreal>(i) * cell, 0);
  }
  QPointF origin(x, y + data.Ascent);
  for (size_t f = 0; f < fonts; ++f) {
    if (runIndexes_[f].empty()) continue;
    glyphRun_.setRawFont(data.RawFonts[f]);
    glyphRun_.setRawData(runIndexes_[f].data(), runPositions_[f].data(),
                         static_cast<int>(runIndexes_[f].size()));
    painter_->drawGlyphRun(origin, glyphRun_);
  }
  TFontStyles style = stock_.Style();
  if (style & (fsUnderline | fsStrikeOut)) {
    int width = static_cast<int>(text.size()) * cell;
    if (style & fsUnderline)
      painter_->fillRect(x, y + data.Ascent + data.UnderlinePos, width, data.LineWidth,
                         foreground_);
    if (style & fsStrikeOut)
      painter_->fillRect(x, y + data.Ascent - data.StrikeOutPos, width, data.LineWidth,
                         foreground_);
  }
}
