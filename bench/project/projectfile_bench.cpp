// Loading and saving a project at the file limit, 5000 files across 5 roots, beside reading and
// writing a file of the same bytes. The first use runs in a process started afresh from this
// program, so that it pays for every first use of the run time (allocation, locale, tables); a
// forked child would inherit them from this setup. Goal: the first load under 10 ms. Then a
// 20 MB page saved in place (as in a folder that takes no new file: its old bytes kept first,
// room reserved, the new bytes written over them) beside the plain save of the same page (a new
// file renamed over it), both waiting for the disk: the bytes and the names. Goal: at most 2.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/benchsupport.h"
#include "platform/files/fileio.h"
#include "platform/files/files.h"
#include "platform/files/inplace.h"
#include "project/mainwindow.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"

namespace {

constexpr int kRoots = 5;
constexpr int kFirstUses = 7;
constexpr double kFirstLoadGoalMs = 10;
constexpr size_t kPageBytes = 20 * 1024 * 1024;
constexpr double kInPlaceGoal = 2;
// Each save waits for the disk, whose pace swings from one save to the next.
constexpr int kInPlaceRounds = 15;

std::string BenchFolder() {
  const std::string dir = files::TempDir() + "bp_projectfile_bench\\";
  ForceDirectories(dir);
  return dir;
}

std::unique_ptr<TProject> MakeProject(const std::string& fileName) {
  auto project = std::make_unique<TProject>("Bench", "Author", fileName, "http://bench.ru/", true);
  project->SetRootDir(ExtractFilePath(fileName));
  for (int r = 0; r < kRoots; ++r) {
    auto root = std::make_unique<TProjectRoot>();
    root->RootAlias = "Root" + std::to_string(r);
    root->RootDir = "root" + std::to_string(r);
    root->Uploaded = true;
    TProjectRoot& added = *project->AddRoot(std::move(root), true);
    for (int d = 0; d < 10; ++d) {
      auto dir = std::make_unique<TDir>();
      dir->Name = "folder" + std::to_string(d);
      dir->SubDirs = {"sub1", "sub2\\deeper"};
      project->AddDir(std::move(dir), added);
    }
    for (int u = 0; u < kMaxProjectUnits / kRoots; ++u) {
      auto unit = std::make_unique<TUnit>();
      unit->Name = "page" + std::to_string(u) + ".html";
      unit->Folder = "folder" + std::to_string(u % 10);
      unit->SubFolder = u % 3 ? "sub1" : "";
      unit->Index = u;
      unit->RootIndex = r;
      unit->Chmod = "644";
      unit->FullPath = ComputedUnitPath(added.FullFolder, *unit);
      project->AddUnit(std::move(unit), added);
    }
  }
  return project;
}

volatile long long sink;

void Load(const std::string& file) {
  TProject loaded("", "", "", "", true);
  Program().CurrentProject = &loaded;
  if (!loaded.LoadProjectFile(file) || loaded.CountAllUnits() != kMaxProjectUnits) std::abort();
  Program().CurrentProject = nullptr;
}

void Read(const std::string& file) {
  std::string read;
  ReadFileBytes(file, read);
  sink = static_cast<long long>(read.size());
}

// "--load FILE" or "--read FILE": one first use in this fresh process; prints its seconds.
int RunFirstUse(const char* mode, const std::string& file) {
  const bench::TRun run =
      bench::RunWarm([&] { std::strcmp(mode, "--load") == 0 ? Load(file) : Read(file); });
  std::printf("%.9f\n", run.seconds);
  return 0;
}

// Seconds of a first use in a new process of this program.
double FirstUseInNewProcess(const char* mode, const std::string& file) {
  const std::string command =
      "/proc/" + std::to_string(getpid()) + "/exe " + mode + " '" + files::ToNative(file) + "'";
  std::FILE* child = popen(command.c_str(), "r");
  double seconds = 0;
  if (!child || std::fscanf(child, "%lf", &seconds) != 1) std::abort();
  pclose(child);
  return seconds;
}

// Waits for the disk to hold the names in the folder.
bool SyncFolder(const std::string& folder) {
  const int fd = open(files::ToNative(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool ok = fd >= 0 && fsync(fd) == 0;
  if (fd >= 0) close(fd);
  return ok;
}

// The in-place save beside the plain one, of the same 20 MB page in the same folder.
void SavePageInPlace(const std::string& folder) {
  const std::string page = folder + "page.html", plain = folder + "plain.html";
  const std::string bytes = bench::RealHtml().substr(0, kPageBytes);
  WriteFileBytes(page, bytes);
  WriteFileBytes(plain, bytes);
  const std::string native = files::ToNative(page);
  const std::string_view held = bytes;
  struct stat info {};
  stat(native.c_str(), &info);
  const std::string name = native.substr(native.rfind('/') + 1);
  const int folderFd =
      open(native.substr(0, native.rfind('/') + 1).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  bench::PrintTitle("A 20 MB page saved in place", "the plain save: a new file renamed over it");
  bench::PrintCheckedMillisRow(
      "page save in place, warm",
      bench::Compare(
          bench::RunWarm, kInPlaceRounds,
          [&] {
            // As the program saves a page: from the bytes it holds.
            if (!fileio::WriteInPlace(
                    folderFd, name, info.st_mode & 07777, true,
                    static_cast<long long>(bytes.size()),
                    [&](int fd) { return fileio::WriteAll(fd, bytes); },
                    fileio::ShownToOthers::Refused, &held))
              std::abort();
          },
          [&] {
            // The in-place save waits for the kept copy's name in its folder too: the rename
            // of the plain save is waited for the same way.
            if (!WriteFileBytes(plain, bytes) || !SyncFolder(folder)) std::abort();
          }),
      kInPlaceGoal);
  close(folderFd);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3) return RunFirstUse(argv[1], files::FromNative(argv[2]));
  const std::string folder = BenchFolder();
  const std::string file = folder + "load.bpj";
  const std::string copy = folder + "copy.bpj";
  auto project = MakeProject(file);
  if (!project->SaveProjectFile("")) return 1;
  std::string bytes;
  ReadFileBytes(file, bytes);
  const auto load = [&] { Load(file); };
  const auto read = [&] { Read(file); };
  bench::PrintTitle(
      "Project file at the 5,000-file limit (" + std::to_string(bytes.size() / 1024) + " KB)",
      "reading or writing the same bytes");
  std::vector<double> loads, reads, ratios;
  for (int i = 0; i < kFirstUses; ++i) {
    loads.push_back(FirstUseInNewProcess("--load", file));
    reads.push_back(FirstUseInNewProcess("--read", file));
    ratios.push_back(loads.back() / reads.back());
  }
  const bench::TPair first{{bench::Median(loads)}, {bench::Median(reads)}, bench::Median(ratios)};
  bench::PrintMillisRow("load, first use in a new process", first);
  bench::CheckMillis("load, first use in a new process", first.ours.seconds, kFirstLoadGoalMs);
  bench::PrintMillisRow("load, warm", bench::Compare(bench::RunWarm, 5, load, read));
  bench::PrintMillisRow("save, warm", bench::Compare(
                                          bench::RunWarm, 5,
                                          [&] {
                                            if (!project->SaveProjectFile("")) std::abort();
                                          },
                                          [&] { WriteFileBytes(copy, bytes); }));
  SavePageInPlace(folder);
  return bench::GoalsExitCode();
}
