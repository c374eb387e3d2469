// "Validate HTML" on a 1 MB page of real HTML, the whole command (validator run, report read,
// message lines added), against running tidy alone with the same options on the same file, in
// the same run. Goal: at most 1.2 times tidy alone.
#include <QApplication>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>

#include "bench/support/benchsupport.h"
#include "bench/support/shellbench.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "shell/commands/commandregistry.h"
#include "shell/mainform.h"
#include "shell/session/projectsession.h"
#include "shell/startwin/windowlife.h"

namespace {

constexpr size_t kPageBytes = 1 << 20;
constexpr int kRounds = 15;
constexpr double kGoal = 1.2;

// tidy alone, as the validator runs it, its report into a file of its own.
void RunTidy(const QString& page, const QString& report) {
  QProcess tidy;
  tidy.start("tidy", {"-e", "-utf8", "--show-warnings", "false", "-f", report, page});
  tidy.waitForFinished(60000);
}

}  // namespace

int main(int argc, char** argv) {
  TShellBench bench(argc, argv);
  const QTemporaryDir& home = bench.home;

  const QString page = home.path() + "/page.html";
  {
    QFile file(page);
    file.open(QIODevice::WriteOnly);
    file.write(bench::RealHtml().data(), static_cast<qint64>(kPageBytes));
  }
  TMainForm form;
  form.show();
  while (!form.Life().StartDone())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  form.OpenDocument(files::FromNative(page.toStdString()));

  int lines = 0;
  const bench::TPair pair = bench::Compare(
      bench::RunWarm, kRounds,
      [&] {
        form.MessList()->clear();
        form.Commands().Run("ValidateM");
        lines = form.MessList()->count();
      },
      [&] { RunTidy(page, home.path() + "/tidy-alone.txt"); });

  bench::PrintTitle("Validate HTML, 1 MB of real HTML (" + std::to_string(lines) + " report lines)",
                    "tidy alone");
  bench::PrintCheckedMillisRow("whole command", pair, kGoal);
  return bench::GoalsExitCode();
}
