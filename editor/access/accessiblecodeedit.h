/*
 * Joins Qt's widget accessibility with its text and editable-text interfaces. A client obtains
 * these through interface_cast, then reads or edits by offset; the offsets are UTF-16 units,
 * converted on each call against the editor's current lines, so an offset kept across an edit may
 * point elsewhere.
 */
#pragma once
// The editor as assistive technology sees it: editable multi-line text whose offsets count a
// byte as one character and a line break as one ("\n"), with the caret and the selection.
#include <QAccessibleWidget>

class TCustomCodeEdit;

class TAccessibleCodeEdit : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
 public:
  explicit TAccessibleCodeEdit(TCustomCodeEdit& editor);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  // Only index 0 exists; others are ignored.
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  // Screen coordinates; -1 outside the viewport.
  int offsetAtPoint(const QPoint& point) const override;
  // Only startIndex decides the scrolling.
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  // Leaves a read-only editor unchanged; deleteText and insertText end here too.
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 private:
  // Dereferences widget(), so the editor must still exist.
  TCustomCodeEdit& Editor() const;
};
