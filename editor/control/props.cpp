// The editor control's property setters and font metrics.
#include <QFontInfo>
#include <QResizeEvent>

#include "editor/control/codeedit.h"

// Applies changed properties to the editor and keeps the measures that painting and scrolling
// divide by. Most setters return early on an equal value, then store the new one and refresh what
// depends on it, from a repaint to a full new measurement. Font, spacing and highlighter changes
// go through RecalcCharExtent, which sets the cell size, and then SizeOrFontChanged, which derives
// the window's columns and rows from it and updates gutter, scroll bars and caret. That order
// matters, as the second divides by what the first computes.
void TCustomCodeEdit::SetOptions(TCodeEditorOptions value) {
  if (value == options_) return;
  if (!(options_ & eoScrollPastEol)) SetLeftChar(leftChar_);
  if (!(options_ & eoScrollPastEof)) SetTopLine(topLine_);
  constexpr TCodeEditorOptions kScrollOptions =
      eoDisableScrollArrows | eoHideShowScrollbars | eoScrollPastEof | eoScrollPastEol;
  // The exclusive or leaves the bits that differ, so it has to be taken before options_ is
  // overwritten.
  bool scrollChanged = (value ^ options_) & kScrollOptions;
  options_ = value;
  PlaceCaret(CaretXY());
  if (options_ & eoScrollPastEol) {
    // Both ends are read before either is set, so that setting the beginning can't alter the end
    // that is read.
    TBufferCoord begin = GetSelectionStartPoint(), end = GetSelectionEndPoint();
    SetBlockBegin(begin);
    SetBlockEnd(end);
  }
  bool showSpecial = options_ & eoShowSpecialChars;
  if (showSpecial != specialCharsShown_) {
    specialCharsShown_ = showSpecial;
    viewport()->update();
  }
  if (scrollChanged) UpdateScrollBars();
}

void TCustomCodeEdit::SetReadOnly(bool value) {
  if (value == readOnly_) return;
  readOnly_ = value;
  StatusChanged(scReadOnly);
}

void TCustomCodeEdit::SetInsertMode(bool value) {
  if (value == insertMode_) return;
  insertMode_ = value;
  InitializeCaret();
  StatusChanged(scInsertMode);
}

void TCustomCodeEdit::SetInsertCaret(TCodeEditCaretType value) {
  if (value == insertCaret_) return;
  insertCaret_ = value;
  InitializeCaret();
}

void TCustomCodeEdit::SetOverwriteCaret(TCodeEditCaretType value) {
  if (value == overwriteCaret_) return;
  overwriteCaret_ = value;
  InitializeCaret();
}

void TCustomCodeEdit::SetTabWidth(int value) {
  // Clamped before the comparison, so asking for 300 when the width is already 256 changes
  // nothing.
  value = std::clamp(value, 1, 256);
  if (value == TabWidth()) return;
  lines_->SetTabWidth(value);
  // Tab widths decide where wrapped rows break, so the wrap is computed anew, and line numbers may
  // move to other rows.
  if (wordWrapPlugin_) {
    wordWrapPlugin_->Reset();
    InvalidateGutter();
  }
  viewport()->update();
}

void TCustomCodeEdit::SetRightEdge(int value) {
  if (value == rightEdge_) return;
  rightEdge_ = value;
  viewport()->update();
}

void TCustomCodeEdit::SetRightEdgeColor(TColor value) {
  if (value == rightEdgeColor_) return;
  rightEdgeColor_ = value;
  int x = rightEdge_ * charWidth_ + TextOffset();
  // The line stays where it is, so its own column and one pixel on each side are enough.
  viewport()->update(QRect(x - 1, 0, 3, viewport()->height()));
}

void TCustomCodeEdit::SetMaxScrollWidth(int value) {
  value = std::clamp(value, 1, 2147483646);
  if (value == maxScrollWidth_) return;
  maxScrollWidth_ = value;
  if (options_ & eoScrollPastEol) UpdateScrollBars();
}

void TCustomCodeEdit::SetBorderStyle(TCodeBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  setFrameShape(value == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TCustomCodeEdit::SetHideSelection(bool value) {
  if (value == hideSelection_) return;
  hideSelection_ = value;
  InvalidateSelection();
}

void TCustomCodeEdit::SetExtraLineSpacing(int value) {
  extraLineSpacing_ = value;
  FontChanged();
}

void TCustomCodeEdit::SetFont(const QFont& font) {
  QFont fixed(font);
  // QFontInfo tells about the font actually matched, not the one requested; if that one is
  // proportional, fixed pitch is asked for, since the editor lays text out in equal cells.
  if (!QFontInfo(font).fixedPitch()) fixed.setFixedPitch(true);
  font_ = fixed;
  FontChanged();
  if (gutter_.ShowLineNumbers()) GutterChanged();
}

void TCustomCodeEdit::SetFontColor(TColor color) {
  if (color == fontColor_) return;
  fontColor_ = color;
  viewport()->update();
}

void TCustomCodeEdit::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  viewport()->update();
}

// Highlighter.

void TCustomCodeEdit::SetHighlighter(TCodeCustomHighlighter* highlighter) {
  if (highlighter == highlighter_) return;
  auto listener = TNotifyMethod::Of<&TCustomCodeEdit::HighlighterAttrChanged>(this);
  if (highlighter_) {
    // The old highlighter is released while highlighter_ still points to it. On the way from
    // HighlighterFreeing this call reaches an object being freed, so Freeing has to be emitted
    // while it can still be used.
    highlighter_->UnhookAttributeChange(listener);
    disconnect(highlighterFreeing_);
  }
  if (highlighter) {
    highlighter->HookAttributeChange(listener);
    highlighterFreeing_ = connect(highlighter, &TCodeCustomHighlighter::Freeing, this,
                                  &TCustomCodeEdit::HighlighterFreeing);
  }
  // Stored before HighlighterAttrChanged, which forgets the ranges just when its sender is the
  // current highlighter. Clearing the error flag lets a failure under the new highlighter be
  // reported.
  highlighter_ = highlighter;
  paintErrorReported_ = false;
  HighlighterAttrChanged(highlighter);
}

void TCustomCodeEdit::HighlighterFreeing() { SetHighlighter(nullptr); }

void TCustomCodeEdit::HighlighterAttrChanged(QObject* sender) {
  RecalcCharExtent();
  if (sender && sender == highlighter_) {
    lines_->BeginUpdate();
    lines_->ForgetRanges();  // scanned again as far as painting and editing ask
    lines_->EndUpdate();
  }
  viewport()->update();
  SizeOrFontChanged(true);
}

// Metrics.

void TCustomCodeEdit::FontChanged() {
  RecalcCharExtent();
  SizeOrFontChanged(true);
}

// The cell has to hold the widest and the tallest of the bold and italic combinations in use. With
// plain at 8 by 16 and bold at 9 by 15, the cell is 9 by 16 and bold is the widest style. The
// masked style is the index into used, from 0 to 3.
void TCustomCodeEdit::RecalcCharExtent() {
  bool used[4] = {};
  int attributes = highlighter_ ? highlighter_->GetAttributeCount() : 0;
  for (int i = 0; i < attributes; ++i)
    used[highlighter_->GetAttribute(i)->Style() & (fsBold | fsItalic)] = true;
  // Without attributes to go by, the font's own style is the one measured.
  if (attributes == 0) {
    TFontStyles own = (font_.bold() ? fsBold : 0) | (font_.italic() ? fsItalic : 0);
    used[own] = true;
  }
  lineHeight_ = 0;
  charWidth_ = 0;
  textDrawer_->SetBaseFont(font_);
  TFontStyles widest = 0;
  for (int style = 0; style < 4; ++style) {
    if (!used[style]) continue;
    textDrawer_->SetMeasureStyle(static_cast<TFontStyles>(style));
    lineHeight_ = std::max(lineHeight_, textDrawer_->CellHeight());
    if (textDrawer_->CellWidth() > charWidth_) {
      charWidth_ = textDrawer_->CellWidth();
      widest = static_cast<TFontStyles>(style);
    }
  }
  // The drawer keeps the widest style's cells, so that its grid is the editor's.
  textDrawer_->SetMeasureStyle(widest);
  // A negative extra spacing never makes a row vanish: rows stay at least one pixel high.
  lineHeight_ = std::max(lineHeight_ + extraLineSpacing_, 1);
  // Widths and heights are divisors in painting and in SizeOrFontChanged, so neither may be 0.
  charWidth_ = std::max(charWidth_, 1);
}

void TCustomCodeEdit::SizeOrFontChanged(bool fontChanged) {
  // Until RecalcCharExtent has run there is no cell size to divide by.
  if (charWidth_ == 0) return;
  // The gutter and the two pixels after it don't count: a viewport of 642 with a gutter of 40 and
  // cells of 8 holds 600 / 8 = 75 columns. A gutter wider than the viewport gives 0.
  charsInWindow_ = std::max(viewport()->width() - gutterWidth_ - 2, 0) / charWidth_;
  linesInWindow_ = viewport()->height() / lineHeight_;
  if (wordWrapPlugin_) {
    wordWrapPlugin_->DisplayChanged();
    viewport()->update();
  }
  if (fontChanged) {
    if (gutter_.ShowLineNumbers())
      GutterChanged();
    else
      UpdateScrollBars();
    InitializeCaret();
    stateFlags_ &= ~esCaretDirty;
    viewport()->update();
  } else {
    UpdateScrollBars();
  }
  stateFlags_ &= ~esScrollBarsDirty;
  if (!(options_ & eoScrollPastEol)) SetLeftChar(leftChar_);
  if (!(options_ & eoScrollPastEof)) SetTopLine(topLine_);
}

void TCustomCodeEdit::GutterChanged() {
  // The digits are fitted first, because the width computed below depends on them.
  if (gutter_.ShowLineNumbers() && gutter_.AutoSize())
    gutter_.FitDigitsToLineCount(lines_->Count());
  int width;
  if (gutter_.UseFontStyle()) {
    // The gutter's font is measured with the shared drawer, so font_ has to be put back before
    // text is drawn or measured again.
    textDrawer_->SetBaseFont(gutter_.Font());
    width = gutter_.EffectiveWidth(textDrawer_->CellWidth());
    textDrawer_->SetBaseFont(font_);
  } else {
    width = gutter_.EffectiveWidth(charWidth_);
  }
  if (width == gutterWidth_)
    InvalidateGutter();
  else
    SetGutterWidth(width);
}

void TCustomCodeEdit::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  SizeOrFontChanged(false);
}
