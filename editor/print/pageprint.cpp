#include "editor/print/pageprint.h"

#include "editor/print/codeeditprint.h"

bool PrintEditorPage(TCodeEditPrint& print, TCustomCodeEdit& editor, const std::string& fileName) {
  print.Highlight = false;
  print.Margins.SetUnitSystem(usMM);
  print.Margins.SetLeft(12);
  print.Margins.SetTop(12);
  print.Margins.SetRight(12);
  print.Margins.SetBottom(18);
  print.Wrap = true;
  print.AssignFromEditor(editor);
  print.Title = fileName;
  return print.PrintAllPages();
}
