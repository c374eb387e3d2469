#pragma once
// The header and footer of printed pages: lines of text items with macros for page numbers,
// title, date and time, framed by a line, a box or a shaded band.
#include <string>
#include <vector>

#include <QFont>

#include "editor/print/printmargins.h"
#include "editor/print/printtypes.h"
#include "editor/render/colors.h"

class QPainter;

enum TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

struct THeaderFooterItem {
  std::string Text;  // may hold macros such as "$PAGENUM$"
  QFont Font;
  TColor Color = clBlack;
  int Row = 1;  // band line, 1-based; rows are numbered densely when a band is prepared
  TAlignment Alignment = taLeftJustify;
  int ListIndex = 0;

  // The text with its macros replaced (any letter case); empty for a text of blanks only.
  std::string ExpandText(int pageCount, int pageNumber, bool roman, const std::string& title,
                         const std::string& time, const std::string& date) const;
};

struct TLineInfo {
  int BandLineHeight = 0;
  int BandLineAscent = 0;
};

enum THeaderFooterKind { hfHeader, hfFooter };

class THeaderFooter {
 public:
  explicit THeaderFooter(THeaderFooterKind kind);

  TFrameTypes FrameTypes = FrameBit(ftLine);
  TColor ShadedColor = clSilver;
  TColor LineColor = clBlack;
  QFont DefaultFont{"Arial", 10};
  TColor DefaultFontColor = clBlack;
  bool RomanNumbers = false;
  bool MirrorPosition = false;  // swap left and right items on even pages

  // Adds an item with a copy of font (DefaultFont when null); returns its index.
  int AddItem(const std::string& text, const QFont* font, TAlignment alignment, int row);
  void ClearItems() { items_.clear(); }
  int ItemCount() const { return static_cast<int>(items_.size()); }
  const THeaderFooterItem& Item(int index) const { return items_.at(static_cast<size_t>(index)); }
  // Item fonts are drawn at this resolution, keeping their point sizes.
  void SetItemResolution(int dpi) { dpi_ = dpi; }

  // Per print job: date and time, page count, title and margins; sorts the items by row,
  // numbers the rows densely and measures the band. A band without items has height -1.
  void PrepareBand(QPainter& painter, int pageCount, const std::string& title,
                   const TCodeEditPrintMargins& margins);
  void DrawBand(QPainter& painter, int pageNumber);
  int BandHeight() const { return bandHeight_; }
  int BandLineCount() const { return static_cast<int>(lines_.size()); }

 private:
  QFont ItemFont(const THeaderFooterItem& item) const;
  void DrawFrame(QPainter& painter);

  THeaderFooterKind kind_;
  std::vector<THeaderFooterItem> items_;
  std::vector<TLineInfo> lines_;
  int bandHeight_ = -1;
  int dpi_ = 0;
  int pageCount_ = 0;
  std::string title_;
  std::string date_;
  std::string time_;
  const TCodeEditPrintMargins* margins_ = nullptr;
};

class THeader : public THeaderFooter {
 public:
  THeader() : THeaderFooter(hfHeader) {}
};

class TFooter : public THeaderFooter {
 public:
  TFooter() : THeaderFooter(hfFooter) {}
};
