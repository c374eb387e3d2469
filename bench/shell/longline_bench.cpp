// A page of one 200 MB line (the real HTML without its line breaks) open in the main window's
// editor with the focus, beside a page of the first 64 KB of the same line, in the same run: the
// CPU the program takes while it idles with a blinking caret, the repaint of the caret's cell and
// of the whole view, and a typed key with its repaint. Goals: idle CPU near zero (at most
// kIdleGoal ms a second more than beside the short page), the repaints at most kPaintGoal times
// the short page's, a typed key under kKeyGoalMs.
#include <sys/resource.h>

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
#include "platform/files.h"
#include "shell/mainform.h"
#include "shell/startwin/windowlife.h"
#include "shellapi/myedit.h"

namespace {

constexpr size_t kLongLine = 200u << 20;
constexpr size_t kShortLine = 64u << 10;
constexpr int kIdleMs = 3000;
constexpr int kRepaints = 50;
constexpr int kKeys = 10;
constexpr double kIdleGoal = 20;
constexpr double kPaintGoal = 2;
constexpr double kKeyGoalMs = 100;

volatile int sink;

// The real HTML without line breaks, repeated to size bytes, in a file of folder. Its bytes beyond
// ASCII are left out: some of the pages are not UTF-8, and a page that is not opens read-only.
std::string WriteOneLinePage(const QString& folder, const char* name, size_t size) {
  std::string html = bench::RealHtml();
  std::erase_if(html, [](char c) { return c == '\r' || c == '\n' || (c & 0x80) != 0; });
  std::string page;
  page.reserve(size);
  while (page.size() < size) page.append(html, 0, std::min(html.size(), size - page.size()));
  const std::string path = (folder + "/" + name).toStdString();
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(page.data(), static_cast<qint64>(page.size())) != static_cast<qint64>(page.size()))
    std::abort();
  return path;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void RunEventLoop(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

struct TFigures {
  double idleCpuMsPerSecond = 0;
  std::vector<double> caretPaints, viewPaints, keys;
};

// Opens the page, gives its editor the focus and measures it; the page is closed again.
TFigures Measure(TMainForm& form, const std::string& path) {
  form.OpenDocument(files::FromNative(path));
  TMyEdit* editor = form.ActiveEditor();
  if (!editor || editor->ReadOnly()) std::abort();
  form.activateWindow();
  editor->setFocus();
  RunEventLoop(500);  // the page's first paints and the ranges scanned
  TFigures figures;
  const double cpu = CpuSeconds();
  RunEventLoop(kIdleMs);
  figures.idleCpuMsPerSecond = (CpuSeconds() - cpu) * 1000 / (kIdleMs / 1000.0);
  QElapsedTimer timer;
  const QRect caretCell(0, 0, 4, editor->LineHeight());
  for (int i = 0; i < kRepaints; ++i) {
    timer.start();
    editor->viewport()->repaint(caretCell);
    figures.caretPaints.push_back(timer.nsecsElapsed() / 1e9);
    timer.start();
    editor->viewport()->repaint();
    figures.viewPaints.push_back(timer.nsecsElapsed() / 1e9);
  }
  for (int i = 0; i < kKeys; ++i) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    timer.start();
    QCoreApplication::sendEvent(editor, &press);
    QCoreApplication::sendEvent(editor, &release);
    editor->viewport()->repaint();
    QCoreApplication::processEvents();
    figures.keys.push_back(timer.nsecsElapsed() / 1e9);
  }
  sink = editor->Lines().Count();
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  TShellBench bench(argc, argv);
  const std::string longPage = WriteOneLinePage(bench.home.path(), "long.html", kLongLine);
  const std::string shortPage = WriteOneLinePage(bench.home.path(), "short.html", kShortLine);
  TMainForm form;
  form.resize(1200, 900);
  form.show();
  while (!form.Life().StartDone())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  const TFigures reference = Measure(form, shortPage);
  const TFigures ours = Measure(form, longPage);

  bench::PrintTitle("A page of one 200 MB line in the focused editor, warm",
                    "a page of the first 64 KB of the same line");
  char idle[2][32];
  std::snprintf(idle[0], sizeof idle[0], "%.1f ms/s", ours.idleCpuMsPerSecond);
  std::snprintf(idle[1], sizeof idle[1], "%.1f ms/s", reference.idleCpuMsPerSecond);
  bench::PrintRow("idle CPU with a blinking caret", idle[0], idle[1], 0);
  bench::CheckAtMost("idle CPU beyond the short page's, ms a second",
                     ours.idleCpuMsPerSecond - reference.idleCpuMsPerSecond, kIdleGoal);
  const auto row = [](const char* what, const std::vector<double>& a,
                      const std::vector<double>& b) {
    const double ratio = bench::Median(a) / bench::Median(b);
    bench::PrintCheckedRow(what, bench::Millis(bench::Median(a)), bench::Millis(bench::Median(b)),
                           ratio, kPaintGoal);
  };
  row("caret cell repaint (a blink)", ours.caretPaints, reference.caretPaints);
  row("view repaint", ours.viewPaints, reference.viewPaints);
  bench::PrintRow("typed key and its repaint", bench::Millis(bench::Median(ours.keys)),
                  bench::Millis(bench::Median(reference.keys)), 0);
  bench::CheckMillis("typed key and its repaint", bench::Median(ours.keys), kKeyGoalMs);
  return bench::GoalsExitCode();
}
