#pragma once
// The editor of one page: the editor control with the page's document (its file) and its place in
// the project. Dialogs receive it as the active editor.
#include <QString>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "editor/control/codeedit.h"
#include "project/mainwindow.h"
#include "shellapi/pagedocument.h"

// "\"✓\" (U+2713), \"→\" (U+2192)" for characters a Windows-1251 text cannot hold (the first ten,
// then their count).
std::string LackingCharacterNames(const std::vector<char32_t>& lacking);
// A warning shown once the event being handled is done (a message box inside a drop would hold
// up the drag's source); none when context goes first.
void WarnWhenDone(QObject* context, const std::string& message);

class TMyEdit : public TCodeEdit, public IEditorPage {
 public:
  using TCodeEdit::TCodeEdit;

  int UnitIndex() const override { return FUnitIndex; }
  int RootIndex() const override { return FRootIndex; }
  void SetUnitIndex(int index) override { FUnitIndex = index; }
  void SetRootIndex(int index) override { FRootIndex = index; }
  bool Modified() const override { return TCodeEdit::Modified(); }
  std::string FileName() const override { return FDocument.FileName(); }
  bool IsProjectFile() const { return FUnitIndex >= 0 && FRootIndex >= 0; }
  TPageDocument& Document() { return FDocument; }
  // Text from elsewhere goes in as it is; NameLackingLetters tells of the letters a
  // Windows-1251 page lacks.
  std::string ImportedText(std::string text) override;
  const TPageDocument& Document() const { return FDocument; }
  // Text that entered the page (typed, pasted, dropped, from a dialog or a replace): the user is
  // told once the event is done which of its letters the page's file cannot hold, each letter
  // once for the page.
  void NameLackingLetters(std::string_view text);
  // Replaces the selection, or inserts at the caret, naming the letters (NameLackingLetters).
  void EnterText(std::string_view text);

  int FUnitIndex = -1;
  int FRootIndex = -1;
  int FLangIndex = -1;  // -1 plain text, 0 HTML, 1 CSS, ... 9 Pascal
  // Where the old text of a file an unfinished save left cut waits (native); "" when whole.
  std::string FCutCopy;

 private:
  TPageDocument FDocument{*this};
  std::set<char32_t> FNamedLetters;
};
