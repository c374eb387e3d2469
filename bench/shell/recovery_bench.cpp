// Typing into a 200 MB page of the real HTML lines in the main window's focused editor, in bursts
// after pauses in which the page's recovery file is kept (the pause shortened to kDelayMs), beside
// the same typing with recovery off, alternately in one run: the keys of a burst with their
// repaints, typed while the write the pause began runs; the time the pause takes on the UI thread
// (the snapshot of the lines); and the CPU the program takes idling once the text is kept.
// Goals: the keys at most kKeysGoal of those without recovery, a pause at most kPauseGoalMs more
// of the UI thread, idle CPU at most kIdleGoal ms a second more.
#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/benchsupport.h"
#include "bench/support/shellbench.h"
#include "platform/files/files.h"
#include "shell/mainform.h"
#include "shell/pages/editorpages.h"
#include "shell/pages/pagerecovery.h"
#include "shell/startwin/windowlife.h"
#include "shellapi/myedit.h"

namespace {

constexpr size_t kPageSize = 200u << 20;
constexpr int kDelayMs = 100;
constexpr int kPauseMs = 150;
constexpr int kKeys = 100;
constexpr int kRounds = 9;
constexpr int kIdleMs = 3000;
constexpr double kKeysGoal = 1.10;
constexpr double kPauseGoalMs = 250;  // a quarter of the second a pause must never cost
constexpr double kIdleGoal = 5;

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void TypeKey(TMyEdit* editor) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
  QCoreApplication::sendEvent(editor, &press);
  QCoreApplication::sendEvent(editor, &release);
  editor->viewport()->repaint();
  QCoreApplication::processEvents();
}

// The real HTML's lines repeated to kPageSize bytes, in a file of folder; its path.
std::string WriteBigPage(const QString& folder) {
  const std::string& html = bench::RealHtml();
  std::string page;
  page.reserve(kPageSize);
  while (page.size() < kPageSize)
    page.append(html, 0, std::min(html.size(), kPageSize - page.size()));
  const std::string path = (folder + "/big.html").toStdString();
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(page.data(), static_cast<qint64>(page.size())) != static_cast<qint64>(page.size()))
    std::abort();
  return path;
}

struct TRound {
  double keys = 0;      // wall seconds of the burst
  double pauseCpu = 0;  // UI thread seconds of the pause
};

// A key to have a change, the pause, then the burst; the write the pause began is waited for
// before the next round.
TRound Round(TMyEdit* editor, TPageRecovery& recovery, bool on) {
  recovery.SetDelay(on ? kDelayMs : 0);
  TypeKey(editor);
  TRound round;
  const double cpu = ThreadCpuSeconds();
  RunEventLoop(kPauseMs);
  round.pauseCpu = ThreadCpuSeconds() - cpu;
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < kKeys; ++i) TypeKey(editor);
  round.keys = timer.nsecsElapsed() / 1e9;
  recovery.SetDelay(0);
  if (!recovery.WaitKept(600000)) std::abort();
  return round;
}

// The CPU taken idling, ms a second, once a change was kept (or not, with recovery off).
double IdleCpu(TMyEdit* editor, TPageRecovery& recovery, bool on) {
  recovery.SetDelay(on ? kDelayMs : 0);
  TypeKey(editor);
  RunEventLoop(kDelayMs * 3);
  if (!recovery.WaitKept(600000)) std::abort();
  const double cpu = ProcessCpuSeconds();
  RunEventLoop(kIdleMs);
  return (ProcessCpuSeconds() - cpu) * 1000 / (kIdleMs / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
  TShellBench bench(argc, argv);
  const std::string page = WriteBigPage(bench.home.path());
  TMainForm form;
  form.resize(1200, 900);
  form.show();
  while (!form.Life().StartDone())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  form.OpenDocument(files::FromNative(page));
  TMyEdit* editor = form.ActiveEditor();
  if (!editor || editor->ReadOnly() || editor->Lines().TextSize() != kPageSize) std::abort();
  form.activateWindow();
  editor->setFocus();
  RunEventLoop(500);
  TPageRecovery& recovery = form.Pages().Recovery();

  // The first write of the whole page, for information.
  recovery.SetDelay(0);
  TypeKey(editor);
  QElapsedTimer first;
  first.start();
  recovery.KeepNow();
  const double snapshot = first.nsecsElapsed() / 1e9;
  if (!recovery.WaitKept(600000)) std::abort();
  const double written = first.nsecsElapsed() / 1e9;

  std::vector<double> keysOn, keysOff, pauseOn, pauseOff, ratios;
  for (int i = 0; i < kRounds; ++i) {
    const bool onFirst = i % 2 == 0;
    const TRound a = Round(editor, recovery, onFirst);
    const TRound b = Round(editor, recovery, !onFirst);
    const TRound& on = onFirst ? a : b;
    const TRound& off = onFirst ? b : a;
    keysOn.push_back(on.keys);
    keysOff.push_back(off.keys);
    pauseOn.push_back(on.pauseCpu);
    pauseOff.push_back(off.pauseCpu);
    ratios.push_back(on.keys / off.keys);
  }
  const double idleOff = IdleCpu(editor, recovery, false);
  const double idleOn = IdleCpu(editor, recovery, true);

  bench::PrintTitle(
      "Typing into a 200 MB page of HTML lines with its recovery file kept at each "
      "pause",
      "the same typing with recovery off");
  bench::PrintCheckedRow(std::to_string(kKeys) + " keys with their repaints after a pause",
                         bench::Millis(bench::Median(keysOn)),
                         bench::Millis(bench::Median(keysOff)), bench::Median(ratios), kKeysGoal);
  bench::PrintRow("the pause on the UI thread (the lines' snapshot)",
                  bench::Millis(bench::Median(pauseOn)), bench::Millis(bench::Median(pauseOff)), 0);
  bench::CheckAtMost("the pause's UI time beyond that without recovery, ms",
                     (bench::Median(pauseOn) - bench::Median(pauseOff)) * 1000, kPauseGoalMs);
  char idle[2][32];
  std::snprintf(idle[0], sizeof idle[0], "%.1f ms/s", idleOn);
  std::snprintf(idle[1], sizeof idle[1], "%.1f ms/s", idleOff);
  bench::PrintRow("idle CPU once the text is kept", idle[0], idle[1], 0);
  bench::CheckAtMost("idle CPU beyond that without recovery, ms a second", idleOn - idleOff,
                     kIdleGoal);
  bench::PrintRow("the whole page's first write (for information): snapshot, then written",
                  bench::Millis(snapshot), bench::Millis(written), 0);
  recovery.SetDelay(0);
  editor->SetModified(false);
  return bench::GoalsExitCode();
}
