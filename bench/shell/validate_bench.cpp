// "Validate HTML" on a 1 MB page of real HTML, the whole command (validator run, report read,
// message lines added), against running tidy alone with the same options on the same file, in
// the same run. Target: at most 1.2 times tidy alone.
#include <QApplication>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/support/benchsupport.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "shell/mainform.h"

namespace {

constexpr size_t kPageBytes = 1 << 20;
constexpr int kRounds = 15;
constexpr double kLimit = 1.2;

// Answers every question with its first button and cancels every dialog.
class QuietDesktop : public desktop::Services {
 public:
  int Message(std::string_view, std::string_view, desktop::Icon, int buttons, int) override {
    return buttons & desktop::mbOK ? desktop::mrOk : desktop::mrYes;
  }
  int OpenDocument(std::string_view, std::string_view, std::string_view) override {
    return desktop::scOk;
  }
  int StartProgram(std::string_view, const std::vector<std::string>&, std::string_view) override {
    return desktop::scOk;
  }
  bool ShowHelp(int) override { return true; }
  bool ShowHelpKeyword(std::string_view, std::string_view) override { return true; }
  std::vector<std::string> OpenFiles(const desktop::FileDialog&, bool) override { return {}; }
  bool SaveFile(desktop::FileDialog&) override { return false; }
  bool PickColor(unsigned int&) override { return false; }
  bool PrintSetup(QPrinter&) override { return false; }
  int RunModal(QDialog&) override { return 0; }
};

// tidy alone, as the validator runs it, its report into a file of its own.
void RunTidy(const QString& page, const QString& report) {
  QProcess tidy;
  tidy.start("tidy", {"-e", "-raw", "--show-warnings", "false", "-f", report, page});
  tidy.waitForFinished(60000);
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir home;
  for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    qputenv(variable, home.path().toUtf8());
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  files::SetProgramDir(files::FromNative(BP_SOURCE_DIR "/data/"));
  QuietDesktop quiet;
  desktop::Set(&quiet);

  const QString page = home.path() + "/page.html";
  {
    QFile file(page);
    file.open(QIODevice::WriteOnly);
    file.write(bench::RealHtml().data(), static_cast<qint64>(kPageBytes));
  }
  TMainForm form;
  form.show();
  while (!form.StartDone()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  form.OpenDocument(files::FromNative(page.toStdString()));

  int lines = 0;
  const bench::TPair pair = bench::Compare(
      bench::RunWarm, kRounds,
      [&] {
        form.MessList()->clear();
        form.ValidateMClick();
        lines = form.MessList()->count();
      },
      [&] { RunTidy(page, home.path() + "/tidy-alone.txt"); });

  bench::PrintTitle("Validate HTML, 1 MB of real HTML (" + std::to_string(lines) +
                        " report lines)",
                    "tidy alone");
  bench::PrintRow("whole command", bench::Millis(pair.ours.seconds),
                  bench::Millis(pair.reference.seconds), pair.ratio);
  const bool met = pair.ratio <= kLimit;
  std::printf("target: at most %.1f times tidy alone: %s\n", kLimit, met ? "met" : "MISSED");
  return met ? 0 : 1;
}
