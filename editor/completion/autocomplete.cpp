/*
 * Replaces a typed template name with the template's body. A bound editor passes its commands to
 * HandleAutoCompletionCommand, which leads through ExpandAtCaret to ExpandTemplate and
 * FindTemplate. The source list is parsed at the first expansion after it was set, into names_,
 * comments_ and bodies_, which share one index. boundEditors_ holds plain pointers, so an editor's
 * destroyed signal must take it out of the list; editor_ is the one bound through SetEditor.
 */
#include "editor/completion/autocomplete.h"

#include <algorithm>

#include "editor/completion/templatetext.h"
#include "editor/control/codeedit.h"
#include "editor/control/guard.h"
#include "platform/text/textutil.h"
#include "platform/text/wintext.h"

namespace {

bool SameName(std::string_view a, std::string_view b, bool caseSensitive) {
  return caseSensitive ? a == b : wintext::SameText(a, b);
}

// A body's lines joined by CR LF; an empty first line counts as one.
struct TBody {
  std::string text;
  // Needed because text alone cannot tell an empty first line from none: "" followed by "x" must
  // give CR LF and "x".
  bool started = false;
  void Append(std::string_view line) {
    if (started) text += "\r\n";
    text += line;
    started = true;
  }
};

struct THeader {
  std::string name, comment;
};

// "[name | comment]": the name runs to the first character at or below the blank; a name that
// runs to the line's end loses its closing "]".
THeader ParseHeader(std::string_view line) {
  THeader header;
  // The line must start with "[", as the caller checks. "[ifb | if then]" stops at the blank at
  // index 4, giving the name "ifb" and the comment "if then"; "[ifb]" runs to the end and loses
  // its bracket. The unsigned cast keeps bytes above 127 in the name.
  size_t p = 1;
  while (p < line.size() && static_cast<unsigned char>(line[p]) > ' ') ++p;
  header.name = line.substr(1, p - 1);
  if (p == line.size() && header.name.ends_with(']')) header.name.pop_back();
  auto skipBlanks = [&] {
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
  };
  skipBlanks();
  if (p < line.size() && line[p] == '|') ++p;
  skipBlanks();
  header.comment = line.substr(std::min(p, line.size()));
  if (header.comment.ends_with(']')) header.comment.pop_back();
  return header;
}

}  // namespace

TCustomCodeAutoComplete::TCustomCodeAutoComplete(QObject* owner) : QObject(owner) {}

// Takes the handler out of the editors that are still bound, so none of them calls into a
// destroyed object. Each pass removes the last entry, which ends the loop.
TCustomCodeAutoComplete::~TCustomCodeAutoComplete() {
  SetEditor(nullptr);
  while (!boundEditors_.empty()) UnbindEditor(boundEditors_.back());
}

void TCustomCodeAutoComplete::SetAutoCompleteList(std::vector<std::string> list) {
  autoCompleteList_ = std::move(list);
  templatesParsed_ = false;
}

// ---- Binding ----

void TCustomCodeAutoComplete::SetEditor(TCustomCodeEdit* editor) {
  if (editor_ == editor) return;
  // Both calls accept null. The old editor is unbound even if it had been bound through BindEditor
  // before.
  UnbindEditor(editor_);
  editor_ = editor;
  BindEditor(editor);
}

bool TCustomCodeAutoComplete::BindEditor(TCustomCodeEdit* editor) {
  if (!editor) return false;
  // An editor already bound counts as success and is not registered a second time.
  if (std::ranges::find(boundEditors_, editor) != boundEditors_.end()) return true;
  boundEditors_.push_back(editor);
  connect(editor, &QObject::destroyed, this, &TCustomCodeAutoComplete::ForgetEditor);
  editor->RegisterCommandHandler(
      THookedCommandEvent::Of<&TCustomCodeAutoComplete::HandleAutoCompletionCommand>(this),
      nullptr);
  return true;
}

void TCustomCodeAutoComplete::UnbindEditor(TCustomCodeEdit* editor) {
  auto it = std::ranges::find(boundEditors_, editor);
  if (!editor || it == boundEditors_.end()) return;
  // Keeps Editor() from returning an editor that no longer has the handler.
  if (editor_ == editor) editor_ = nullptr;
  boundEditors_.erase(it);
  editor->UnregisterCommandHandler(
      THookedCommandEvent::Of<&TCustomCodeAutoComplete::HandleAutoCompletionCommand>(this),
      nullptr);
  disconnect(editor, &QObject::destroyed, this, &TCustomCodeAutoComplete::ForgetEditor);
}

// The editor is being destroyed: it is only forgotten, never called.
void TCustomCodeAutoComplete::ForgetEditor(QObject* editor) {
  std::erase_if(boundEditors_, [editor](TCustomCodeEdit* e) { return e == editor; });
}

void TCustomCodeAutoComplete::HandleAutoCompletionCommand(TCustomCodeEdit* sender,
                                                          bool afterProcessing, bool& handled,
                                                          TCodeEditorCommand& command, char&,
                                                          const void*, void*) {
  // Acts before the editor's own processing and leaves alone what another handler has taken. The
  // command then counts as handled even if no template matches.
  if (afterProcessing || handled || command != ecAutoCompletion) return;
  handled = true;
  ExpandAtCaret(sender);
}

// ---- Templates ----

void TCustomCodeAutoComplete::ParseTemplates() {
  names_.clear();
  comments_.clear();
  bodies_.clear();
  std::string name, comment;
  TBody body;
  auto store = [&] {
    if (name.empty()) return;
    names_.push_back(std::move(name));
    comments_.push_back(std::move(comment));
    bodies_.push_back(std::move(body.text));
    // A moved-from string has no guaranteed content, so it is cleared before reuse.
    name.clear();
    comment.clear();
    body = TBody();
  };
  // The first line decides the form for the whole list. In section form blank lines belong to the
  // body and a line starting with "[" begins a new template; in line form blank lines are skipped.
  // "ifb", "=if | then", "=begin" give the name "ifb" and a body of two lines.
  const bool sections = !autoCompleteList_.empty() && autoCompleteList_.front().starts_with('[');
  for (const std::string& line : autoCompleteList_) {
    if (sections) {
      if (line.starts_with('[')) {
        store();
        THeader header = ParseHeader(line);
        name = std::move(header.name);
        comment = std::move(header.comment);
      } else {
        body.Append(line);
      }
    } else if (line.starts_with('=')) {
      body.Append(std::string_view(line).substr(1));
    } else if (!line.empty()) {
      store();
      name = line;
    }
  }
  // The last template has no following name to trigger its storing.
  store();
  templatesParsed_ = true;
}

// Searches from the last template to the first, so of two equal names the later wins. An exact
// match beats prefixes, and a prefix counts only if it is unique: with "for" and "forb", "for"
// finds the first, "forb" the second, and "fo" gives -1.
int TCustomCodeAutoComplete::FindTemplate(const std::string& token) const {
  int prefixCount = 0, candidate = -1;
  for (int i = static_cast<int>(names_.size()) - 1; i >= 0; --i) {
    const std::string& name = names_[static_cast<size_t>(i)];
    if (SameName(name, token, CaseSensitive)) return i;
    if (name.size() >= token.size() &&
        SameName(std::string_view(name).substr(0, token.size()), token, CaseSensitive)) {
      ++prefixCount;
      candidate = i;
    }
  }
  return prefixCount == 1 ? candidate : -1;
}

void TCustomCodeAutoComplete::ExpandAtCaret(TCustomCodeEdit* editor) {
  if (!editor) return;
  std::string token;
  if (TokenLeftOf(editor->GetCaretLineText(), editor->CaretX(), EndOfTokenChr, token))
    ExpandTemplate(token, editor);
}

void TCustomCodeAutoComplete::ExpandTemplate(const std::string& token, TCustomCodeEdit* editor) {
  // Must precede the test for empty names_, which would otherwise end the first expansion.
  if (!templatesParsed_) ParseTemplates();
  if (token.empty() || !editor || editor->ReadOnly() || names_.empty()) return;
  const int index = FindTemplate(token);
  if (index < 0) return;
  editor->BeginUpdate();
  // Ends the update however the function is left, so BeginUpdate stays paired.
  TScopeExit close([editor] { editor->EndUpdate(); });
  // Columns count from 1: caret at 8 after "ifb" gives start 5 and an indent of 4. The block then
  // covers the token, and SetSelText replaces it.
  const TBufferCoord start{editor->CaretX() - static_cast<int>(token.size()), editor->CaretY()};
  editor->SetBlockBegin(start);
  editor->SetBlockEnd(editor->CaretXY());
  const int indent = start.Char - 1;
  std::vector<std::string> lines;
  for (std::string_view line : SplitTextLines(bodies_[static_cast<size_t>(index)]))
    lines.emplace_back(line);
  // The first line already stands at the token's column; only the lines after it need the blanks.
  if (indent > 0 && lines.size() >= 2)
    for (size_t k = 1; k < lines.size(); ++k) lines[k].insert(0, static_cast<size_t>(indent), ' ');
  bool marked = false;
  TBufferCoord target;
  for (size_t k = 0; k < lines.size() && !marked; ++k) {
    // The first "|" of the body is the caret mark and is removed; later ones stay as text.
    const size_t bar = lines[k].find('|');
    if (bar == std::string::npos) continue;
    lines[k].erase(bar, 1);
    marked = true;
    // The first line is offset by the token's column: start 5 and bar 3 give 8. Later lines
    // already contain their indent, so bar 6 is simply column 7.
    const int column = k == 0 ? start.Char + static_cast<int>(bar) : static_cast<int>(bar) + 1;
    target = {column, start.Line + static_cast<int>(k)};
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  if (text.ends_with("\r\n")) text.resize(text.size() - 2);
  editor->SetSelText(text);
  // Set after the insertion, as the target line may not exist before it. Without a mark the caret
  // stays where SetSelText leaves it.
  if (marked) editor->SetCaretXY(target);
}
