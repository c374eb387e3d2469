#pragma once
// The spell checker's cursor over a text source: reads characters, moves, selects and replaces
// words and tells where the selection is on the screen. The text is UTF-8; positions and lengths
// count its bytes.
#include <QRect>
#include <string>
#include <string_view>

#include "platform/text/utf8chars.h"

class QWidget;

class TControlParser {
 public:
  enum PositionKind { pkCursor = 0, pkEndLimit = 1 };

  virtual ~TControlParser() = default;
  // The character under the cursor; '\0' outside the text.
  virtual char GetChar() = 0;
  // The bytes of the character that starts under the cursor (one byte where no UTF-8 character
  // starts there); empty outside the text.
  virtual std::string_view GetCharBytes() = 0;
  virtual std::string GetLine() = 0;
  // One character forward; false at the end of the text or past the end limit.
  virtual bool MoveNext() = 0;
  virtual bool MovePrevious() = 0;
  virtual void SetPosition(int x, int y, int kind) = 0;
  virtual void GetPosition(int& x, int& y) = 0;
  // The word of `length` characters just read ends at the cursor: the cursor moves to its start
  // and the word is selected.
  virtual void SelectWord(int length) = 0;
  virtual void ReplaceWord(const std::string& text, int state) = 0;
  virtual void IgnoreWord(int state) = 0;
  virtual void CenterSelection() = 0;
  virtual void GetCursorPosition(int& x, int& y) = 0;
  virtual void GetSelectionPosition(int& startX, int& startY, int& endX, int& endY) = 0;
  // Screen rectangles; NoWindowRect() when there is no window.
  virtual QRect GetControlScreenRect() = 0;
  virtual QRect GetWordScreenRect() = 0;
  virtual void UndoLast(int undoState, int undoAction, int& undoData) {}

  static QRect NoWindowRect() { return QRect(QPoint(-1, -1), QPoint(-1, -1)); }

 protected:
  // The bytes of the character that starts at text[at]; empty outside the text.
  static std::string_view CharBytesAt(std::string_view text, int at) {
    if (at < 0 || at >= static_cast<int>(text.size())) return {};
    const auto from = static_cast<std::size_t>(at);
    return text.substr(from, utf8::CharLength(text, from));
  }
};

// A parser over a widget the spell checker can ask for.
class TControlParser2 : public TControlParser {
 public:
  virtual QWidget* GetControl() = 0;
};
