#include "controls/auxutils.h"

#include <QGuiApplication>

#include "platform/desktop.h"

namespace auxctrls {

std::string PassResourceText(const std::string& text) { return text; }

void ReportNotImplemented() {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  desktop::MessageDlg(PassResourceText("Function not yet implemented"), desktop::Icon::Information,
                      desktop::mbOK);
  throw EAbort();
}

}  // namespace auxctrls
