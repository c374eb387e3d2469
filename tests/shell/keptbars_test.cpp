// The toolbar layout of a session that ends with the window open (a logout, SIGTERM) is what
// the next start shows.
#include <QApplication>
#include <QTimer>
#include <csignal>
#include <cstdlib>

#include "bars/model/bar.h"
#include "platform/desktop/quitsignals.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

class KeptBars : public ShellTest {};

// Runs in a process of its own: it ends with 0 when the next start has the bar where the
// terminated session put it.
[[noreturn]] void MoveABarThenTerminate(const std::function<std::unique_ptr<TMainForm>()>& start) {
  auto form = start();
  form->Bar("Help")->SetDockingStyle(dsBottom);
  QuitOnTerminationSignals();
  QTimer::singleShot(0, [] { std::raise(SIGTERM); });
  QApplication::exec();
  form.reset();  // as the program's end frees it: no close ran
  auto next = start();
  std::exit(next->Bar("Help")->DockingStyle() == dsBottom ? 0 : 1);
}

TEST_F(KeptBars, TheLayoutOfATerminatedSessionIsKept) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(MoveABarThenTerminate([this] { return StartWithoutPages(); }),
              testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace shelltest
