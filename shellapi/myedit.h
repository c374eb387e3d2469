#pragma once
// The editor of one page: the editor control with the page's document (its file) and its place in
// the project. Dialogs receive it as the active editor.
#include <QString>
#include <string>

#include "editor/control/codeedit.h"
#include "project/mainwindow.h"
#include "shellapi/pagedocument.h"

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
  // In a page saved in UTF-8, the letters Windows-1251 lacks are kept as a load keeps them.
  std::string ImportedText(const QString& text) override {
    return FDocument.TextOfUtf8(text.toUtf8().toStdString());
  }
  const TPageDocument& Document() const { return FDocument; }

  int FUnitIndex = -1;
  int FRootIndex = -1;
  int FLangIndex = -1;  // -1 plain text, 0 HTML, 1 CSS, ... 9 Pascal

 private:
  TPageDocument FDocument{*this};
};
