/*
 * Walks the editor's text with a position of its own, x_ and y_, reading through a one-line cache
 * that Line() refills when y_ changes. Words are handled in a fixed order: the walk reaches the
 * word's end, SelectWord steps back and selects it in the editor, then ReplaceWord or IgnoreWord
 * steps past it using the length SelectWord stored.
 */
#include "spell/parsers/editorparser.h"

#include <QFontMetrics>
#include <cmath>

#include "editor/control/codeedit.h"

// The connected lambda captures this, so it must not outlive the parser.
TMyControlParser::~TMyControlParser() { QObject::disconnect(watch_); }

void TMyControlParser::Initialize(TCodeEdit* editor) {
  Forget();
  editor_ = editor;
  if (!editor) return;
  editor->SetHideSelection(false);
  watch_ = QObject::connect(editor, &QObject::destroyed, [this] {
    auto gone = onEditorGone;  // the handler may free this parser
    Forget();
    if (gone) gone();
  });
}

void TMyControlParser::Forget() {
  QObject::disconnect(watch_);
  editor_ = nullptr;
  cachedLine_ = -1;
  line_.clear();
}

int TMyControlParser::LineCount() const { return editor_ ? editor_->Lines().Count() : 0; }

const std::string& TMyControlParser::Line() {
  // The cache is keyed by line number alone, so whatever changes the text must set cachedLine_ to
  // -1.
  if (cachedLine_ != y_) {
    line_ = y_ >= 0 && y_ < LineCount() ? std::string(editor_->Lines().Get(y_)) : std::string();
    cachedLine_ = y_;
  }
  return line_;
}

char TMyControlParser::GetChar() {
  const std::string& line = Line();
  return x_ >= 0 && x_ < static_cast<int>(line.size()) ? line[static_cast<size_t>(x_)] : '\0';
}

std::string_view TMyControlParser::GetCharBytes() { return CharBytesAt(Line(), x_); }

std::string TMyControlParser::GetLine() { return Line(); }

bool TMyControlParser::MoveNext() {
  // x_ may stand at the line's size, where GetChar gives '\0'. In "ab" it goes 0, 1, 2, and the
  // next step enters the following line at 0.
  if (x_ >= static_cast<int>(Line().size())) {
    if (y_ + 1 >= LineCount()) return false;
    ++y_;
    x_ = 0;
  } else {
    ++x_;
  }
  return InsideLimit();
}

bool TMyControlParser::MovePrevious() {
  if (x_ > 0) {
    --x_;
    return true;
  }
  if (y_ == 0) return false;
  --y_;
  x_ = std::max(0, static_cast<int>(Line().size()) - 1);
  return true;
}

void TMyControlParser::SetPosition(int x, int y, int kind) {
  if (kind == pkCursor) {
    y_ = std::clamp(y, 0, std::max(0, LineCount() - 1));
    // Forces a fresh read, so that x is clamped to the line's present length.
    cachedLine_ = -1;
    x_ = std::clamp(x, 0, static_cast<int>(Line().size()));
  } else if (kind == pkEndLimit) {
    endX_ = x;
    endY_ = y;
    usingEnd_ = true;
  }
}

void TMyControlParser::GetPosition(int& x, int& y) {
  x = x_;
  y = y_;
}

void TMyControlParser::SelectWord(int length) {
  wordLength_ = std::max(0, length);
  x_ = std::max(0, x_ - wordLength_);
  if (!editor_) return;
  // The end is exclusive. With x_ at 4 and a length of 3, x_ becomes 1 and the editor selects from
  // column 2 to 5.
  TBufferCoord start{x_ + 1, y_ + 1}, end{x_ + 1 + wordLength_, y_ + 1};
  editor_->SetCaretAndSelection(start, start, end);
  editor_->EnsureCursorPosVisible();
}

void TMyControlParser::ReplaceWord(const std::string& text, int) {
  int length = static_cast<int>(text.size());
  // Keeps the end limit on the same text: a 5-byte word put in for a 3-byte one on the last line
  // moves it by 2.
  if (usingEnd_ && y_ == endY_) endX_ += length - wordLength_;
  if (editor_) {
    editor_->BeginUndoBlock();
    editor_->SetSelText(text);
    editor_->EndUndoBlock();
  }
  cachedLine_ = -1;
  x_ += length;
}

void TMyControlParser::IgnoreWord(int) { x_ += wordLength_; }

void TMyControlParser::GetCursorPosition(int& x, int& y) {
  x = editor_ ? editor_->CaretX() - 1 : 0;
  y = editor_ ? editor_->CaretY() - 1 : 0;
}

void TMyControlParser::GetSelectionPosition(int& startX, int& startY, int& endX, int& endY) {
  if (!editor_) {
    startX = startY = endX = endY = 0;
    return;
  }
  TBufferCoord b = editor_->GetSelectionStartPoint(), e = editor_->GetSelectionEndPoint();
  startX = b.Char - 1;
  startY = b.Line - 1;
  endX = e.Char - 1;
  endY = e.Line - 1;
}

QRect TMyControlParser::GetControlScreenRect() {
  if (!editor_) return NoWindowRect();
  QRect client = editor_->viewport()->rect();
  return QRect(editor_->viewport()->mapToGlobal(client.topLeft()), client.size());
}

QRect TMyControlParser::GetWordScreenRect() {
  if (!editor_) return NoWindowRect();
  int h = std::abs(QFontMetrics(editor_->Font()).height());
  int n = static_cast<int>(editor_->GetSelText().size());
  int left = editor_->GetCaretPixelX(), top = editor_->GetCaretPixelY();
  // The width is an estimate of half the font height per unit of the selection's size: 5 units at
  // height 16 give 40 pixels.
  int right = left + static_cast<int>(std::nearbyint(n * h / 2.0));
  QPoint origin = editor_->viewport()->mapToGlobal(QPoint(left, top));
  return QRect(origin, QSize(right - left, h));
}
