/*
 * Catches what escapes a command or a Qt event handler and turns it into a message line, so the
 * event loop goes on.
 */
#include "shell/guard.h"

#include <exception>
#include <string>

#include "platform/text/wintext.h"
#include "shellapi/shellservices.h"

void ReportEscapedError(const std::string& what) {
  const std::string text = "Ошибка: "_w + what;
  // Without a shell the failure goes unreported.
  if (Shell()) Shell()->AddMessage(text, "", 0, 0, -1, -1);
}

bool RunGuarded(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    ReportEscapedError(e.what());
  } catch (...) {
    ReportEscapedError("unknown exception");
  }
  return false;
}

bool TGuardedApplication::notify(QObject* receiver, QEvent* event) {
  bool result = false;
  RunGuarded([&] { result = QApplication::notify(receiver, event); });
  // Still false if the handler threw.
  return result;
}
