#pragma once
// The spell checker's cursor over the program's source editor. Positions are 0-based column and
// line (the editor counts from 1); a line end reads as one '\0' between two lines. The walk
// position is kept here and the editor's caret is moved only to select or replace a word, so the
// user's caret is what GetCursorPosition reports while the run waits. The parser watches its
// editor: once the editor is gone it reads as an empty text and onEditorGone is called.
#include <QMetaObject>
#include <functional>
#include <string>

#include "spell/parsers/controlparser.h"

class TCodeEdit;

class TMyControlParser : public TControlParser {
 public:
  ~TMyControlParser() override;
  // Keeps the editor and shows its selection while another window has the focus.
  void Initialize(TCodeEdit* editor);
  TCodeEdit* Editor() const { return editor_; }

  char GetChar() override;
  std::string_view GetCharBytes() override;
  std::string GetLine() override;
  bool MoveNext() override;
  bool MovePrevious() override;
  // Kind 1 records the end of the range to check.
  void SetPosition(int x, int y, int kind) override;
  void GetPosition(int& x, int& y) override;
  // Selects the `length` characters before the walk position and moves it to their start.
  void SelectWord(int length) override;
  // Replaces the selected word as one undo step of the editor; the walk goes on after it.
  void ReplaceWord(const std::string& text, int state) override;
  void IgnoreWord(int state) override;
  void CenterSelection() override {}
  void GetCursorPosition(int& x, int& y) override;
  void GetSelectionPosition(int& startX, int& startY, int& endX, int& endY) override;
  QRect GetControlScreenRect() override;
  QRect GetWordScreenRect() override;

  std::function<void()> onEditorGone;

 private:
  int LineCount() const;
  const std::string& Line();
  bool InsideLimit() const { return !usingEnd_ || y_ < endY_ || (y_ == endY_ && x_ <= endX_); }
  void Forget();

  TCodeEdit* editor_ = nullptr;
  QMetaObject::Connection watch_;
  int x_ = 0, y_ = 0;
  int endX_ = 0, endY_ = 0;
  bool usingEnd_ = false;
  std::string line_;
  int cachedLine_ = -1;
  int wordLength_ = 0;
};
