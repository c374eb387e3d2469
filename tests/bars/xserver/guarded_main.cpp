// Main of the bar window tests on the X server: the application's dispatch is guarded as the
// program's is, so an exception that a handler lets escape is recorded (GuardedEscapes) and the
// event loop goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <exception>

#include "tests/bars/xserver/guarded_escapes.h"
#include "tests/support/test_env.h"

namespace {

class GuardedApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
      barstest::GuardedEscapes().push_back(error.what());
    } catch (...) {
      barstest::GuardedEscapes().push_back("?");
    }
    return false;
  }
};

}  // namespace

std::vector<std::string>& barstest::GuardedEscapes() {
  static std::vector<std::string> escapes;
  return escapes;
}

int main(int argc, char** argv) {
  testenv::IsolateFolders();
  GuardedApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
