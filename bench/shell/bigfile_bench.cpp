// Big inputs a user may open or grow by accident. The main window started with a 50 MB user.reg
// (one long value) beside starting with an empty one, each start in a process of its own; goal:
// at most 1.5 times the empty start plus reading the 50 MB once. A 200 MB page of real HTML opened
// in the main window until its first lines are painted, beside QPlainTextEdit loading and
// painting the same text, once each in the running process (a forked copy cannot paint: the
// painter's worker threads stay behind); goal: at most 1 in time and peak memory. A project file
// with two lines of 100 MB (its author and a page's name) opened and closed in the running main
// window, beside reading the file once, three times each; goals: at most kProjectTimes reads in
// time and kProjectPeak in peak memory.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/benchsupport.h"
#include "bench/support/shellbench.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "shell/mainform.h"
#include "shell/session/projectsession.h"
#include "shell/startwin/windowlife.h"
#include "shellapi/myedit.h"

namespace {

constexpr size_t kPageBytes = 200u << 20;
constexpr size_t kStoreBytes = 50u << 20;
constexpr size_t kProjectLine = 100u << 20;
constexpr int kRounds = 3;
constexpr double kGoal = 1;
// Opening cuts the author to a profile value's length, read from its start alone, and passes over
// the page's record, a name no system can hold: the read in fresh memory, a print of the bytes, a
// few scans of the lines and the main window's own work, near 3 reads in time (fresh memory costs
// what the machine's other work leaves it) and 1 in memory.
constexpr double kProjectTimes = 6;
constexpr double kProjectPeak = 2;

volatile long long sink;

// The real HTML repeated to 200 MB, in a file of the bench's home.
std::string WritePage(const QString& folder) {
  const std::string& html = bench::RealHtml();
  std::string page;
  page.reserve(kPageBytes);
  while (page.size() < kPageBytes)
    page.append(html, 0, std::min(html.size(), kPageBytes - page.size()));
  const std::string path = (folder + "/page.html").toStdString();
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(page.data(), static_cast<qint64>(page.size())) != static_cast<qint64>(page.size()))
    std::abort();
  return path;
}

// A settings folder whose user.reg holds the program's key with one value of 50 MB.
QString WriteBigStore(const QString& home) {
  const QString folder = home + "/big-store";
  QDir().mkpath(folder + "/brindlepress/registry");
  std::string store = "[\\Software\\Quorvane\\Brindlepress\\BPX4\\Big]\nValue=sz:";
  store.append(kStoreBytes - store.size() - 1, 'x').append("\n");
  QFile file(folder + "/brindlepress/registry/user.reg");
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(store.data(), static_cast<qint64>(store.size())) !=
          static_cast<qint64>(store.size()))
    std::abort();
  return folder;
}

// The main window made and shown until its start is done, with its settings in folder.
void Start(const QString& folder) {
  qputenv("XDG_CONFIG_HOME", folder.toUtf8());
  auto* form = new TMainForm;  // kept to the end of the run's process
  form->show();
  while (!form->Life().StartDone())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void CompareStarts(const QString& home) {
  const QString big = WriteBigStore(home);
  const QString empty = home + "/empty-store";
  QDir().mkpath(empty);
  const bench::TPair start = bench::Compare(
      bench::RunInFreshProcess, kRounds, [&] { Start(big); }, [&] { Start(empty); });
  const std::string storeFile = (big + "/brindlepress/registry/user.reg").toStdString();
  std::vector<double> reads;
  for (int i = 0; i < kRounds; ++i)
    reads.push_back(bench::RunInFreshProcess([&] {
                      std::string bytes;
                      ReadFileBytes(files::FromNative(storeFile), bytes);
                      sink = static_cast<long long>(bytes.size());
                    }).seconds);
  const double read = bench::Median(reads);
  bench::PrintTitle("The main window started with a 50 MB user.reg, first use",
                    "started with an empty settings folder; reading the 50 MB once");
  bench::PrintMillisRow("start", start);
  bench::PrintRow("read the 50 MB once", "", bench::Millis(read), 0);
  bench::CheckAtMost("start / (1.5 x empty start + one read)",
                     start.ours.seconds / (1.5 * start.reference.seconds + read), 1);
  qputenv("XDG_CONFIG_HOME", home.toUtf8());
}

std::string Multiple(double bytes, double of) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2fx", bytes / of);
  return text;
}

// The shipped demo project with a 100 MB author and a 100 MB name of its first page, in a file of
// the bench's home.
std::string WriteBigProject(const QString& folder) {
  QFile demo(BP_SOURCE_DIR "/tests/project/fixtures/demo_compact.bpj");
  if (!demo.open(QIODevice::ReadOnly)) std::abort();
  std::string text = demo.readAll().toStdString();
  for (const std::string_view line : {"\r\nProject_Author=", "[RootUnitData0]\r\n"}) {
    const size_t at = text.find(line);
    if (at == std::string::npos) std::abort();
    text.insert(at + line.size(), kProjectLine, 'a');
  }
  const std::string path = (folder + "/big.bpj").toStdString();
  if (!WriteFileBytes(files::FromNative(path), text)) std::abort();
  return path;
}

void CompareProjectOpen(TMainForm& form, const QString& home) {
  const std::string path = WriteBigProject(home);
  const bench::TPair open = bench::Compare(
      bench::RunWarm, kRounds,
      [&] {
        form.OpenDocument(files::FromNative(path));
        QCoreApplication::processEvents();
        form.Session().CloseProject(false);
        QCoreApplication::processEvents();
      },
      [&] {
        std::string bytes;
        ReadFileBytes(files::FromNative(path), bytes);
        sink = static_cast<long long>(bytes.size());
      });
  const double size = static_cast<double>(2 * kProjectLine);
  bench::PrintTitle("A project file with two 100 MB lines opened and closed",
                    "reading the file once");
  bench::PrintCheckedMillisRow("open: time", open, kProjectTimes);
  bench::PrintCheckedRow("open: peak x file size", Multiple(open.ours.peakBytes, size),
                         Multiple(open.reference.peakBytes, size),
                         open.ours.peakBytes / open.reference.peakBytes, kProjectPeak);
}

}  // namespace

int main(int argc, char** argv) {
  // The starts run in forked copies of this process, which cannot share a display's connection.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  TShellBench bench(argc, argv);
  CompareStarts(bench.home.path());
  const std::string path = WritePage(bench.home.path());
  TMainForm form;
  form.show();
  while (!form.Life().StartDone())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  QCoreApplication::processEvents();
  CompareProjectOpen(form, bench.home.path());

  const bench::TPair open = bench::Compare(
      bench::RunWarm, 1,
      [&] {
        form.OpenDocument(files::FromNative(path));
        TMyEdit* editor = form.ActiveEditor();
        if (!editor) std::abort();
        sink = editor->grab().width();
      },
      [&] {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly)) std::abort();
        const QByteArray bytes = file.readAll();
        auto* editor = new QPlainTextEdit;  // kept, as the page is
        editor->resize(800, 600);
        editor->setPlainText(QString::fromUtf8(bytes));
        editor->show();
        sink = editor->grab().width();
      });
  const double size = static_cast<double>(kPageBytes);
  bench::PrintTitle("A 200 MB page of real HTML opened and painted",
                    "QPlainTextEdit loading and painting the same text");
  bench::PrintCheckedRow("open: time", bench::Millis(open.ours.seconds),
                         bench::Millis(open.reference.seconds), open.ratio, kGoal);
  bench::PrintCheckedRow("open: peak x file size", Multiple(open.ours.peakBytes, size),
                         Multiple(open.reference.peakBytes, size),
                         open.ours.peakBytes / open.reference.peakBytes, kGoal);
  return bench::GoalsExitCode();
}
