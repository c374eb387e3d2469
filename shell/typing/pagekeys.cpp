// Typing in a page: the arrows going on to the next or previous line, tags closed as they are
// typed, and soft line breaks past the right edge.
#include "shell/typing/pagekeys.h"

#include <algorithm>
#include <array>

#include "platform/keys/keycodes.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/text/textroutines.h"
#include "shellapi/myedit.h"

namespace {

constexpr int kHtmlLanguage = 0;

// The name of the nearest tag left of column (1-based) that is still open on the line; empty
// when there is none.
std::string OpenTagName(std::string_view line, int column) {
  for (int pos = std::min(column - 1, static_cast<int>(line.size())); pos >= 1; --pos) {
    if (line[pos - 1] != '<') continue;
    std::string name;
    for (size_t i = pos; i < line.size(); ++i) {
      if (line[i] == '>') {
        name.clear();
        break;
      }
      name += line[i];
      if (line[i] == ' ') break;
    }
    if (!name.empty()) return name;
  }
  return "";
}

bool NeedsClosingTag(std::string name) {
  static const std::array<const char*, 10> kEmpty = {"br",    "hr",    "link", "meta",  "col",
                                                     "param", "input", "img",  "frame", "base"};
  const std::string lower = wintext::LowerCase(name);
  if (std::find(kEmpty.begin(), kEmpty.end(), lower) != kEmpty.end()) return false;
  if (lower.find('/') != std::string::npos) return false;
  return lower.find_first_of("#?%!") != 0;
}

bool AutoCloseTag(TMyEdit* editor) {
  if (editor->CaretX() <= 2 || !Program().CurrentUser->EditorOpt.TagCompletion ||
      editor->FLangIndex != kHtmlLanguage)
    return false;
  std::string name = OpenTagName(editor->GetCaretLineText(), editor->CaretX());
  if (name.empty()) return false;
  if (name.back() == ' ') name.pop_back();
  if (name.empty() || !NeedsClosingTag(name)) return false;
  const std::string closing = "</" + name + ">";
  editor->SetSelText(">" + closing);
  editor->SetCaretX(editor->CaretX() - static_cast<int>(closing.size()));
  return true;
}

// A break typed beyond the right edge: the typed character stays and the soft-break marker and
// a line end follow it.
void TypeSoftBreak(TMyEdit* editor, char& key) {
  static const std::string kBreakChars = "\t ,;>";
  if (!Program().CurrentUser->EditorOpt.BreakLine || editor->Document().MarkerInFile() ||
      key == 0 || kBreakChars.find(key) == std::string::npos || editor->RightEdge() <= 0 ||
      editor->CaretX() <= editor->RightEdge())
    return;
  editor->SetSelText(std::string(1, key) + std::string(kSoftBreakSign) + "\n");
  editor->Document().SetSoftBreaksInserted();
  key = 0;
}

}  // namespace

void PageKeyDown(TMyEdit* editor, int& key) {
  if (!Program().CurrentUser->EditorOpt.ArrowGoNextLine) return;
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

void PageKeyPress(TMyEdit* editor, char& key) {
  if (key == '>' && AutoCloseTag(editor)) {
    key = 0;
    return;
  }
  TypeSoftBreak(editor, key);
}
