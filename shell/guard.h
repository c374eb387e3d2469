#pragma once
// No exception ends the program: work that a command, a key or any event starts runs here, and
// what it lets escape becomes a line of the message list.
#include <QApplication>
#include <functional>
#include <string>

// Puts a failure that escaped some work into the message list.
void ReportEscapedError(const std::string& what);

// Runs work; an escaping exception is reported and swallowed. False when one escaped.
bool RunGuarded(const std::function<void()>& work);

// The application object of the program: event dispatch runs guarded.
class TGuardedApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};
