// Indent and unindent of the caret's line, or of the selected lines.
#include "shell/textcmds/indent.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "editor/keys/commandtable.h"
#include "shellapi/myedit.h"

namespace {

int LeadingBlanks(std::string_view line) {
  const size_t n = line.find_first_not_of(' ');
  return static_cast<int>(n == std::string_view::npos ? line.size() : n);
}

// The indent width: the leading blanks of the line above the caret's, firstLine on the first
// line, 4 where that gives none.
int IndentWidth(TMyEdit& editor, int firstLine) {
  const int y = editor.CaretY();
  const int width = y == 1 ? firstLine : LeadingBlanks(editor.Lines().Get(y - 2));
  return width == 0 ? 4 : width;
}

}  // namespace

void AddIndent(TMyEdit* editor) {
  if (editor->SelectionSpansLines()) return editor->ProcessCommand(ecBlockIndent, 0, nullptr);
  const int x = editor->CaretX(), y = editor->CaretY();
  const int width = IndentWidth(*editor, 3);
  editor->SetCaretXY({1, y});
  editor->SetSelText(std::string(width, ' '));
  editor->SetCaretXY({x + width, y});
}

// Removes up to the indent width of leading blanks; the caret moves left by what was removed.
void RemoveIndent(TMyEdit* editor) {
  if (editor->SelectionSpansLines()) return editor->ProcessCommand(ecBlockUnindent, 0, nullptr);
  const int x = editor->CaretX(), y = editor->CaretY();
  const int removed = std::min(IndentWidth(*editor, 0), LeadingBlanks(editor->Lines().Get(y - 1)));
  if (removed == 0) return;
  editor->SetCaretAndSelection({1, y}, {1, y}, {removed + 1, y});
  editor->SetSelText("");
  editor->SetCaretXY({std::max(x - removed, 1), y});
}
