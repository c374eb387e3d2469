// The program's start as a person sees it: the built bpx4 executed with a fresh settings folder,
// without a project and with a project of 5,000 files, on xcb against an Xvfb server of the bench's
// own, to its painted main window (the last drawing of its first showing the server reported) and
// on to its idle window (the welcome and tips windows dismissed with Escape once they painted; idle
// once the tips, the start's last window, came and went, then only a caret was drawn and the CPU
// rested for a while, the time taken at the last drawing). The start windows and the project come
// once the splash closed, at the start timer's tenth tick about 2 s after the main window shows,
// the project before the tips, so the idle row is shown for information and its CPU and memory
// include the project. Beside it, alternately, the exec of a minimal Qt Widgets program with a main
// window of the same size holding a menu bar, a tree and a text editor. Goals: at most 3 times the
// reference to the painted window, CPU before idle under 400 ms, resident size at idle under 80 MB.
// The machine's load is shown with the title: the goals hold on a quiet machine.
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/shell/screenwatch.h"
#include "bench/support/benchsupport.h"
#include "platform/files/files.h"
#include "project/model/projectmodel.h"

namespace {

constexpr int kRounds = 5;
constexpr double kQuietSeconds = 1.0, kDeadlineSeconds = 60;
// A fresh settings folder shows the tips of the day last, after the welcome or the arguments.
constexpr int kStartQuestions = 1;
constexpr double kGoalRatio = 3, kCpuGoalMs = 400, kRssGoalMb = 80;
const int kWidth = 1600, kHeight = 1200;

// Two roots of 2,500 files each, spread over folders and subfolders, written to disk.
void WriteProject(const std::string& fileName) {
  TProject project("Bench", "Author", fileName, "http://bench.example/", true);
  project.SetRootDir(ExtractFilePath(fileName));
  for (const char* alias : {"WWW", "Images"}) {
    auto root = std::make_unique<TProjectRoot>();
    root->RootAlias = alias;
    root->RootDir = alias;
    TProjectRoot& added = *project.AddRoot(std::move(root), true);
    for (int d = 0; d < 25; ++d)
      project.AddDir(std::make_unique<TDir>(TDir{"dir" + std::to_string(d), {"a", "b"}}), added);
    for (int u = 0; u < kMaxProjectUnits / 2; ++u) {
      auto unit = std::make_unique<TUnit>();
      unit->Name = "file" + std::to_string(u) + (added.RootID ? ".gif" : ".html");
      unit->Folder = u % 5 ? "dir" + std::to_string(u % 25) : "";
      unit->SubFolder = u % 5 && u % 3 ? (u % 2 ? "a" : "b") : "";
      unit->UnitType.TypeId = added.RootID ? 11 : 0;
      unit->Index = added.NumUnits();
      unit->RootIndex = added.RootID;
      unit->FullPath = ComputedUnitPath(added.FullFolder, *unit);
      ForceDirectories(ExtractFilePath(unit->FullPath));
      WriteFileBytes(unit->FullPath, "");
      project.AddUnit(std::move(unit), added);
    }
  }
  project.SaveProjectFile("");
}

// Fields of /proc/<pid>/stat after the command's closing parenthesis (the state is field 0).
std::vector<std::string> StatFields(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  std::istringstream rest(line.substr(line.rfind(')') + 1));
  std::vector<std::string> fields;
  for (std::string field; rest >> field;) fields.push_back(field);
  return fields;
}

// The process and every process it started.
std::set<pid_t> ProcessTree(pid_t pid) {
  std::set<pid_t> tree{pid};
  for (bool grew = true; grew;) {
    grew = false;
    DIR* proc = opendir("/proc");
    if (!proc) break;
    while (dirent* entry = readdir(proc)) {
      const pid_t other = std::atoi(entry->d_name);
      if (other <= 0 || tree.count(other)) continue;
      const std::vector<std::string> fields = StatFields(other);
      if (fields.size() > 1 && tree.count(std::stoi(fields[1]))) grew = tree.insert(other).second;
    }
    closedir(proc);
  }
  return tree;
}

// User and system time of the processes.
double CpuSeconds(const std::set<pid_t>& processes) {
  double ticks = 0;
  for (pid_t process : processes) {
    const std::vector<std::string> fields = StatFields(process);
    if (fields.size() > 12) ticks += std::stod(fields[11]) + std::stod(fields[12]);
  }
  return ticks / sysconf(_SC_CLK_TCK);
}

double ResidentBytes(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string key; in >> key;) {
    if (key == "VmRSS:") {
      double kb = 0;
      in >> kb;
      return kb * 1024;
    }
    in.ignore(1 << 12, '\n');
  }
  return 0;
}

struct TStart {
  bool ok = false;
  double shown = 0, idle = 0, cpuSeconds = 0, residentBytes = 0;
  int answered = 0;
};

// One exec of the program against the display, with a settings folder of its own.
TStart Run(const std::string& program, const std::vector<std::string>& arguments,
           int startQuestions, bench::TScreenWatch& watch, const std::string& display) {
  QTemporaryDir home;
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::fflush(nullptr);
  const double started = bench::SteadyNow();
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    const std::string folder = home.path().toStdString();
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
      setenv(variable, folder.c_str(), 1);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  TStart start;
  if (pid < 0) return start;
  const bench::TScreenWatch::TSettled settled =
      watch.WaitSettled(pid, startQuestions, kQuietSeconds, started + kDeadlineSeconds,
                        [pid] { return CpuSeconds({pid}); });
  start.ok = settled.ok;
  start.shown = settled.firstShown - started;
  start.idle = settled.lastPaint - started;
  start.answered = settled.answered;
  const std::set<pid_t> tree = ProcessTree(pid);
  start.cpuSeconds = CpuSeconds(tree);
  for (pid_t process : tree) start.residentBytes += ResidentBytes(process);
  kill(-pid, SIGTERM);
  const double deadline = bench::SteadyNow() + 10;
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (bench::SteadyNow() > deadline) {
      kill(-pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      break;
    }
    usleep(10000);
  }
  start.ok = watch.WaitUntilBare(bench::SteadyNow() + 10) && start.ok;
  return start;
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  double one = 0, five = 0;
  in >> one >> five;
  char text[64];
  std::snprintf(text, sizeof text, "load %.1f / %.1f", one, five);
  return text;
}

std::string Mb(double bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
  return text;
}

// Alternate runs of both sides; false when a run did not settle.
bool Measure(const std::string& what, const std::vector<std::string>& arguments,
             const std::string& program, const std::string& reference, bench::TScreenWatch& watch,
             const std::string& display) {
  std::vector<double> shown, referenceShown, shownRatios, idle, referenceIdle, idleRatios, cpu,
      referenceCpu, rss, referenceRss, answered;
  for (int i = 0; i < kRounds; ++i) {
    TStart ours, theirs;
    if (i % 2) theirs = Run(reference, {}, 0, watch, display);
    ours = Run(program, arguments, kStartQuestions, watch, display);
    if (i % 2 == 0) theirs = Run(reference, {}, 0, watch, display);
    if (!ours.ok || !theirs.ok) {
      std::fprintf(stderr, "%s: %s did not reach an idle painted window\n", what.c_str(),
                   ours.ok ? "the reference" : "the program");
      return false;
    }
    shown.push_back(ours.shown);
    referenceShown.push_back(theirs.shown);
    shownRatios.push_back(ours.shown / theirs.shown);
    idle.push_back(ours.idle);
    referenceIdle.push_back(theirs.idle);
    idleRatios.push_back(ours.idle / theirs.idle);
    answered.push_back(ours.answered);
    cpu.push_back(ours.cpuSeconds);
    referenceCpu.push_back(theirs.cpuSeconds);
    rss.push_back(ours.residentBytes);
    referenceRss.push_back(theirs.residentBytes);
  }
  const double cpuMedian = bench::Median(cpu), rssMedian = bench::Median(rss);
  bench::PrintCheckedRow(
      what + ": exec to the painted main window", bench::Millis(bench::Median(shown)),
      bench::Millis(bench::Median(referenceShown)), bench::Median(shownRatios), kGoalRatio);
  bench::PrintRow(what + ": exec to idle, start windows dismissed",
                  bench::Millis(bench::Median(idle)), bench::Millis(bench::Median(referenceIdle)),
                  bench::Median(idleRatios));
  std::printf("  %s: start windows dismissed (median): %.0f\n", what.c_str(),
              bench::Median(answered));
  bench::PrintRow(what + ": CPU before idle", bench::Millis(cpuMedian),
                  bench::Millis(bench::Median(referenceCpu)),
                  cpuMedian / bench::Median(referenceCpu));
  bench::CheckMillis(what + ": CPU before idle", cpuMedian, kCpuGoalMs);
  bench::PrintRow(what + ": resident at idle", Mb(rssMedian), Mb(bench::Median(referenceRss)),
                  rssMedian / bench::Median(referenceRss));
  bench::CheckAtMost(what + ": resident at idle (MB)", rssMedian / 1e6, kRssGoalMb);
  return true;
}

}  // namespace

int main() {
  bench::TXServer server(kWidth, kHeight);
  if (!server.Running()) {
    std::fprintf(stderr, "Xvfb does not start\n");
    return 1;
  }
  bench::TScreenWatch watch(server.Display());
  if (!watch.Connected()) {
    std::fprintf(stderr, "the X server has no DAMAGE or no Escape key\n");
    return 1;
  }
  QTemporaryDir site;
  const std::string projectFile = files::FromNative(site.path().toStdString()) + "\\bench.bpj";
  WriteProject(projectFile);
  const std::string program = BP_BIN_DIR "/bpx4", reference = BP_BENCH_DIR "/startup_reference";
  bench::PrintTitle("The program's start on xcb, medians of " + std::to_string(kRounds) + " (" +
                        LoadAverage() + ")",
                    "a minimal Qt Widgets program: menu bar, tree and text editor");
  const bool measured =
      Measure("without a project", {}, program, reference, watch, server.Display()) &&
      Measure("a project of 5000 files", {files::ToNative(projectFile)}, program, reference, watch,
              server.Display());
  std::printf("  (%s at the end)\n", LoadAverage().c_str());
  return measured ? bench::GoalsExitCode() : 1;
}
