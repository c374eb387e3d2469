/*
 * Walks a Qt document over a cached UTF-8 copy of one block at a time. The move methods only
 * change x_; EnsureLine then carries the position over line ends, loads the line and tests the end
 * limit, and the reading methods call it too, so a position given to SetPosition is resolved at
 * the next read. SelectWord must come before ReplaceWord and GetWordScreenRect, which work on the
 * document range it stores.
 */
#include "spell/parsers/widgetparser.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

#include "platform/text/wintext.h"

void TWinAPIControlParser::Initialize(QWidget* control) {
  control_ = control;
  usingEnd_ = false;
  x_ = y_ = 0;
  dirty_ = true;
  line_.clear();
  cachedLine_ = -1;
  selStart_ = selLength_ = 0;
}

QTextDocument* TWinAPIControlParser::Document() const {
  // A null control or another kind of widget matches neither cast and gives null, which the
  // callers take as no text.
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control_)) return plain->document();
  if (auto* rich = qobject_cast<QTextEdit*>(control_)) return rich->document();
  return nullptr;
}

QTextCursor TWinAPIControlParser::TextCursor() const {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control_)) return plain->textCursor();
  if (auto* rich = qobject_cast<QTextEdit*>(control_)) return rich->textCursor();
  return QTextCursor();
}

void TWinAPIControlParser::SetTextCursor(const QTextCursor& cursor) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control_)) plain->setTextCursor(cursor);
  if (auto* rich = qobject_cast<QTextEdit*>(control_)) rich->setTextCursor(cursor);
}

int TWinAPIControlParser::LineCount() const {
  QTextDocument* doc = Document();
  return doc ? doc->blockCount() : 0;
}

bool TWinAPIControlParser::LoadLine(int y) {
  QTextDocument* doc = Document();
  if (!doc || y < 0 || y >= doc->blockCount()) return false;
  // The two added bytes count as columns: "ab" is held as 4 bytes, with x_ running from 0 to 3.
  line_ = wintext::FromQt(doc->findBlockByNumber(y).text()) + "\r\n";
  cachedLine_ = y;
  dirty_ = false;
  return true;
}

bool TWinAPIControlParser::EnsureLine() {
  // After an edit or a jump within the cached line it is reloaded first, because x_ is compared
  // with its length below. If the line no longer exists, the cache is dropped.
  if (dirty_ && y_ == cachedLine_ && !LoadLine(y_)) cachedLine_ = -1;
  if (y_ == cachedLine_) {
    if (x_ >= static_cast<int>(line_.size())) {
      if (y_ + 1 >= LineCount()) {
        x_ = static_cast<int>(line_.size());  // one place past the end of the text
        return false;
      }
      ++y_;
      x_ = 0;
    } else if (x_ < 0) {
      if (y_ == 0) {
        x_ = 0;
        return false;
      }
      --y_;
      // Stands for the last byte of the previous line, whose length is not known until it is
      // loaded below; for "ab" it becomes 3, the line feed.
      x_ = -1;
    }
  }
  bool ok = y_ == cachedLine_ || LoadLine(y_);
  if (x_ == -1) x_ = static_cast<int>(line_.size()) - 1;
  if (!ok) return false;
  // Past the end limit the result is false, but x_ and y_ keep the new position.
  return !(usingEnd_ && (y_ > endY_ || (y_ == endY_ && x_ > endX_)));
}

char TWinAPIControlParser::GetChar() {
  if (!EnsureLine() || x_ < 0 || x_ >= static_cast<int>(line_.size())) return '\0';
  return line_[static_cast<size_t>(x_)];
}

std::string_view TWinAPIControlParser::GetCharBytes() {
  return EnsureLine() ? CharBytesAt(line_, x_) : std::string_view();
}

std::string TWinAPIControlParser::GetLine() { return EnsureLine() ? line_ : std::string(); }

bool TWinAPIControlParser::MoveNext() {
  ++x_;
  return EnsureLine();
}

bool TWinAPIControlParser::MovePrevious() {
  --x_;
  return EnsureLine();
}

void TWinAPIControlParser::SetPosition(int x, int y, int kind) {
  if (kind == pkCursor) {
    x_ = x;
    y_ = y;
    dirty_ = true;
  } else if (kind == pkEndLimit) {
    endX_ = x;
    endY_ = y;
    usingEnd_ = true;
  }
}

void TWinAPIControlParser::GetPosition(int& x, int& y) {
  x = x_;
  y = y_;
}

void TWinAPIControlParser::SelectWord(int length) {
  x_ -= length;
  wordLength_ = length;
  QTextDocument* doc = Document();
  if (!doc) return;
  // The document counts UTF-16 units, the parser UTF-8 bytes.
  const auto unitsOf = [this](int from, int bytes) {
    // The line is loaded if needed, as its text is what gets converted; without it the count is 0.
    if ((y_ != cachedLine_ && !LoadLine(y_)) || from < 0 || bytes <= 0) return 0;
    const std::string_view part = std::string_view(line_).substr(
        std::min(static_cast<size_t>(from), line_.size()), static_cast<size_t>(bytes));
    return static_cast<int>(wintext::ToQt(part).size());
  };
  // A two-byte letter and a space before the word put it at byte 3 but only 2 units into the
  // block.
  selStart_ = doc->findBlockByNumber(y_).position() + unitsOf(0, x_);
  selLength_ = unitsOf(x_, length);
  QTextCursor cursor(doc);
  cursor.setPosition(selStart_);
  cursor.setPosition(selStart_ + selLength_, QTextCursor::KeepAnchor);
  SetTextCursor(cursor);
}

void TWinAPIControlParser::ReplaceWord(const std::string& text, int) {
  QTextDocument* doc = Document();
  if (!doc) return;
  // The range comes from the stored selection, so moving the widget's own cursor meanwhile does
  // not change what is replaced.
  QTextCursor cursor(doc);
  cursor.setPosition(selStart_);
  cursor.setPosition(selStart_ + selLength_, QTextCursor::KeepAnchor);
  int length = static_cast<int>(text.size());
  // The limit is a byte column, so it shifts by byte lengths, not by document units.
  if (usingEnd_ && y_ == endY_) endX_ += length - wordLength_;
  cursor.insertText(wintext::ToQt(text));
  SetTextCursor(cursor);
  x_ += length;
  // line_ still holds the old word, so the next read must reload it.
  dirty_ = true;
}

void TWinAPIControlParser::IgnoreWord(int) { x_ += wordLength_; }

void TWinAPIControlParser::CenterSelection() {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control_)) plain->centerCursor();
  // QTextEdit has no centerCursor, so here the cursor is only scrolled into view.
  if (auto* rich = qobject_cast<QTextEdit*>(control_)) rich->ensureCursorVisible();
}

void TWinAPIControlParser::PositionOf(int position, int& x, int& y) const {
  QTextDocument* doc = Document();
  if (!doc) {
    x = y = 0;
    return;
  }
  QTextBlock block = doc->findBlock(position);
  y = block.blockNumber();
  // Converting just the text before the position turns units into bytes: 2 units, a two-byte
  // letter and a space, give x 3.
  x = static_cast<int>(wintext::FromQt(block.text().left(position - block.position())).size());
}

void TWinAPIControlParser::GetCursorPosition(int& x, int& y) {
  // With a selection this is its start, whichever end the caret is on.
  PositionOf(TextCursor().selectionStart(), x, y);
}

void TWinAPIControlParser::GetSelectionPosition(int& startX, int& startY, int& endX, int& endY) {
  QTextCursor cursor = TextCursor();
  PositionOf(cursor.selectionStart(), startX, startY);
  PositionOf(cursor.selectionEnd(), endX, endY);
}

QRect TWinAPIControlParser::GetControlScreenRect() {
  if (!control_) return NoWindowRect();
  return QRect(control_->mapToGlobal(QPoint(0, 0)), control_->size());
}

QRect TWinAPIControlParser::GetWordScreenRect() {
  QTextDocument* doc = Document();
  if (!doc) return NoWindowRect();
  QTextCursor start(doc), end(doc);
  start.setPosition(selStart_);
  end.setPosition(selStart_ + selLength_);
  QRect a, b;
  // Set by one of the branches below, since Document() is non-null only for these two widget
  // types.
  QWidget* viewport = nullptr;
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control_)) {
    a = plain->cursorRect(start);
    b = plain->cursorRect(end);
    viewport = plain->viewport();
  } else if (auto* rich = qobject_cast<QTextEdit*>(control_)) {
    a = rich->cursorRect(start);
    b = rich->cursorRect(end);
    viewport = rich->viewport();
  }
  QPoint topLeft = viewport->mapToGlobal(a.topLeft());
  // The bottom is taken from the line where the word starts, and cursorRect counts from the
  // viewport, hence the mapping through it.
  QPoint bottomRight = viewport->mapToGlobal(QPoint(b.left(), a.bottom()));
  return QRect(topLeft, bottomRight);
}
