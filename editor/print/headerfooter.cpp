/*
 * Expands, measures and draws the bands of text above and below a printed page. Items are
 * collected first; PrepareBand then fixes date, time and title for the job, sorts the items by row
 * and sizes each band line by its tallest item. DrawBand reuses those results on each page and
 * expands the macros anew, since the page number changes. It relies on PrepareBand having run:
 * before that the height is -1 and nothing is drawn.
 */
#include "editor/print/headerfooter.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "editor/print/printfont.h"
#include "platform/shown/shownformats.h"
#include "platform/text/wintext.h"

namespace {

bool IsBlank(const std::string& text) {
  // The cast keeps bytes from 128 up from being negative where char is signed, which would make
  // them count as blanks.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

}  // namespace

// Scans for pairs of dollar signs and replaces those that enclose a known name. Inserted values
// are not scanned again, so a title containing "$DATE$" is printed as it is.
std::string THeaderFooterItem::ExpandText(int pageCount, int pageNumber, bool roman,
                                          const std::string& title, const std::string& time,
                                          const std::string& date) const {
  if (IsBlank(Text)) return {};
  auto number = [roman](int n) { return roman ? RomanNumeral(n) : std::to_string(n); };
  const std::pair<const char*, std::string> macros[] = {{"$PAGENUM$", number(pageNumber)},
                                                        {"$PAGECOUNT$", number(pageCount)},
                                                        {"$TITLE$", title},
                                                        {"$DATE$", date},
                                                        {"$TIME$", time},
                                                        {"$DATETIME$", date + " " + time},
                                                        {"$TIMEDATE$", time + " " + date}};
  std::string result;
  size_t pos = 0;
  while (pos < Text.size()) {
    size_t open = Text.find('$', pos);
    size_t close = open == std::string::npos ? open : Text.find('$', open + 1);
    if (close == std::string::npos) {
      result += Text.substr(pos);
      break;
    }
    result += Text.substr(pos, open - pos);
    std::string candidate =
        wintext::UpperCase(std::string_view(Text).substr(open, close + 1 - open));
    auto macro = std::find_if(std::begin(macros), std::end(macros),
                              [&candidate](const auto& m) { return candidate == m.first; });
    if (macro != std::end(macros)) {
      result += macro->second;
      pos = close + 1;
    } else {
      // The closing sign is kept as a possible opening one: in "$5 $PAGENUM$" the pair "$5 $" is
      // unknown, so "$5 " is copied and the scan resumes at the second sign, where the macro
      // matches.
      result += Text.substr(open, close - open);
      pos = close;
    }
  }
  return result;
}

THeaderFooter::THeaderFooter(THeaderFooterKind kind) : kind_(kind) {}

int THeaderFooter::AddItem(const std::string& text, const QFont* font, TAlignment alignment,
                           int row) {
  THeaderFooterItem item;
  item.Text = text;
  // The default font and colour are copied now; changing them later affects only items added
  // afterwards.
  item.Font = font ? *font : DefaultFont;
  item.Color = DefaultFontColor;
  item.Alignment = alignment;
  item.Row = row;
  item.ListIndex = static_cast<int>(items_.size());
  items_.push_back(item);
  return item.ListIndex;
}

QFont THeaderFooter::ItemFont(const THeaderFooterItem& item) const {
  return dpi_ > 0 ? FontAtResolution(item.Font, dpi_) : item.Font;
}

void THeaderFooter::PrepareBand(QPainter& painter, int pageCount, const std::string& title,
                                const TCodeEditPrintMargins& margins) {
  // Read once, so that date and time come from the same instant and stay the same on all pages of
  // the job.
  const TDateTime now = Now();
  date_ = ShownDate(now);
  time_ = ShownTime(now);
  pageCount_ = pageCount;
  title_ = title;
  // Kept as a pointer, so DrawBand sees margins recomputed for each page; the object must outlive
  // the drawing.
  margins_ = &margins;

  // Stable, so items of one row keep their order. Both the numbering below and the downward walk
  // in DrawBand need the items sorted by row.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const auto& a, const auto& b) { return a.Row < b.Row; });
  lines_.clear();
  int previousRow = 0;
  for (THeaderFooterItem& item : items_) {
    if (lines_.empty() || item.Row != previousRow) lines_.emplace_back();
    // Saved before Row is overwritten, as the comparison needs the old number: rows 2, 2, 5 become
    // 1, 1, 2.
    previousRow = item.Row;
    item.Row = static_cast<int>(lines_.size());
  }

  bandHeight_ = -1;
  if (items_.empty()) return;
  for (const THeaderFooterItem& item : items_) {
    QFontMetrics metrics(ItemFont(item), painter.device());
    TLineInfo& line = lines_[static_cast<size_t>(item.Row - 1)];
    line.BandLineHeight = std::max(line.BandLineHeight, metrics.height());
    line.BandLineAscent = std::max(line.BandLineAscent, metrics.ascent());
    int above = 0;
    // Sorting guarantees that the heights of the rows above are final here. With items of 40 and
    // 50 in row 1 and 30 in row 2, the band is 50 + 30 = 80 before the inner margins.
    for (int i = 0; i < item.Row - 1; ++i) above += lines_[static_cast<size_t>(i)].BandLineHeight;
    bandHeight_ = std::max(bandHeight_, metrics.height() + above);
  }
  bandHeight_ += 2 * margins.PixInternalMargin;
}

void THeaderFooter::DrawFrame(QPainter& painter) {
  if (FrameTypes == 0) return;
  const TCodeEditPrintMargins& m = *margins_;
  bool header = kind_ == hfHeader;
  // Box and shading share one rectangle; the missing one of the two only switches off its pen or
  // brush.
  if (FrameTypes & (FrameBit(ftBox) | FrameBit(ftShaded))) {
    painter.setPen((FrameTypes & FrameBit(ftBox)) ? QPen(ColorToQColor(LineColor))
                                                  : QPen(Qt::NoPen));
    painter.setBrush((FrameTypes & FrameBit(ftShaded)) ? QBrush(ColorToQColor(ShadedColor))
                                                       : QBrush(Qt::NoBrush));
    // A header band grows upwards from PixHeader, a footer band downwards from PixFooter.
    int top = header ? m.PixHeader - bandHeight_ : m.PixFooter;
    painter.drawRect(QRect(QPoint(m.PixLeft, top), QPoint(m.PixRight, top + bandHeight_)));
  }
  if (FrameTypes & FrameBit(ftLine)) {
    painter.setPen(QPen(ColorToQColor(LineColor)));
    int y = header ? m.PixHeader : m.PixFooter;
    painter.drawLine(m.PixLeft, y, m.PixRight, y);
  }
}

void THeaderFooter::DrawBand(QPainter& painter, int pageNumber) {
  if (bandHeight_ <= 0 || !margins_) return;
  const TCodeEditPrintMargins& m = *margins_;
  painter.save();
  DrawFrame(painter);
  painter.setBrush(Qt::NoBrush);
  int y = (kind_ == hfFooter ? m.PixFooter : m.PixHeader - bandHeight_) + m.PixInternalMargin;
  int row = 1;
  // Judged by the number passed in, which from PrintOnePage includes PageOffset, so an odd offset
  // swaps the mirrored pages.
  bool mirrored = MirrorPosition && pageNumber % 2 == 0;
  for (const THeaderFooterItem& item : items_) {
    // Moves down past finished rows only; items of the same row leave y unchanged.
    for (; row < item.Row; ++row) y += lines_[static_cast<size_t>(row - 1)].BandLineHeight;
    QFont font = ItemFont(item);
    painter.setFont(font);
    painter.setPen(ColorToQColor(item.Color));
    QString text =
        wintext::ToQt(item.ExpandText(pageCount_, pageNumber, RomanNumbers, title_, time_, date_));
    int width = QFontMetrics(font, painter.device()).horizontalAdvance(text);
    TAlignment alignment = item.Alignment;
    if (mirrored && alignment != taCenter)
      alignment = alignment == taLeftJustify ? taRightJustify : taLeftJustify;
    // Centring between indents 100 and 900 with a width of 200 gives (1000 - 200) / 2 = 400, so
    // the text ends at 600.
    int x = alignment == taLeftJustify ? m.PixLeftTextIndent
            : alignment == taRightJustify
                ? m.PixRightTextIndent - width
                : (m.PixLeftTextIndent + m.PixRightTextIndent - width) / 2;
    // Using the row's largest ascent puts items with different font sizes on a common baseline.
    painter.drawText(x, y + lines_[static_cast<size_t>(item.Row - 1)].BandLineAscent, text);
  }
  painter.restore();
}
