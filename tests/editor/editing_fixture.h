#pragma once
// A headless editor for the editing commands: its text, caret and selection as one value, set
// and compared in one step. Texts are written with "\n" between lines.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "editor/buffer/textpieces.h"
#include "editor/control/codeedit.h"

struct EditState {
  std::string text;
  TBufferCoord caret;
  TBufferCoord begin;  // selection anchor
  TBufferCoord end;
  friend bool operator==(const EditState&, const EditState&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const TBufferCoord& p) {
  return out << "(" << p.Char << "," << p.Line << ")";
}

inline std::ostream& operator<<(std::ostream& out, const EditState& s) {
  return out << "\"" << s.text << "\" caret " << s.caret << " sel " << s.begin << "-" << s.end;
}

// "\n" as the line store's CR LF.
inline std::string CrLf(std::string_view text) {
  std::string result;
  for (char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

inline std::string FromCrLf(std::string text) {
  std::string result;
  for (char c : text)
    if (c != '\r') result += c;
  return result;
}

class EditingFixture : public testing::Test {
 protected:
  // Without a selection, where the collapsed bounds lie does not matter: they show as the caret.
  EditState State() const {
    if (!edit.SelAvail())
      return {FromCrLf(edit.GetText()), edit.CaretXY(), edit.CaretXY(), edit.CaretXY()};
    return {FromCrLf(edit.GetText()), edit.CaretXY(), edit.BlockBegin(), edit.BlockEnd()};
  }

  // Text, then the caret with the selection from begin to the caret.
  void Load(std::string_view text, TBufferCoord caret, TBufferCoord begin = {}) {
    edit.Lines().Clear();
    for (std::string_view line : SplitAtLineBreaks(text)) edit.Lines().Add(line);
    edit.ClearUndo();
    edit.SetModified(false);
    if (begin.Line == 0)
      edit.SetCaretXY(caret);
    else
      edit.SetCaretAndSelection(caret, begin, caret);
  }

  void Run(TCodeEditorCommand command, char aChar = 0, const void* data = nullptr) {
    edit.ProcessCommand(command, aChar, data);
  }

  void Type(std::string_view text) {
    for (char c : text) Run(ecChar, c);
  }

  TCodeEdit edit;
};
