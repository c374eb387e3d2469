// Painting of the editor control: the gutter with line numbers, border and marks, then the text
// area (codeedit_paintlines.cpp), then the caret. A paint never throws: a failing highlighter
// paints its lines plain, and any other failure ends the paint; both are reported once.
#include <QPaintEvent>
#include <QPainter>

#include "editor/control/codeedit.h"
#include "editor/control/guard.h"
#include "editor/render/paintlines.h"

// Paints what the clip of a paint event covers, later steps drawing over earlier ones: a pending
// transient drawing, the gutter, the text, the plug-ins, the OnPaint handler, the transient
// drawing after them and the caret on top. PaintView turns the clip's pixels into rows and
// columns; the gutter and text steps turn rows into lines. Both steps draw through textDrawer_, so
// the gutter has to finish with it and put font_ back before the text starts. An exception leaves
// PaintView at once, skips the steps still to come and ends in ReportPaintError.
void TCustomCodeEdit::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  try {
    PaintView(painter, event->rect());
  } catch (const std::exception& error) {
    ReportPaintError(error.what());
  }
}

void TCustomCodeEdit::PaintView(QPainter& painter, const QRect& clip) {
  int clipRight = clip.x() + clip.width();  // exclusive
  int clipBottom = clip.y() + clip.height();
  int firstCol = leftChar_;
  // The first column rounds down and the last one up, so that cells cut by the clip are included.
  // With a gutter of 40, cells of 8 and leftChar_ 1, a clip from x = 100 up to 200 gives firstCol
  // 1 + 58 / 8 = 8 and lastCol 1 + 165 / 8 = 21.
  if (clip.left() > gutterWidth_ + 2) firstCol += (clip.left() - gutterWidth_ - 2) / charWidth_;
  int lastCol = leftChar_ + (clipRight - gutterWidth_ - 2 + charWidth_ - 1) / charWidth_;
  int firstRow = std::max(topLine_ + clip.top() / lineHeight_, topLine_);
  int lastRow =
      std::min(topLine_ + (clipBottom + lineHeight_ - 1) / lineHeight_, GetDisplayLineCount());

  if (transientBeforePending_ && OnPaintTransient) {
    // Cleared before the handler runs, so a request made from inside the handler stays pending for
    // the next paint.
    transientBeforePending_ = false;
    FireTransient(painter, ttBefore);
  }
  if (clip.left() < gutterWidth_) {
    QRect gutterClip = clip;
    // QRect::right() is the last pixel inside, hence the - 1: the gutter ends at gutterWidth_ - 1
    // and the text area starts at gutterWidth_, with no pixel in both.
    gutterClip.setRight(std::min(clip.right(), gutterWidth_ - 1));
    PaintGutter(painter, gutterClip, firstRow, lastRow);
  }
  if (clipRight > gutterWidth_) {
    QRect textClip = clip;
    textClip.setLeft(std::max(clip.left(), gutterWidth_));
    PaintTextLines(painter, textClip, firstRow, lastRow, firstCol, lastCol);
  }
  if (!plugins_.empty()) PluginsAfterPaint(painter, clip, RowToLine(firstRow), RowToLine(lastRow));
  if (OnPaint) {
    painter.save();
    painter.setFont(font_);
    painter.setPen(ColorToQColor(fontColor_));
    painter.setBrush(ColorToQColor(color_));
    OnPaint(this, painter);
    painter.restore();
  }
  if (OnPaintTransient) FireTransient(painter, ttAfter);

  // Stays empty unless this paint draws the caret below.
  caretShownRect_ = QRect();
  if ((stateFlags_ & esCaretShown) && caretBlinkOn_ && caretRect_.intersects(clip)) {
    painter.save();
    painter.setClipRect(QRect(gutterWidth_, 0, viewport()->width(), viewport()->height()));
    // White in difference mode inverts what is there (a channel of 30 becomes 225), so the caret
    // shows on light and dark text alike. It has to come last, over finished pixels; the clip
    // keeps it out of the gutter.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.fillRect(caretRect_, Qt::white);
    painter.restore();
    caretShownRect_ = caretRect_;
  }
}

void TCustomCodeEdit::PaintGutter(QPainter& painter, const QRect& clip, int firstRow, int lastRow) {
  int firstLine = RowToLine(firstRow), lastLine = RowToLine(lastRow);
  QColor gutterColor = ColorToQColor(gutter_.Color());
  // The gradient spans the gutter's full height whatever the clip, so its steps meet between
  // partial paints. The plain fills further down are skipped when it is on, or they would cover
  // it.
  if (gutter_.Gradient())
    PaintGradientSteps(painter, gutter_.GradientStartColor(), gutter_.GradientEndColor(), true,
                       QRect(0, 0, gutterWidth_, viewport()->height()), gutter_.GradientSteps());
  if (gutter_.ShowLineNumbers()) {
    if (gutter_.UseFontStyle())
      textDrawer_->SetBaseFont(gutter_.Font());
    else
      textDrawer_->SelectStyle(0);
    textDrawer_->StartDrawing(painter);
    // Runs even when OnGutterGetText throws. Drawing is finished first, then font_ returns to the
    // drawer, which the text area uses next.
    TScopeExit finish([this] {
      textDrawer_->FinishDrawing();
      if (gutter_.UseFontStyle()) textDrawer_->SetBaseFont(font_);
    });
    textDrawer_->SetForeground(fontColor_);
    textDrawer_->SetBackground(gutter_.Color());
    for (int line = firstLine; line <= lastLine; ++line) {
      // A number stands on the first row of its line. When that row is scrolled off above the
      // view, y is negative.
      int y = (LineToRow(line) - topLine_) * lineHeight_;
      std::string text = gutter_.LineNumberText(line);
      if (OnGutterGetText) OnGutterGetText(this, line, text);
      int width = static_cast<int>(text.size()) * textDrawer_->CellWidth();
      // Aligned to the right, one cell for each byte of the text: with a gutter of 40, a right
      // offset of 2 and cells of 8, "123" starts at 40 - 2 - 2 - 24 = 12.
      int x = gutterWidth_ - gutter_.RightOffset() - 2 - width;
      QRect row(clip.left(), y, std::max(gutterWidth_ - 2 - clip.left(), 0), lineHeight_);
      textDrawer_->PutTextClipped(x, y + (lineHeight_ - textDrawer_->CellHeight()) / 2,
                                  !gutter_.Gradient(), row, text);
    }
    // The gutter below the last painted line. clip.bottom() is inclusive: from 160 to a bottom of
    // 199 the height is 199 + 1 - 160 = 40.
    int below = (LineToRow(lastLine + 1) - topLine_) * lineHeight_;
    if (!gutter_.Gradient() && below < clip.bottom() + 1)
      painter.fillRect(QRect(clip.left(), below, clip.width(), clip.bottom() + 1 - below),
                       gutterColor);
  } else if (!gutter_.Gradient()) {
    painter.fillRect(clip, gutterColor);
  }

  if (wordWrapPlugin_) PaintWrapGlyphs(painter, clip, firstLine, lastLine);

  // The border takes the gutter's last two pixel columns at most, which the row rectangles above
  // leave free.
  if (gutter_.BorderStyle() != gbsNone && clip.right() >= gutterWidth_ - 2) {
    int top = clip.top(), height = clip.height();
    if (gutter_.BorderStyle() == gbsMiddle) {
      painter.fillRect(gutterWidth_ - 2, top, 1, height, ColorToQColor(gutter_.BorderColor()));
      painter.fillRect(gutterWidth_ - 1, top, 1, height, gutterColor);
    } else {
      painter.fillRect(gutterWidth_ - 1, top, 1, height, ColorToQColor(gutter_.BorderColor()));
    }
  }

  // DrawBookmarkGlyphs calls OnGutterPaint itself, with the room its marks took; the other branch
  // passes an offset of 0. Either way the handler gets one call a line.
  if (bookMarkOptions_.GlyphsVisible() && marks_.Count() > 0) {
    DrawBookmarkGlyphs(painter, firstLine, lastLine);
  } else if (OnGutterPaint) {
    for (int line = firstLine; line <= lastLine; ++line)
      OnGutterPaint(this, line, 0, (LineToRow(line) - topLine_) * lineHeight_);
  }
}

// The continuation rows of wrapped lines: the gutter's colour and the word wrap glyph.
void TCustomCodeEdit::PaintWrapGlyphs(QPainter& painter, const QRect& clip, int firstLine,
                                      int lastLine) {
  const int x = gutterWidth_ - gutter_.RightOffset() - 2 - wordWrapGlyph_.GetWidth();
  for (int line = std::max(firstLine, 1); line <= std::min(lastLine, lines_->Count()); ++line) {
    for (int row = LineToRow(line) + 1; row < LineToRow(line + 1); ++row) {
      const int y = (row - topLine_) * lineHeight_;
      if (!gutter_.Gradient())
        painter.fillRect(
            QRect(clip.left(), y, std::max(gutterWidth_ - 2 - clip.left(), 0), lineHeight_),
            ColorToQColor(gutter_.Color()));
      if (wordWrapGlyph_.Visible()) wordWrapGlyph_.Draw(painter, x, y, lineHeight_);
    }
  }
}

void TCustomCodeEdit::DrawBookmarkGlyphs(QPainter& painter, int firstLine, int lastLine) {
  // A reversed range would turn into a huge size when cast for the vector.
  if (lastLine < firstLine) return;
  // For each line, how far from the left margin its next mark goes; OnGutterPaint gets the final
  // value.
  std::vector<int> offsets(static_cast<size_t>(lastLine - firstLine + 1), 0);
  TCodeImageList* images = bookMarkOptions_.BookmarkImages();
  bool bookmarksFirst = bookMarkOptions_.DrawBookmarksFirst();
  int xStep = bookMarkOptions_.Xoffset(), left = bookMarkOptions_.LeftMargin();

  // Draws a mark; an image index outside the images takes no room.
  auto drawMark = [&](const TCodeEditMark& mark, int& offset) {
    int y = (LineToRow(mark.Line()) - topLine_) * lineHeight_;
    int index = mark.ImageIndex();
    if (images && !mark.UseBuiltInImage()) {
      if (index < 0 || index >= images->Count()) return;
      // The kind drawn first shares one column: several such marks on a line overlap at 0. The
      // other kind starts at xStep even when the first column is empty. With xStep 12, two marks
      // of the first kind both go to 0, and two of the other to 12 and 24.
      if (mark.IsNumberedBookmark() == bookmarksFirst)
        offset = 0;
      else if (offset == 0)
        offset = xStep;
      images->Draw(painter, left + offset, y, index);
      offset += xStep;
      return;
    }
    if (index < 0 || index >= 10) return;
    if (!bookmarkImages_)
      bookmarkImages_ = std::make_unique<TCodeInternalImage>("CodeEditInternalImages", 10);
    // Of the built-in images, just one that finds the line's offset at 0 is drawn; later ones
    // still advance the offset.
    if (offset == 0) bookmarkImages_->Draw(painter, index, left + offset, y, lineHeight_);
    offset += xStep;
  };
  auto inRange = [&](const TCodeEditMark& mark) {
    return mark.Visible() && mark.Line() >= firstLine && mark.Line() <= lastLine;
  };
  // Set when the first pass skips a mark of the other kind; without one the second pass is not
  // made.
  bool otherKind = false;
  for (int i = 0; i < marks_.Count(); ++i) {
    const TCodeEditMark& mark = *marks_.Items(i);
    if (!inRange(mark)) continue;
    if (mark.IsNumberedBookmark() == bookmarksFirst)
      drawMark(mark, offsets[static_cast<size_t>(mark.Line() - firstLine)]);
    else
      otherKind = true;
  }
  for (int i = 0; otherKind && i < marks_.Count(); ++i) {
    const TCodeEditMark& mark = *marks_.Items(i);
    if (inRange(mark) && mark.IsNumberedBookmark() != bookmarksFirst)
      drawMark(mark, offsets[static_cast<size_t>(mark.Line() - firstLine)]);
  }
  if (OnGutterPaint)
    for (int line = firstLine; line <= lastLine; ++line)
      OnGutterPaint(this, line, offsets[static_cast<size_t>(line - firstLine)],
                    (LineToRow(line) - topLine_) * lineHeight_);
}

void TCustomCodeEdit::PaintTextLines(QPainter& painter, QRect clip, int firstRow, int lastRow,
                                     int firstCol, int lastCol) {
  int firstLine = RowToLine(firstRow), lastLine = RowToLine(lastRow);
  if (clip.left() < gutterWidth_ + 2) {
    // The two pixels between gutter and text get the background here. The strip starts with no
    // width and setRight gives it one, which is less than two when the clip begins inside it.
    QRect strip(std::max(clip.left(), gutterWidth_), clip.top(), 0, clip.height());
    strip.setRight(gutterWidth_ + 1);
    painter.fillRect(strip, ColorToQColor(EditorBackground(false)));
    clip.setLeft(gutterWidth_ + 2);
  }
  if (firstLine <= lastLine) {
    textDrawer_->SelectStyle(0);
    textDrawer_->StartDrawing(painter);
    // Ends the drawer's work at the close of this block, also on an exception, before the painter
    // is used directly for the rest.
    TScopeExit finish([this] { textDrawer_->FinishDrawing(); });
    TTextLinePainter(*this, painter, clip, firstCol, lastCol).PaintLines(firstLine, lastLine);
  }
  // The first pixel under lastRow: with topLine_ 1, lastRow 3 and rows of 16 it is 48. When the
  // rows fill the clip, this lies past its bottom and nothing is left to fill.
  int below = std::max((lastRow - topLine_ + 1) * lineHeight_, 0);
  if (below <= clip.bottom()) {
    QRect rest(clip.left(), below, clip.width(), clip.bottom() + 1 - below);
    painter.fillRect(rest, ColorToQColor(EditorBackground(false)));
    // Carries the right edge line on below the text; a rightEdge_ of 0 or less draws none.
    int edge = rightEdge_ * charWidth_ + TextOffset();
    if (rightEdge_ > 0 && edge >= clip.left() && edge <= clip.right())
      painter.fillRect(edge, below, 1, rest.height() + 1, ColorToQColor(rightEdgeColor_));
  }
}

// The caret line's own colour wins, then the whitespace background of the highlighter, then
// color_; clNone passes on to the next choice. This resets the highlighter's range, so a caller in
// the middle of scanning a line has to set it again.
TColor TCustomCodeEdit::EditorBackground(bool caretLine) const {
  if (caretLine && activeLineColor_ != clNone) return activeLineColor_;
  if (highlighter_) {
    highlighter_->ResetRange();
    TCodeHighlighterAttributes* space = highlighter_->GetRoleAttribute(kRoleWhitespace);
    if (space && space->Background() != clNone) return space->Background();
  }
  return color_;
}

void TCustomCodeEdit::DoOnSpecialLineColors(int line, bool& special, TColor& fg, TColor& bg) {
  if (OnSpecialLineColors) OnSpecialLineColors(this, line, special, fg, bg);
}

void TCustomCodeEdit::ReportPaintError(const std::string& message) {
  if (paintErrorReported_) return;
  // Set before the handler is called, so a failure during the handler isn't reported again.
  // SetHighlighter clears it.
  paintErrorReported_ = true;
  if (OnError) OnError(this, message);
}

void TCustomCodeEdit::PluginsAfterPaint(QPainter& painter, const QRect& rect, int firstLine,
                                        int lastLine) {
  for (const auto& plugin : plugins_) plugin->AfterPaint(painter, rect, firstLine, lastLine);
}

// Transient drawings.

void TCustomCodeEdit::FireTransient(QPainter& painter, TTransientType type) {
  painter.save();
  // Restores the painter even if the handler throws. Callers check that OnPaintTransient is set;
  // it isn't tested here.
  TScopeExit restore([&painter] { painter.restore(); });
  painter.setFont(font_);
  painter.setPen(ColorToQColor(fontColor_));
  painter.setBrush(ColorToQColor(color_));
  OnPaintTransient(this, painter, type);
}

void TCustomCodeEdit::DoOnPaintTransientEx(TTransientType type, bool lock) {
  // Locked calls nest, and just the outermost pair fires: two ttBefore calls take the count from 0
  // to 2 and the first fires; two ttAfter calls bring it back to 0 and the last fires. Unlocked
  // calls in between fire nothing.
  bool fire = paintTransientLock_ == 0;
  if (lock) {
    if (type == ttAfter) {
      paintTransientLock_ = std::max(paintTransientLock_ - 1, 0);
      fire = paintTransientLock_ == 0;
    } else {
      ++paintTransientLock_;
    }
  }
  if (!fire || !OnPaintTransient || !HasWindow()) return;
  // The handler draws in the next paint of the view, which hands it the painter.
  if (type == ttBefore) transientBeforePending_ = true;
  viewport()->update();
}
