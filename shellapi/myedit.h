#pragma once
// The editor of one page: the editor control with the page's file, its place in the project and
// the file time last seen. Dialogs receive it as the active editor.
#include <string>

#include "editor/control/codeedit.h"
#include "platform/datetime.h"
#include "project/mainwindow.h"

class TMyEdit : public TCodeEdit, public IEditorPage {
 public:
  using TCodeEdit::TCodeEdit;

  int UnitIndex() const override { return FUnitIndex; }
  int RootIndex() const override { return FRootIndex; }
  void SetUnitIndex(int index) override { FUnitIndex = index; }
  void SetRootIndex(int index) override { FRootIndex = index; }
  bool Modified() const override { return TCodeEdit::Modified(); }
  std::string FileName() const override { return FFileName; }
  bool IsProjectFile() const { return FUnitIndex >= 0 && FRootIndex >= 0; }

  std::string FFileName;    // empty for an untitled page
  bool FTempSaved = false;  // the last save was a temporary one
  int FUnitIndex = -1;
  int FRootIndex = -1;
  TDateTime FFileTime = 0;
  int FLangIndex = -1;  // -1 plain text, 0 HTML, 1 CSS, ... 9 Pascal
  // The file held the soft-break marker sequence: no soft breaks are made or removed.
  bool FMarkerInFile = false;
  // Soft breaks were inserted on load; saving removes them.
  bool FSoftBroken = false;
  // The page wrote its file since it was loaded (a No at close then restores the backup).
  bool FWroteFile = false;
};
