/*
 * Lets the spell checker run over a plain string with no widget behind it, so a selection is just
 * a stored word length and the screen rectangles report no window.
 */
#pragma once
// A control parser over the caller's string, edited in place. X is a 1-based index; Y is 0.
#include "spell/parsers/controlparser.h"

class TStringParser : public TControlParser {
 public:
  // The string must stay alive while the parser uses it; null reads as an empty text. An end limit
  // from an earlier run is dropped.
  void Initialize(std::string* text);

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
  void CenterSelection() override {}
  void GetCursorPosition(int& x, int& y) override;
  void GetSelectionPosition(int& startX, int& startY, int& endX, int& endY) override;
  QRect GetControlScreenRect() override { return NoWindowRect(); }
  QRect GetWordScreenRect() override { return NoWindowRect(); }

 private:
  int Length() const { return text_ ? static_cast<int>(text_->size()) : 0; }

  std::string* text_ = nullptr;
  int endX_ = 0;
  bool usingEnd_ = false;
  int x_ = 1;
  int wordLength_ = 0;
};
