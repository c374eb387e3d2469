#pragma once
// Indent and unindent of the caret's line, by the leading blanks of the line above; a selection
// over several lines moves by the editor's block indent.
class TMyEdit;

void AddIndent(TMyEdit* editor);
// Removes up to the indent width of leading blanks; the caret moves left by what was removed.
void RemoveIndent(TMyEdit* editor);
