#pragma once
// Tags and colours typed into a page: a tag pair by the user's syntax options, caret moves and
// the colour dialog's result.
#include <string>

class TMyEdit;

// Mode 0: the opening tag only; 1: a pair around a selection, else the opening tag; 2: a pair.
void InsertTagPair(TMyEdit* editor, const std::string& openTag, const std::string& closeTag,
                   int mode, int caretBack, bool withSelection);
void MoveCaretBy(TMyEdit* editor, int dx, int dy);
// With a tag, a FONT pair of the chosen colour around the selection; without, the chosen
// "#RRGGBB" in place of the selected colour.
void InsertColor(TMyEdit* editor, const std::string& tag);
