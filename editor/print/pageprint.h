#pragma once
// The main window's Print command for one page.
#include <string>

class QPrinter;
class TCodeEditPrint;
class TCustomCodeEdit;

// Prints all pages of the editor's text without highlighting, wrapped, within margins of 12 mm
// (18 mm at the bottom), titled with the page's file name. False when no job ran.
bool PrintEditorPage(TCodeEditPrint& print, TCustomCodeEdit& editor, const std::string& fileName);

// Why the print's last job on the printer could not start, or failed after it started, in a
// sentence for the user (Windows-1251).
std::string PrintFailureText(const TCodeEditPrint& print, const QPrinter& printer);
