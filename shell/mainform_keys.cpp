// Typing in a page (arrow wrap, tag auto-close, soft line breaks) and the editing services for
// dialogs and commands: tag pairs, caret moves, indent and unindent.
#include <algorithm>
#include <array>

#include "platform/keycodes.h"
#include "platform/desktop.h"
#include "platform/wintext.h"
#include "project/settings/currentuser.h"
#include "project/text/textroutines.h"
#include "shell/mainform.h"

namespace {

// Matches the numbering of the editor modes, where HTML is language 0 and plain text is -1.
constexpr int kHtmlLanguage = 0;

int LeadingBlanks(std::string_view line) {
  const size_t n = line.find_first_not_of(' ');
  return static_cast<int>(n == std::string_view::npos ? line.size() : n);
}

// The name of the nearest tag left of column (1-based) that is still open on the line; empty
// when there is none.
std::string OpenTagName(std::string_view line, int column) {
  // Searches leftwards for "<" and reads the name from there. For "<b" with the caret in column 3,
  // pos starts at 2, finds "<" at pos 1 and returns "b". A ">" met before the name ends discards
  // it, and the search goes on to the next "<" on the left.
  for (int pos = std::min(column - 1, static_cast<int>(line.size())); pos >= 1; --pos) {
    if (line[pos - 1] != '<') continue;
    std::string name;
    for (size_t i = pos; i < line.size(); ++i) {
      if (line[i] == '>') {
        name.clear();
        break;
      }
      name += line[i];
      // The space that ends the name is kept in it, so "<a href" gives "a " and the caller must
      // strip it.
      if (line[i] == ' ') break;
    }
    if (!name.empty()) return name;
  }
  return "";
}

// Refuses elements that have no end tag, names containing a slash, such as "/b" or "br/", and
// names beginning with one of # ? % !, such as "!--". Case is ignored for the test only; the
// caller's name keeps the case it was typed in.
bool NeedsClosingTag(std::string name) {
  static const std::array<const char*, 10> kEmpty = {"br",    "hr",    "link", "meta",  "col",
                                                     "param", "input", "img",  "frame", "base"};
  const std::string lower = wintext::LowerCase(name);
  if (std::find(kEmpty.begin(), kEmpty.end(), lower) != kEmpty.end()) return false;
  if (lower.find('/') != std::string::npos) return false;
  return lower.find_first_of("#?%!") != 0;
}

}  // namespace

// Right past the end of a line moves to the start of the next, and Left in column 1 to the end of
// the previous. On a line of 5 characters, Right wraps from column 6. Caret lines count from 1 and
// Lines() from 0, hence y - 1 for the current line and y - 2 for the one above. Setting key to 0
// marks the key as handled.
void TMainForm::EditOnKeyDown(TMyEdit* editor, int& key) {
  if (!FCurrentUser->EditorOpt.ArrowGoNextLine) return;
  const int x = editor->CaretX(), y = editor->CaretY();
  if (key == VK_RIGHT && x > static_cast<int>(editor->Lines().Get(y - 1).size()) &&
      y < editor->Lines().Count()) {
    editor->SetCaretXY({1, y + 1});
    key = 0;
  } else if (key == VK_LEFT && x == 1 && y > 1) {
    editor->SetCaretXY({static_cast<int>(editor->Lines().Get(y - 2).size()) + 1, y - 1});
    key = 0;
  }
}

void TMainForm::EditOnKeyPress(TMyEdit* editor, char& key) {
  // AutoCloseTag has already inserted the ">" when it returns true, so the key is cleared;
  // otherwise the bracket would appear twice.
  if (key == '>' && AutoCloseTag(editor)) {
    key = 0;
    return;
  }
  TypeSoftBreak(editor, key);
}

bool TMainForm::AutoCloseTag(TMyEdit* editor) {
  // At least "<" and one character must stand before the caret, which puts it in column 3 or
  // beyond.
  if (editor->CaretX() <= 2 || !FCurrentUser->EditorOpt.TagCompletion ||
      editor->FLangIndex != kHtmlLanguage)
    return false;
  std::string name = OpenTagName(editor->GetCaretLineText(), editor->CaretX());
  if (name.empty()) return false;
  if (name.back() == ' ') name.pop_back();
  if (name.empty() || !NeedsClosingTag(name)) return false;
  const std::string closing = "</" + name + ">";
  editor->SetSelText(">" + closing);
  // Steps back over the end tag. After "<b", the text "></b>" leaves the caret in column 8, and
  // moving back 4 puts it in column 4, between the two tags.
  editor->SetCaretX(editor->CaretX() - static_cast<int>(closing.size()));
  return true;
}

// A break typed beyond the right edge: the typed character stays and the soft-break marker and
// a line end follow it.
void TMainForm::TypeSoftBreak(TMyEdit* editor, char& key) {
  static const std::string kBreakChars = "\t ,;>";
  // A right edge of 0 or less turns the break off. With an edge of 80, a space typed in column 80
  // is left alone and one typed in column 81 gets the break.
  if (!FCurrentUser->EditorOpt.BreakLine || editor->Document().MarkerInFile() || key == 0 ||
      kBreakChars.find(key) == std::string::npos || editor->RightEdge() <= 0 ||
      editor->CaretX() <= editor->RightEdge())
    return;
  editor->SetSelText(std::string(1, key) + kSoftBreakChar + "\n");
  editor->Document().SetSoftBreaksInserted();
  key = 0;
}

// Mode 2 writes both tags, mode 1 adds the closing tag only around a non-empty selection, and mode
// 0 writes the opening tag alone. With withSelection false the selected text is replaced by the
// tags instead of being wrapped.
void TMainForm::InsertTagPair(const std::string& openTag, const std::string& closeTag, int mode,
                              int caretBack, bool withSelection) {
  TMyEdit* editor = ActiveEditor();
  if (!editor) return;
  std::string open = openTag, close = closeTag;
  const TSyntaxOpt& syntax = FCurrentUser->SyntaxOpt;
  if (syntax.UseXHTML) {
    if (mode == 1) mode = 2;
    // Turns "<br>" into "<br />". The last character is cut off unchecked, so in mode 0 the
    // opening text must end with ">".
    if (mode == 0 && !open.empty()) open = open.substr(0, open.size() - 1) + " />";
  }
  if (syntax.Lowercase) {
    open = LowerCaseTags(open);
    close = LowerCaseTags(close);
  }
  const std::string selected = withSelection ? editor->GetSelText() : std::string();
  std::string text;
  if (mode == 2 || (mode == 1 && !selected.empty())) {
    text = open + selected + close;
  } else {
    text = open + selected;
    close.clear();
  }
  // Detached while the text goes in and put back on the last line; an early return added in
  // between would leave the page without highlighting.
  TCodeCustomHighlighter* highlighter = editor->Highlighter();
  editor->SetHighlighter(nullptr);
  editor->SetSelText(text);
  if (!close.empty() && selected.empty()) {
    // A closing part that begins with a line break leaves the caret on the closing tag's line. It
    // is moved to the end of the line above: if that line is "<ul>", column 1 plus 4 gives column
    // 5, right after the tag.
    if (close.front() == '\n' || close.front() == '\r') {
      const int above = editor->CaretY() - 1;
      editor->SetCaretX(1);
      MoveCaretBy(static_cast<int>(editor->Lines().Get(above - 1).size()), -1);
    } else {
      // Without a caretBack the caret goes back over the whole closing tag, 4 columns for "</b>";
      // a non-zero caretBack replaces that distance.
      MoveCaretBy(-(caretBack == 0 ? static_cast<int>(close.size()) : caretBack), 0);
    }
  }
  editor->SetHighlighter(highlighter);
}

void TMainForm::MoveCaretBy(int dx, int dy) {
  TMyEdit* editor = ActiveEditor();
  if (!editor) return;
  editor->SetCaretX(editor->CaretX() + dx);
  editor->SetCaretY(editor->CaretY() + dy);
}

void TMainForm::InsertColor(const std::string& tag) {
  TMyEdit* editor = ActiveEditor();
  if (!editor) return;
  const std::string selected = editor->GetSelText();
  // With no tag given, the selected text is read as a colour and offered as the dialog's starting
  // value.
  unsigned int color = tag.empty() ? HtmlColorToColor(selected) : 0;
  if (!desktop::Get().PickColor(color)) return;
  const std::string html = ColorToHtmlColor(color);
  if (!tag.empty()) {
    InsertTagPair("<FONT COLOR=\"" + html + "\">", "</FONT>", 2, 0, true);
  } else {
    // A "#" written before the selected word stays: the colour goes in without its own.
    const TBufferCoord start = editor->GetSelectionStartPoint();
    const std::string_view line = editor->Lines().Get(start.Line - 1);
    // Columns count from 1, so the character before the selection is at index Char - 2. With
    // "FF0000" selected in "#FF0000", Char is 2 and index 0 holds the "#", so the new colour is
    // inserted without its own.
    const bool hash = start.Char >= 2 && start.Char - 2 < static_cast<int>(line.size()) &&
                      line[start.Char - 2] == '#';
    editor->SetSelText(hash ? html.substr(1) : html);
  }
}

// The indent width: the leading blanks of the line above the caret's, firstLine on the first
// line, 4 where that gives none.
static int IndentWidth(TMyEdit& editor, int firstLine) {
  const int y = editor.CaretY();
  // The line above has index y - 2 because Lines() counts from 0. Six leading blanks there give a
  // width of 6, and an unindented line gives 4.
  const int width = y == 1 ? firstLine : LeadingBlanks(editor.Lines().Get(y - 2));
  return width == 0 ? 4 : width;
}

void TMainForm::AddIndentBtnClick() {
  TMyEdit* editor = ActiveEditor();
  if (!editor) return;
  const int x = editor->CaretX(), y = editor->CaretY();
  const int width = IndentWidth(*editor, 3);
  editor->SetCaretXY({1, y});
  editor->SetSelText(std::string(width, ' '));
  // Keeps the caret on the same character: from column 5, a width of 4 takes it to column 9.
  editor->SetCaretXY({x + width, y});
}

// Removes up to the indent width of leading blanks; the caret moves left by what was removed.
void TMainForm::UnIndentBtnClick() {
  TMyEdit* editor = ActiveEditor();
  if (!editor) return;
  const int x = editor->CaretX(), y = editor->CaretY();
  // Limited by the blanks the line really has, so text is not eaten: with a width of 4 and 2
  // leading blanks, 2 are removed.
  const int removed = std::min(IndentWidth(*editor, 0), LeadingBlanks(editor->Lines().Get(y - 1)));
  if (removed == 0) return;
  editor->SetCaretAndSelection({1, y}, {1, y}, {removed + 1, y});
  editor->SetSelText("");
  // A caret standing inside the removed blanks would land before the line, so it stops at column
  // 1: column 2 less 4 removed gives 1.
  editor->SetCaretXY({std::max(x - removed, 1), y});
}
