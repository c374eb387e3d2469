/*
 * Sets up a print of an editor's text and starts it, then can describe a failed print in Russian
 * from the print's error code and the printer's settings. The description tells a job that broke
 * off from one that never began, and output to a file from output to a printer.
 */
#include "editor/print/pageprint.h"

#include <QPrinter>

#include "editor/print/codeeditprint.h"
#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"

bool PrintEditorPage(TCodeEditPrint& print, TCustomCodeEdit& editor, const std::string& fileName) {
  print.Highlight = false;
  // The unit comes before the margins because the setters convert through it: with usCM, 12 would
  // be stored as 120 mm.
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

std::string PrintFailureText(const TCodeEditPrint& print, const QPrinter& printer) {
  const bool started = print.JobError() != 0;
  std::string text = started ? "Печать не завершена: "_w : "Не удалось начать печать: "_w;
  const QString output = printer.outputFileName();
  if (output.isEmpty()) {
    const QString name = printer.printerName();
    if (started) return text + "принтер "_w + wintext::FromQt(name) + " не принял задание."_w;
    if (name.isEmpty()) return text + "принтер не выбран."_w;
    return text + "принтер "_w + wintext::FromQt(name) + " недоступен."_w;
  }
  const std::string path = files::FromNative(output.toStdString());
  text += "невозможно записать файл "_w + files::ShownPathText(path);
  // A started job brings its own error code; otherwise the path is examined now. Code 0 or an
  // empty reason ends the sentence after the path.
  const int error = started ? print.JobError() : files::WriteBlocker(path);
  if (const std::string why = files::WriteFailureReason(error); error != 0 && !why.empty())
    text += ": " + why;
  return text + ".";
}
