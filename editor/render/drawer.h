#pragma once
// The text drawer: writes the editor's UTF-8 text on a fixed grid of character cells, one cell
// per character as the user sees it (a grapheme cluster; a byte that is not UTF-8 shows as
// U+FFFD), two for a wide one (platform/text/utf8clusters.h), whatever the font's own glyph widths.
// Glyphs are drawn as runs with explicit positions, so bold, italic and fallback glyphs never shift
// a column.
//
// The font cache behind it is one per process: every distinct font has one record holding its
// sixteen style fonts (bold, italic, underline, strike-out combinations), their cell metrics and
// glyph tables, made on first use and shared by every editor that uses the font. Opaque text on a
// plain raster target is composed from pictures of glyph cells (glyphcells.h), pixel for pixel
// what drawing the glyphs gives.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRect>

#include "editor/render/colors.h"
#include "editor/render/fontstyles.h"
#include "editor/render/glyphcells.h"

class QPainter;

// One style of a font: the font, its cell metrics and, once drawn with, its glyph table.
struct TFontStyleData {
  struct TGlyph {
    std::uint8_t Font = 0;  // index into RawFonts
    bool Present = false;
    quint32 Index = 0;
  };

  bool Made = false;
  QFont Font;
  int CharAdvance = 0;  // cell width: the advance of "M"
  int CharHeight = 0;   // cell height
  int Ascent = 0;
  int UnderlinePos = 0;
  int StrikeOutPos = 0;
  int LineWidth = 1;
  bool GlyphsReady = false;
  std::uint64_t Serial = 0;          // new for every glyph table made
  std::vector<QRawFont> RawFonts;    // the font itself first, then fallback fonts
  std::array<TGlyph, 128> Glyphs{};  // of the ASCII characters
  std::array<int, 128> InkWidths{};  // width a glyph really covers, overhang included
  // The same for the characters beyond ASCII met so far.
  std::unordered_map<char32_t, std::pair<TGlyph, int>> WideGlyphs;
  // The glyphs of the clusters of several characters met so far, shaped whole and placed from the
  // cluster's left on the baseline.
  std::unordered_map<std::string, std::vector<QGlyphRun>> ClusterGlyphs;
};

// The shared record of one font.
struct TFontsInfo {
  int RefCount = 0;   // font stocks holding the record
  int LockCount = 0;  // font stocks holding its style fonts
  QFont BaseFont;
  QString Key;  // the font without italic, underline and strike-out
  std::array<TFontStyleData, 16> Styles;
};

class TFontsInfoManager {
 public:
  // The process's one manager.
  static TFontsInfoManager& Instance();

  // The record of the font, made when there is none; counts a reference.
  TFontsInfo* AcquireFontsInfo(const QFont& font);
  // Drops a reference; the last one removes the record.
  void ReleaseFontsInfo(TFontsInfo* info);
  void LockFontsInfo(TFontsInfo* info) { ++info->LockCount; }
  // At the last lock the style fonts and glyph tables are freed.
  void UnlockFontsInfo(TFontsInfo* info);
  int Count() const { return static_cast<int>(records_.size()); }

 private:
  std::vector<std::unique_ptr<TFontsInfo>> records_;
};

// The fonts of one drawer: a record of the manager and the style selected in it.
class TFontStock {
 public:
  explicit TFontStock(const QFont& font);
  ~TFontStock();
  TFontStock(const TFontStock&) = delete;
  TFontStock& operator=(const TFontStock&) = delete;

  // Selects the font's record; the record left stays held, so that switching back and forth
  // between two fonts (the text's and the gutter's) keeps both glyph tables.
  void SetBaseFont(const QFont& font);
  const QFont& BaseFont() const { return info_->BaseFont; }
  // Makes and measures the style's font on its first selection.
  void SelectStyle(TFontStyles style);
  TFontStyles Style() const { return style_; }
  // The selected style's data, made again when the handles were given up.
  TFontStyleData& Current();
  int CharAdvance() { return Current().CharAdvance; }
  int CharHeight() { return Current().CharHeight; }
  const TFontsInfo* FontsInfo() const { return info_; }
  // Gives up the hold on the shared style fonts.
  void UnlockHandles();

 private:
  // Gives up the record held from before the last switch.
  void DropPrevious();

  TFontsInfo* info_ = nullptr;
  bool locked_ = false;
  TFontsInfo* previous_ = nullptr;
  bool previousLocked_ = false;
  TFontStyleData* current_ = nullptr;
  TFontStyles style_ = 0;
};

class TTextDrawer {
 public:
  // Cells are measured in measureStyle.
  TTextDrawer(TFontStyles measureStyle, const QFont& baseFont);

  // Cell width (extra spacing included) and height in pixels.
  int CellWidth() const { return baseCharWidth_ + extraSpacing_; }
  int CellHeight() const { return baseCharHeight_; }
  const QFont& BaseFont() const { return stock_.BaseFont(); }

  // Measures the font's cells in the measuring style and selects the font's own style.
  void SetBaseFont(const QFont& font);
  void SetMeasureStyle(TFontStyles style);
  void SelectStyle(TFontStyles style);
  TFontStyles Style() const { return stock_.Style(); }
  void SetForeground(TColor color);
  void SetBackground(TColor color);
  void SetExtraSpacing(int pixels) { extraSpacing_ = pixels; }

  // Drawing nests; only the outermost Start/Finish attach and detach the painter.
  void StartDrawing(QPainter& painter);
  void FinishDrawing();
  // Draws text with each cluster in the cells after those of the clusters before it (the first
  // at x), the cells' top at y, clipped to rect; opaque fills rect with the background first.
  void PutTextClipped(int x, int y, bool opaque, const QRect& rect, std::string_view text);
  // Pixels that the glyph of the character c really covers in the current style.
  int InkWidth(char32_t c);
  void FreeFontHandles() { stock_.UnlockHandles(); }

 private:
  void DrawGlyphs(int x, int y, std::string_view text);
  // Whether composed cells give the pixels that drawing gives on the painter's target.
  bool CanCompose() const;
  // Draws opaque text from cell pictures; false, having drawn nothing, when a glyph reaches
  // beyond its neighbours' cells.
  bool ComposeText(int x, int y, const QRect& rect, std::string_view text);
  void FillStrip(const QRect& area, QRgb color);

  QPainter* painter_ = nullptr;
  int drawingCount_ = 0;
  TFontStock stock_;
  TFontStyles measureStyle_;
  int baseCharWidth_ = 0;
  int baseCharHeight_ = 0;
  QColor foreground_;
  QColor background_;
  int extraSpacing_ = 0;
  // Reused buffers of one glyph run per font; the glyph run points into them.
  std::vector<std::vector<quint32>> runIndexes_;
  std::vector<std::vector<QPointF>> runPositions_;
  QGlyphRun glyphRun_;
  TGlyphCells cells_;
  std::vector<std::pair<int, const QRgb*>> placed_;  // composed cells: left pixel, picture
  QImage strip_;                                     // reused for composing
  std::vector<QRgb> blankLine_;                      // a line of the background colour
};
