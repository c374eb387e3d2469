/*
 * Offers one gate for message texts, a queued handover of a caught exception to the GUI thread,
 * and a message followed by EAbort for commands without an implementation.
 */
#include "controls/auxutils.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "platform/desktop/desktop.h"

namespace auxctrls {

std::string PassResourceText(const std::string& text) { return text; }

void RaiseOnGuiThread(std::exception_ptr error) {
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(
        app, [error] { std::rethrow_exception(error); }, Qt::QueuedConnection);
}

// Override cursors form a stack, so the loop pops until none is left.
void ReportNotImplemented() {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  desktop::MessageDlg(PassResourceText("Function not yet implemented"), desktop::Icon::Information,
                      desktop::mbOK);
  throw EAbort();
}

}  // namespace auxctrls
