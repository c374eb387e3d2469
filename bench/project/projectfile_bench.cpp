// Loading and saving a project at the file limit, 5000 files across 5 roots, beside reading and
// writing a file of the same bytes.
#include <cstdlib>
#include <string>

#include "bench/support/benchsupport.h"
#include "platform/files.h"
#include "project/mainwindow.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"

namespace {

constexpr int kRoots = 5;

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

}  // namespace

int main() {
  const std::string folder = BenchFolder();
  const std::string file = folder + "load.bpj";
  const std::string copy = folder + "copy.bpj";
  auto project = MakeProject(file);
  if (!project->SaveProjectFile("")) return 1;
  std::string bytes;
  ReadFileBytes(file, bytes);
  const auto load = [&] {
    TProject loaded("", "", "", "", true);
    Program().CurrentProject = &loaded;
    if (!loaded.LoadProjectFile(file) || loaded.CountAllUnits() != kMaxProjectUnits) std::abort();
    Program().CurrentProject = nullptr;
  };
  const auto read = [&] {
    std::string read;
    ReadFileBytes(file, read);
    sink = static_cast<long long>(read.size());
  };
  bench::PrintTitle(
      "Project file at the 5,000-file limit (" + std::to_string(bytes.size() / 1024) + " KB)",
      "reading or writing the same bytes");
  bench::PrintMillisRow("load, first use", bench::Compare(bench::RunInFreshProcess, 5, load, read));
  bench::PrintMillisRow("load, warm", bench::Compare(bench::RunWarm, 5, load, read));
  bench::PrintMillisRow("save, warm", bench::Compare(
                                          bench::RunWarm, 5,
                                          [&] {
                                            if (!project->SaveProjectFile("")) std::abort();
                                          },
                                          [&] { WriteFileBytes(copy, bytes); }));
  return 0;
}
