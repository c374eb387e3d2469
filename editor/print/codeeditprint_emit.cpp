// Drawing the rows of a page: plain, or token by token in the highlighter's styles and colours.
#include <algorithm>
#include <stdexcept>

#include <QFontMetrics>
#include <QPainter>

#include "editor/print/codeeditprint.h"
#include "editor/render/drawer.h"
#include "platform/text/utf8clusters.h"
#include "platform/text/wintext.h"

// Runs the highlighter over the whole text, even for a selection, because a line's start state
// depends on the lines before it. The result is kept across jobs until SetLines or SetHighlighter
// empties it.
void TCodeEditPrint::ScanRanges() {
  if (!ranges_.empty() || !highlighter_ || lines_.empty()) return;
  try {
    highlighter_->ResetRange();
    for (size_t i = 0; i < lines_.size(); ++i) {
      highlighter_->BeginLine(lines_[i].c_str(), static_cast<int>(i));
      highlighter_->ScanToLineEnd();
      ranges_.push_back(highlighter_->GetRange());
    }
  } catch (const std::exception&) {
    ranges_.clear();  // the lines print with the highlighter's start state
  }
}

// Splits one laid-out line into pieces with their attributes, where a null attribute means plain
// text. The tokens hold byte offsets into texts_[index], not into the full line.
std::vector<TCodeEditPrint::TToken> TCodeEditPrint::Tokens(int index) {
  const std::string& text = texts_[static_cast<size_t>(index)];
  int length = static_cast<int>(text.size());
  if (!printHighlighted_) return {{0, length, nullptr}};
  std::vector<TToken> tokens;
  int covered = 0;
  try {
    TCodeCustomHighlighter& hl = *highlighter_;
    size_t line = static_cast<size_t>(firstLine_ + index);
    if (line == 0 || line > ranges_.size())
      hl.ResetRange();
    else
      hl.SetRange(ranges_[line - 1]);
    hl.BeginLine(text.c_str(), static_cast<int>(line));
    while (!hl.AtLineEnd()) {
      std::string_view token = hl.GetTokenText();
      int start = hl.GetTokenStart();
      // Requiring a non-empty token at or after covered makes each pass advance, so the loop ends
      // even if the highlighter stalls; the length check keeps later substr calls inside the text.
      if (token.empty() || start < covered || start + static_cast<int>(token.size()) > length)
        throw std::runtime_error("The highlighter returned a token outside its line");
      tokens.push_back({start, static_cast<int>(token.size()), hl.GetTokenStyle()});
      covered = start + static_cast<int>(token.size());
      hl.ScanNextToken();
    }
  } catch (const std::exception&) {
    // What the highlighter could not scan prints plain.
  }
  // Covers the rest after a failed scan: with 20 bytes and 12 covered, a plain token {12, 8}
  // follows.
  if (covered < length) tokens.push_back({covered, length - covered, nullptr});
  return tokens;
}

// Draws rows firstRow up to but not including endRow, and leaves penY_ below the last one, where
// the next line begins.
void TCodeEditPrint::EmitRows(int index, int firstRow, int endRow) {
  const std::string& text = texts_[static_cast<size_t>(index)];
  const std::vector<int>& breaks = layout_.Breaks[static_cast<size_t>(index)];
  std::vector<TToken> tokens = Tokens(index);
  TFontStyles plainStyle = drawer_->Style();
  painter_->save();
  drawer_->StartDrawing(*painter_);
  for (int row = firstRow; row < endRow; ++row, penY_ += rowHeight_) {
    // Breaks hold the start offsets of the rows after the first: {10, 18} in 25 bytes gives rows 0
    // to 10, 10 to 18 and 18 to 25.
    int rowStart = row == 0 ? 0 : breaks[static_cast<size_t>(row - 1)];
    int rowEnd = row < static_cast<int>(breaks.size()) ? breaks[static_cast<size_t>(row)]
                                                       : static_cast<int>(text.size());
    // Unwrapped lines end at the right margin.
    rowEnd = std::min(rowEnd, rowStart + static_cast<int>(utf8::CellOffset(
                                             std::string_view(text).substr(rowStart),
                                             static_cast<size_t>(std::max(rowChars_, 0)))));
    for (const TToken& token : tokens) {
      // Clips the token to the row, so one that spans a break is drawn in parts: bytes 8 to 14
      // with a break at 10 become 8 to 10 and 10 to 14.
      int start = std::max(token.Start, rowStart);
      int end = std::min(token.Start + token.Length, rowEnd);
      if (start >= end) continue;
      TFontStyles style = plainStyle;
      TColor foreground = printFontColor_;
      TColor background = Color;
      if (const TCodeHighlighterAttributes* attribute = token.Attribute) {
        style = attribute->Style();
        if (Colors) {
          if (attribute->Foreground() != clNone) foreground = attribute->Foreground();
          if (attribute->Background() != clNone) background = attribute->Background();
        }
      }
      // The column is counted in cells from the row's start, not in bytes, so characters of
      // several bytes do not push later tokens off the grid.
      DrawCells(static_cast<int>(utf8::Cells(std::string_view(text).substr(
                    static_cast<size_t>(rowStart), static_cast<size_t>(start - rowStart)))),
                std::string_view(text).substr(static_cast<size_t>(start),
                                              static_cast<size_t>(end - start)),
                style, foreground, background);
    }
  }
  drawer_->FinishDrawing();
  // The next call reads the drawer's style as its plain style, so the last token's style must not
  // stay selected.
  drawer_->SelectStyle(plainStyle);
  painter_->restore();
}

void TCodeEditPrint::DrawCells(int column, std::string_view text, TFontStyles style,
                               TColor foreground, TColor background) {
  int x = Margins.PixLeft + column * cellWidth_;
  drawer_->SelectStyle(style);
  drawer_->SetForeground(foreground);
  drawer_->SetBackground(background);
  QRect cells(x, penY_, static_cast<int>(utf8::Cells(text)) * cellWidth_, rowHeight_);
  // The flag is set only for a background other than Color, with which PrintOnePage has already
  // filled the text area.
  drawer_->PutTextClipped(x, penY_, background != Color, cells, text);
}

void TCodeEditPrint::EmitLineNumber(int lineNumber) {
  QFont font(printFont_);
  font.setBold(false);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  QFontMetrics metrics(font);
  QString text = QString::number(lineNumber) + QStringLiteral(": ");
  int width = metrics.horizontalAdvance(text);
  painter_->save();
  // The number ends at PixLeft: with PixLeft 200 and a width of 60 it starts at 140. That strip
  // lies outside the area PrintOnePage fills, so it is filled here.
  painter_->fillRect(Margins.PixLeft - width, penY_, width, rowHeight_, ColorToQColor(Color));
  painter_->setFont(font);
  painter_->setPen(Qt::black);
  // The vertical position given to drawText is the baseline, hence the ascent. penY_ stays put, so
  // the line's first row lands beside its number.
  painter_->drawText(Margins.PixLeft - width, penY_ + metrics.ascent(), text);
  painter_->restore();
}
