// Loading and saving a project at the file limit: 5000 files across 5 roots.
#include <benchmark/benchmark.h>

#include "platform/files.h"
#include "project/mainwindow.h"
#include "project/programstate.h"
#include "project/model/projectmodel.h"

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

void BM_SaveProject(benchmark::State& state) {
  const std::string file = BenchFolder() + "save.bpj";
  auto project = MakeProject(file);
  for (auto _ : state)
    if (!project->SaveProjectFile("")) state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

void BM_LoadProject(benchmark::State& state) {
  const std::string file = BenchFolder() + "load.bpj";
  if (!MakeProject(file)->SaveProjectFile("")) state.SkipWithError("save failed");
  for (auto _ : state) {
    TProject project("", "", "", "", true);
    Program().CurrentProject = &project;
    if (!project.LoadProjectFile(file) || project.CountAllUnits() != kMaxProjectUnits)
      state.SkipWithError("load failed");
    Program().CurrentProject = nullptr;
  }
}
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);

}  // namespace
