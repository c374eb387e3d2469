#include "tests/support/fuzz_env.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include "platform/core/random.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/time/datetime.h"

namespace {

// The bound of a reader's work, in runs of the reference work below: under the sanitizers, with
// the files written and read, generous enough for the first run of a process, far below any
// quadratic cost (a damaged 250 KB project file once took 80 seconds).
constexpr double kBaseReferences = 250;
constexpr double kReferencesPerKilobyte = 2.5;

class QuietDesktop : public desktop::Services {
 public:
  int Message(std::string_view, std::string_view, desktop::Icon, int buttons, int) override {
    if (buttons & desktop::mbYes) return desktop::mrYes;
    return buttons & desktop::mbOK ? desktop::mrOk : desktop::mrCancel;
  }
  int OpenDocument(std::string_view, std::string_view, std::string_view) override {
    return desktop::scOk;
  }
  int StartProgram(std::string_view, const std::vector<std::string>&, std::string_view) override {
    return desktop::scOk;
  }
  bool ShowHelp(int) override { return false; }
  bool ShowHelpKeyword(std::string_view, std::string_view) override { return false; }
  std::vector<std::string> OpenFiles(const desktop::FileDialog&, bool) override { return {}; }
  bool SaveFile(desktop::FileDialog&) override { return false; }
  bool PickColor(unsigned int&) override { return false; }
  bool PrintSetup(QPrinter&) override { return false; }
  int RunModal(QDialog&) override { return desktop::mrCancel; }
};

std::string& RootStore() {
  static std::string root;
  return root;
}

// Processor time, which a loaded machine does not stretch as it does the wall clock.
std::int64_t Microseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return std::int64_t{now.tv_sec} * 1'000'000 + now.tv_nsec / 1000;
}

TDateTime FixedClock() { return EncodeDate(2024, 5, 17) + EncodeTime(10, 20, 30); }

// A fixed piece of work of the kind the readers do (allocations, string and map work), in
// processor microseconds.
std::int64_t ReferenceWork() {
  const std::int64_t start = Microseconds();
  std::map<std::string, int> keys;
  std::string text;
  for (int n = 0; n < 20'000; ++n) {
    const std::string key = "Key" + std::to_string(n * 7919 % 20'000);
    text += key + "=value\n";
    ++keys[key];
  }
  if (keys.size() > text.size()) __builtin_trap();  // keeps the work from being left out
  return std::max<std::int64_t>(Microseconds() - start, 1);
}

std::int64_t& FastestReference() {
  static std::int64_t fastest = ReferenceWork();
  return fastest;
}

// The reference work timed now; on a loaded machine shared cores, caches and clocks stretch even
// processor time, and they stretch the reader's work alike.
std::int64_t ReferenceNow() {
  const std::int64_t now = ReferenceWork();
  FastestReference() = std::min(FastestReference(), now);
  return now;
}

std::int64_t ProcessorTimeOf(const std::function<void()>& work) {
  const std::int64_t start = Microseconds();
  work();
  return Microseconds() - start;
}

}  // namespace

namespace fuzzenv {

void FreshFolder() {
  QDir folder(QString::fromStdString(RootStore() + "/files"));
  folder.removeRecursively();
  folder.mkpath(QStringLiteral("."));
}

std::string Path(std::string_view name) {
  return files::FromNative(RootStore() + "/files/" + std::string(name));
}

std::string Write(std::string_view name, std::string_view bytes) {
  std::string path = Path(name);
  if (!WriteFileBytes(path, bytes)) __builtin_trap();
  return path;
}

std::string Repeated(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string out;
  for (int n = 0; n <= data[0] % 16; ++n) out += body;
  return out;
}

void WithinBound(std::size_t bytes, const std::function<void()>& work) {
  const double allowed =
      kBaseReferences + kReferencesPerKilobyte * static_cast<double>(bytes / 1024);
  std::int64_t spent[2] = {};
  for (std::int64_t& run : spent) {
    run = ProcessorTimeOf(work);
    // Most inputs stay far below the bound at the fastest speed seen; the reference is timed
    // again only near it.
    if (static_cast<double>(run) <= allowed * static_cast<double>(FastestReference())) return;
    if (static_cast<double>(run) <= allowed * static_cast<double>(ReferenceNow())) return;
  }
  std::fprintf(stderr,
               "%zu bytes took %lld and %lld ms of processor time, over %.0f runs of the "
               "reference work (%lld ms at its fastest) both times\n",
               bytes, static_cast<long long>(spent[0] / 1000),
               static_cast<long long>(spent[1] / 1000), allowed,
               static_cast<long long>(FastestReference() / 1000));
  __builtin_trap();
}

}  // namespace fuzzenv

// The font database, font engines and other caches Qt's GUI library sets up on the first form
// live as long as the process, as do those of fontconfig, FreeType and HarfBuzz.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libfreetype\nleak:libharfbuzz\nleak:libQt6Gui\n";
}

// Damaged inputs make the readers warn through Qt by design; a fuzz run prints failures only.
static void QuietWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qInstallMessageHandler(QuietWarnings);
  static QTemporaryDir temp;
  RootStore() = temp.path().toStdString();
  for (const char* sub : {"home", "config", "data", "cache", "etc-xdg", "files"})
    QDir().mkpath(QString::fromStdString(RootStore() + "/" + sub));
  setenv("HOME", (RootStore() + "/home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (RootStore() + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (RootStore() + "/data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (RootStore() + "/cache").c_str(), 1);
  setenv("XDG_CONFIG_DIRS", (RootStore() + "/etc-xdg").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication app(*argc, *argv);
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  files::SetProgramDir(files::FromNative(BP_SOURCE_DIR "/data/"));
  static QuietDesktop quiet;
  desktop::Set(&quiet);
  core::RandSeed(1);
  SetClockForTesting(&FixedClock);
  for (int n = 0; n < 3; ++n) ReferenceNow();  // the unloaded speed, as well as it can be seen
  return 0;
}
