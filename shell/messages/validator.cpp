/*
 * Starts an outside program and waits in a local event loop until it finishes, fails to start or
 * runs out of time. The flag finished and the process's state then tell which of these happened
 * and choose the error text. Other events are handled during the wait, so the caller's state may
 * change before the call returns.
 */
#include "shell/messages/validator.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include "platform/files/files.h"
#include "platform/text/wintext.h"

bool RunValidator(const std::string& program, const std::vector<std::string>& arguments,
                  int timeoutMs, std::string* error) {
  QProcess process;
  QStringList args;
  for (const std::string& argument : arguments) args << QString::fromStdString(argument);
  process.setProgram(QString::fromStdString(files::ToNative(program)));
  process.setArguments(args);
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  bool finished = false;
  QObject::connect(&process, &QProcess::finished, &loop, [&] {
    finished = true;
    loop.quit();
  });
  // A program that fails to start sends no finished signal; after a crash that signal does come.
  QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) loop.quit();
  });
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  process.start();
  timer.start(timeoutMs);
  // A start that failed at once has already called quit(), which does nothing before exec();
  // waiting then would last until the time-out.
  if (process.state() != QProcess::NotRunning || process.error() != QProcess::FailedToStart)
    loop.exec();
  if (finished && process.exitStatus() == QProcess::NormalExit) return true;
  if (process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished(2000);
    *error = "Программа проверки не ответила вовремя: "_w + files::ShownPathText(program);
  } else if (finished) {  // killed by a signal: a crash, not a failed start
    *error = "Программа проверки завершилась аварийно: "_w + files::ShownPathText(program);
  } else {
    *error = "Не удалось запустить программу проверки: "_w + files::ShownPathText(program);
  }
  return false;
}
