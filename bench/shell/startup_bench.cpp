// Start-up of the main window with a project at the file limit, and filling its tree, against
// the model's own load of the same file into a tree that only counts; and the start a user
// feels: a new process of this program, from its exec to the painted tree. Goals: start-up under
// 1 s, in the process and in a new one; filling the tree under 100 ms and at most twice the
// model's load.
//   startup_bench [folder]   the project is written to folder (kept) instead of a temporary one
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "bench/support/benchsupport.h"
#include "bench/support/shellbench.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "project/mainwindow.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shell/commands/commandregistry.h"
#include "shell/mainform.h"
#include "shell/projtree.h"
#include "shell/session/projectsession.h"
#include "shell/startwin/windowlife.h"

namespace {

constexpr int kRuns = 9;
constexpr int kProcessRuns = 5;
// The argument that makes the program the new process: it starts the main window with the
// project, paints its tree and writes a byte to its output.
constexpr const char* kPaintedTreeArgument = "--painted-tree";
constexpr double kStartUpGoalMs = 1000;
constexpr double kFillGoalMs = 100;
constexpr double kFillGoalRatio = 2;

// A tree that counts its nodes, in a window that has nothing else.
class CountingWindow : public IMainWindow, public IProjectTree {
 public:
  Node AddRootNode(const std::string&, TProjectRoot*, int) override { return Count(); }
  Node AddDirNode(Node, const std::string&, TDir*, int) override { return Count(); }
  Node AddSubDirNode(Node, const std::string&, int) override { return Count(); }
  Node AddUnitNode(Node, const std::string&, TUnit*, int) override { return Count(); }
  void RemoveObjectNode(const void*) override {}
  void Clear() override { nodes = 0; }
  int PageCount() const override { return 0; }
  IEditorPage* EditorAt(int) const override { return nullptr; }
  IEditorPage* EditorOfUnit(const TUnit&) const override { return nullptr; }
  int FindPageByFileName(const std::string&) const override { return -1; }
  bool OpenFilePage(const std::string&, int, int) override { return false; }
  bool GetSelectedText(std::string&) const override { return false; }
  IProjectTree& ProjTree() override { return *this; }
  void SetRecentProjects(const std::vector<std::string>&) override {}
  void SetRecentFiles(const std::vector<std::string>&) override {}
  void AddMessageLine(const std::string&, std::unique_ptr<TMessObj>) override {}
  int InternalImageCount() const override { return 0; }
  QImage InternalImage(int) const override;
  int NavPaneWidth() const override { return 160; }
  int ImagePanelHeight() const override { return 90; }
  long nodes = 0;

 private:
  Node Count() { return reinterpret_cast<Node>(++nodes); }
};

QImage CountingWindow::InternalImage(int) const { return QImage(); }

// Two roots of 2,500 files each, spread over folders and subfolders.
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
      project.AddUnit(std::move(unit), added);
    }
  }
  project.SaveProjectFile("");
}

// The best of the runs: the machine is shared, and the least disturbed run is the one to compare.
double BestSeconds(const std::function<void()>& run) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    QElapsedTimer timer;
    timer.start();
    run();
    times.push_back(timer.nsecsElapsed() / 1e9);
  }
  return *std::min_element(times.begin(), times.end());
}

// The new process's part: the main window started with the project, its tree painted.
int PaintTree(int argc, char** argv) {
  TShellBench bench(argc, argv);
  TMainForm form({argv[2]});
  form.show();
  while (!form.Life().StartDone()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  QCoreApplication::processEvents();
  form.Tree()->repaint();
  std::fputc('1', stdout);
  std::fflush(stdout);
  _exit(0);  // what the program does after its tree is shown is not part of its start
}

// Seconds from the exec of a new process of this program to its painted tree; 0 when it failed.
double ProcessStartSeconds(const std::string& projectFile) {
  int output[2];
  if (pipe(output) != 0) return 0;
  QElapsedTimer timer;
  timer.start();
  const pid_t child = fork();
  if (child == 0) {
    dup2(output[1], STDOUT_FILENO);
    close(output[0]);
    close(output[1]);
    execl("/proc/self/exe", "startup_bench", kPaintedTreeArgument, projectFile.c_str(), nullptr);
    _exit(127);
  }
  close(output[1]);
  char painted = 0;
  const bool read = child > 0 && ::read(output[0], &painted, 1) == 1;
  const double seconds = timer.nsecsElapsed() / 1e9;
  close(output[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  return read && painted == '1' ? seconds : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kPaintedTreeArgument) == 0) return PaintTree(argc, argv);
  TShellBench bench(argc, argv);
  const QTemporaryDir& home = bench.home;

  const std::string folder = argc > 1 ? files::FromNative(argv[1]) + "\\"
                                      : files::FromNative(home.path().toStdString()) + "\\site\\";
  ForceDirectories(folder);
  const std::string projectFile = folder + "bench.bpj";
  WriteProject(projectFile);

  CountingWindow counting;
  const double modelLoad = BestSeconds([&] {
    Program().MainWindow = &counting;
    TProject project("", "", "", "", true);
    Program().CurrentProject = &project;
    project.LoadProjectFile(projectFile);
    Program().CurrentProject = nullptr;
    Program().MainWindow = nullptr;
  });

  double startUp = 0;
  std::vector<double> fills;
  for (int i = 0; i < kRuns; ++i) {
    QElapsedTimer timer;
    timer.start();
    TMainForm form({projectFile});
    form.show();
    while (!form.Life().StartDone())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QCoreApplication::processEvents();
    startUp = std::max(startUp, timer.nsecsElapsed() / 1e9);
    // The same load into the window's own tree.
    form.Session().CloseProjectTree();
    QElapsedTimer fill;
    fill.start();
    TProject project("", "", "", "", true);
    Program().CurrentProject = &project;
    form.Tree()->BeginBatch();
    project.LoadProjectFile(projectFile);
    form.Tree()->EndBatch();
    fills.push_back(fill.nsecsElapsed() / 1e9);
    form.Tree()->Clear();
    Program().CurrentProject = nullptr;
  }
  const double treeFill = *std::min_element(fills.begin(), fills.end());
  bench::PrintTitle("Main window with a project of " + std::to_string(kMaxProjectUnits) +
                        " files, best of " + std::to_string(kRuns) + " runs (start-up: slowest)",
                    "the model's load into a tree that only counts");
  bench::PrintRow("start-up to an idle window", bench::Millis(startUp), bench::Millis(modelLoad),
                  startUp / modelLoad);
  bench::CheckMillis("start-up to an idle window", startUp, kStartUpGoalMs);
  std::vector<double> processes;
  for (int i = 0; i < kProcessRuns; ++i) processes.push_back(ProcessStartSeconds(projectFile));
  const double process = bench::Median(processes);
  bench::PrintRow("a new process, exec to the painted tree (median)", bench::Millis(process),
                  bench::Millis(modelLoad), process / modelLoad);
  if (*std::min_element(processes.begin(), processes.end()) == 0) {
    std::fprintf(stderr, "a new process did not paint its tree\n");
    return 1;
  }
  bench::CheckMillis("a new process, exec to the painted tree", process, kStartUpGoalMs);
  bench::PrintRow("filling the tree", bench::Millis(treeFill), bench::Millis(modelLoad),
                  treeFill / modelLoad);
  bench::CheckMillis("filling the tree", treeFill, kFillGoalMs);
  bench::CheckGoal("filling the tree", treeFill / modelLoad, kFillGoalRatio);
  return bench::GoalsExitCode();
}
