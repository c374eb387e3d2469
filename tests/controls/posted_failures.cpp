/*
 * Runs the calls queued for qApp on the calling thread and turns an exception escaping from one
 * into its text.
 */
#include "tests/controls/posted_failures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <exception>

namespace postedfailures {

std::string DeliverPosted() {
  try {
    QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

std::string RaisedWithin(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    std::string raised = DeliverPosted();
    if (!raised.empty()) return raised;
    QThread::msleep(5);
  }
  return "";
}

// A throw ends a delivery with later calls still queued, so it repeats until one raises nothing.
void DropPosted() {
  while (!DeliverPosted().empty()) {
  }
}

}  // namespace postedfailures
