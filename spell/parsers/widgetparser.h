#pragma once
// A control parser over a Qt text widget (QPlainTextEdit or QTextEdit). Y is a 0-based line (a
// block of the document) and X a 0-based byte of its UTF-8 text; every line is read with CR LF
// appended, so the tokenizer meets two separators at each line end.
#include <string>

#include "spell/parsers/controlparser.h"

class QTextDocument;
class QTextCursor;

class TWinAPIControlParser : public TControlParser2 {
 public:
  // Binds the widget; a widget without a text document gives an empty text.
  void Initialize(QWidget* control);

  char GetChar() override;
  std::string_view GetCharBytes() override;
  std::string GetLine() override;
  bool MoveNext() override;
  bool MovePrevious() override;
  void SetPosition(int x, int y, int kind) override;
  void GetPosition(int& x, int& y) override;
  void SelectWord(int length) override;
  void ReplaceWord(const std::string& text, int state) override;
  void IgnoreWord(int state) override;
  void CenterSelection() override;
  void GetCursorPosition(int& x, int& y) override;
  void GetSelectionPosition(int& startX, int& startY, int& endX, int& endY) override;
  QRect GetControlScreenRect() override;
  QRect GetWordScreenRect() override;
  QWidget* GetControl() override { return control_; }

 private:
  QTextDocument* Document() const;
  QTextCursor TextCursor() const;
  void SetTextCursor(const QTextCursor& cursor);
  bool LoadLine(int y);
  bool EnsureLine();
  // Line and column of a document position.
  void PositionOf(int position, int& x, int& y) const;
  int LineCount() const;

  QWidget* control_ = nullptr;
  int endX_ = 0, endY_ = 0;
  bool usingEnd_ = false;
  int x_ = 0, y_ = 0;
  std::string line_;  // the cached line with CR LF
  int cachedLine_ = -1;
  bool dirty_ = true;
  int selStart_ = 0, selLength_ = 0;  // in the document's UTF-16 units
  int wordLength_ = 0;                // the selected word's bytes
};
