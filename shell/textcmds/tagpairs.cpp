// Tags and colours typed into a page for the dialogs and commands.
#include "shell/textcmds/tagpairs.h"

#include "platform/desktop/desktop.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/text/textroutines.h"
#include "shellapi/myedit.h"

namespace {

// Whether the page declares itself HTML 4 or older (not XHTML): its DOCTYPE, in the page's first
// few kilobytes and before its first element, says so.
bool DeclaredOldHtml(TMyEdit& editor) {
  constexpr size_t kHeadBytes = 4096;
  std::string head;
  // Each line is cut to the room left, and the added space keeps words apart when the DOCTYPE runs
  // over several lines.
  for (int i = 0; i < editor.Lines().Count() && head.size() < kHeadBytes; ++i)
    head.append(editor.Lines().Get(i).substr(0, kHeadBytes - head.size())).append(" ");
  head = wintext::UpperCase(head);
  const size_t doctype = head.find("<!DOCTYPE");
  // With no "<HTML" in the head, find gives npos, which is above any position, so the DOCTYPE
  // still counts.
  if (doctype == std::string::npos || head.find("<HTML") < doctype) return false;
  // Without a closing ">" the count is far too large and substr stops at the end of the head.
  const std::string declared = head.substr(doctype, head.find('>', doctype) - doctype);
  // Must come before the loop, since "XHTML" contains "HTML". A bare "<!DOCTYPE HTML>" matches no
  // old version and gives false.
  if (declared.find("XHTML") != std::string::npos) return false;
  for (const char* old : {"HTML 4", "HTML 3", "HTML 2"})
    if (declared.find(old) != std::string::npos) return true;
  return false;
}

}  // namespace

void InsertTagPair(TMyEdit* editor, const std::string& openTag, const std::string& closeTag,
                   int mode, int caretBack, bool withSelection) {
  std::string open = openTag, close = closeTag;
  const TSyntaxOpt& syntax = Program().CurrentUser->SyntaxOpt;
  // XHTML wants elements closed: mode 1 becomes a full pair even without a selection, and a lone
  // tag loses its last character, which must be ">", so "<br>" becomes "<br />".
  if (syntax.UseXHTML) {
    if (mode == 1) mode = 2;
    // A page that declares HTML 4 keeps its empty elements as HTML 4 writes them.
    if (mode == 0 && !open.empty() && !DeclaredOldHtml(*editor))
      open = open.substr(0, open.size() - 1) + " />";
  }
  if (syntax.Lowercase) {
    open = LowerCaseTags(open);
    close = LowerCaseTags(close);
  }
  const std::string selected = withSelection ? editor->GetSelText() : std::string();
  std::string text;
  // In mode 1 with nothing selected, only the opening tag goes in; close is then emptied so that
  // the caret step below is skipped.
  if (mode == 2 || (mode == 1 && !selected.empty())) {
    text = open + selected + close;
  } else {
    text = open + selected;
    close.clear();
  }
  // The highlighter is off during the insertion and put back at the end; a return added in between
  // would leave the page without it.
  TCodeCustomHighlighter* highlighter = editor->Highlighter();
  editor->SetHighlighter(nullptr);
  editor->SetSelText(text);
  editor->NameLackingLetters(open + close);
  if (!close.empty() && selected.empty()) {
    // A closing tag on its own line: the caret goes to the end of the line above it, and caretBack
    // is not used.
    if (close.front() == '\n' || close.front() == '\r') {
      const int above = editor->CaretY() - 1;
      editor->SetCaretX(1);
      MoveCaretBy(editor, static_cast<int>(utf8::CharCount(editor->Lines().Get(above - 1))), -1);
    } else {
      // A caretBack of 0 means the whole closing tag: after "<b></b>" the caret goes 4 characters
      // back, between the tags.
      MoveCaretBy(editor, -(caretBack == 0 ? static_cast<int>(utf8::CharCount(close)) : caretBack),
                  0);
    }
  }
  editor->SetHighlighter(highlighter);
}

void MoveCaretBy(TMyEdit* editor, int dx, int dy) {
  editor->SetCaretX(editor->CaretX() + dx);
  editor->SetCaretY(editor->CaretY() + dy);
}

void InsertColor(TMyEdit* editor, const std::string& tag) {
  const std::string selected = editor->GetSelText();
  // Without a tag the dialog starts from the selected colour, else from 0; a cancelled dialog
  // leaves the page as it was.
  unsigned int color = tag.empty() ? HtmlColorToColor(selected) : 0;
  if (!desktop::Get().PickColor(color)) return;
  const std::string html = ColorToHtmlColor(color);
  if (!tag.empty()) {
    InsertTagPair(editor, "<FONT COLOR=\"" + html + "\">", "</FONT>", 2, 0, true);
  } else {
    // A "#" written before the selected word stays: the colour goes in without its own.
    const TBufferCoord start = editor->GetSelectionStartPoint();
    const std::string_view line = editor->Lines().Get(start.Line - 1);
    // Char counts from 1, so the character before the selection is at Char - 2: a selection from
    // column 5 looks at index 3.
    const bool hash = start.Char >= 2 && start.Char - 2 < static_cast<int>(line.size()) &&
                      line[start.Char - 2] == '#';
    editor->SetSelText(hash ? html.substr(1) : html);
  }
}
