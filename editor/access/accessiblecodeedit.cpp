/*
 * Answers assistive technology's questions about the editor and carries out its edits. The object
 * keeps no text or position of its own: calls read the editor's lines, and textoffsets converts
 * between flat offsets and line and column points. Edits meet in replaceText, which selects the
 * range and replaces the selection, so deleting and inserting follow the same path.
 */
#include "editor/access/accessiblecodeedit.h"

#include <algorithm>

#include "editor/access/textoffsets.h"
#include "editor/control/codeedit.h"
#include "platform/text/wintext.h"

TAccessibleCodeEdit::TAccessibleCodeEdit(TCustomCodeEdit& editor)
    : QAccessibleWidget(&editor, QAccessible::EditableText) {}

// The cast holds because the constructor accepts only a TCustomCodeEdit.
TCustomCodeEdit& TAccessibleCodeEdit::Editor() const {
  return static_cast<TCustomCodeEdit&>(*widget());
}

QString TAccessibleCodeEdit::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return text(0, characterCount());
  return QAccessibleWidget::text(t);
}

QAccessible::State TAccessibleCodeEdit::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  s.editable = !Editor().ReadOnly();
  s.readOnly = Editor().ReadOnly();
  s.multiLine = true;
  s.selectableText = true;
  return s;
}

void* TAccessibleCodeEdit::interface_cast(QAccessible::InterfaceType type) {
  // Each base class has its own address within the object, so the pointer must be cast to the
  // requested interface before it becomes void*.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface)
    return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

void TAccessibleCodeEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  if (selectionIndex != 0 || !Editor().SelAvail()) return;
  *startOffset = textoffsets::OffsetOf(Editor().Lines(), Editor().GetSelectionStartPoint());
  *endOffset = textoffsets::OffsetOf(Editor().Lines(), Editor().GetSelectionEndPoint());
}

int TAccessibleCodeEdit::selectionCount() const { return Editor().SelAvail() ? 1 : 0; }

// The editor has one selection, so adding one replaces it.
void TAccessibleCodeEdit::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void TAccessibleCodeEdit::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) Editor().SetCaretXY(Editor().CaretXY());
}

void TAccessibleCodeEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  const TBufferCoord begin = textoffsets::CoordAt(Editor().Lines(), startOffset);
  const TBufferCoord end = textoffsets::CoordAt(Editor().Lines(), endOffset);
  // The caret goes to the end of the range; CoordAt has already limited both offsets to the text.
  Editor().SetCaretAndSelection(end, begin, end);
}

int TAccessibleCodeEdit::cursorPosition() const {
  return textoffsets::OffsetOf(Editor().Lines(), Editor().CaretXY());
}

void TAccessibleCodeEdit::setCursorPosition(int position) {
  Editor().SetCaretXY(textoffsets::CoordAt(Editor().Lines(), position));
}

QString TAccessibleCodeEdit::text(int startOffset, int endOffset) const {
  return textoffsets::TextBetween(Editor().Lines(), startOffset, endOffset);
}

QString TAccessibleCodeEdit::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
  if (boundaryType != QAccessible::LineBoundary)
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
  // One line with its break, without reading the rest of the text.
  const TCodeEditStringList& lines = Editor().Lines();
  // With lines "ab" and "c", offset 1 or 2 gives 0 to 3, the text "ab\n"; offset 3 gives 3 to 4,
  // as the last line has no break and min removes the 1 added for it.
  const int line = textoffsets::CoordAt(lines, offset).Line;
  *startOffset = textoffsets::LineStart(lines, line - 1);
  *endOffset = std::min(*startOffset + textoffsets::Utf16Length(lines.Get(line - 1)) + 1,
                        textoffsets::TextLength(lines));
  return text(*startOffset, *endOffset);
}

int TAccessibleCodeEdit::characterCount() const {
  return textoffsets::TextLength(Editor().Lines());
}

QRect TAccessibleCodeEdit::characterRect(int offset) const {
  TCustomCodeEdit& editor = Editor();
  const QPoint at = editor.BufferToPixel(textoffsets::CoordAt(editor.Lines(), offset));
  // The size is one character cell, whatever the width of the character itself.
  return {editor.viewport()->mapToGlobal(at), QSize(editor.CharWidth(), editor.LineHeight())};
}

int TAccessibleCodeEdit::offsetAtPoint(const QPoint& point) const {
  TCustomCodeEdit& editor = Editor();
  const QPoint at = editor.viewport()->mapFromGlobal(point);
  // A point outside the viewport has no character.
  if (!editor.viewport()->rect().contains(at)) return -1;
  const TBufferCoord p = editor.DisplayToBufferPos(editor.PixelToDisplay(at.x(), at.y()));
  return textoffsets::OffsetOf(editor.Lines(), p);
}

void TAccessibleCodeEdit::scrollToSubstring(int startIndex, int) {
  TCustomCodeEdit& editor = Editor();
  const int row = editor.LineToRow(textoffsets::CoordAt(editor.Lines(), startIndex).Line);
  // A row already in view does not scroll. With 20 lines in the window, row 100 sets the top to
  // 90, about mid-window, and row 5 would give -5, raised to 1.
  if (row < editor.TopLine() || row >= editor.TopLine() + editor.LinesInWindow())
    editor.SetTopLine(std::max(row - editor.LinesInWindow() / 2, 1));
}

// The whole text is reported as one run without attributes.
QString TAccessibleCodeEdit::attributes(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

void TAccessibleCodeEdit::deleteText(int startOffset, int endOffset) {
  replaceText(startOffset, endOffset, {});
}

void TAccessibleCodeEdit::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

void TAccessibleCodeEdit::replaceText(int startOffset, int endOffset, const QString& text) {
  // Checked before setSelection, so that a refused edit leaves the caret and the selection alone.
  if (Editor().ReadOnly()) return;
  setSelection(0, startOffset, endOffset);
  Editor().SetSelText(wintext::FromQt(text));
}
