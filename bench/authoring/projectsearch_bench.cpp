// Project-wide find and replace through the real main window and find dialog, on a project of
// 2,000 files (100 MB of real HTML, Windows-1251, CR LF) in 20 folders, each beside its
// reference in the same run: the find against `grep -rFc`, the replace against `sed -i`, over
// the same files. Each run starts from a fresh copy of the files; the sides alternate and the
// median of the per-pair ratios must stay within 3.
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QTabWidget>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "authoring/find/findform.h"
#include "bench/support/benchsupport.h"
#include "bench/support/shellbench.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shell/commands/commandregistry.h"
#include "shell/mainform.h"
#include "shell/session/projectsession.h"
#include "shell/startwin/windowlife.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFolders = 20;
constexpr int kFilesPerFolder = 100;
constexpr size_t kFileBytes = 50 * 1000;
constexpr int kRounds = 7;
constexpr double kGoal = 3;
const char kWord[] = "needle";
const char kReplacement[] = "pin";

std::string FileName(int folder, int file) {
  return "d" + std::to_string(folder) + "/page" + std::to_string(file) + ".htm";
}

// The files: slices of real HTML at line starts, each with the word once in its middle.
void MakeFiles(const fs::path& dir) {
  const std::string& text = bench::MillionLines();
  size_t from = 0;
  for (int d = 0; d < kFolders; ++d) {
    fs::create_directories(dir / ("d" + std::to_string(d)));
    for (int f = 0; f < kFilesPerFolder; ++f) {
      if (from + 2 * kFileBytes > text.size()) from = 0;
      const size_t middle = text.find("\r\n", from + kFileBytes / 2) + 2;
      const size_t end = text.find("\r\n", from + kFileBytes) + 2;
      const std::string bytes = text.substr(from, middle - from) + "<p>A " + kWord +
                                " in the haystack.</p>\r\n" + text.substr(middle, end - middle);
      if (!WriteFileBytes(files::FromNative((dir / FileName(d, f)).string()), bytes)) std::abort();
      from = end;
    }
  }
}

// A fresh copy of the files, written out, so that neither side meets the other's writes.
void FreshCopy(const fs::path& master, const fs::path& work) {
  fs::remove_all(work);
  fs::copy(master, work, fs::copy_options::recursive);
  sync();
  bench::StartClock();
}

// The project: one root over the work folder holding every file as an HTML page.
std::unique_ptr<TProject> MakeProject(const fs::path& work) {
  const std::string folder = files::FromNative(work.parent_path().string()) + "\\";
  auto project = std::make_unique<TProject>("Bench", "", folder + "bench.bpj", "", false);
  project->SetRootDir(folder);
  auto made = std::make_unique<TProjectRoot>();
  made->RootAlias = "WWW";
  made->RootDir = work.filename().string();
  TProjectRoot* root = project->AddRoot(std::move(made), true);
  for (int d = 0; d < kFolders; ++d) {
    for (int f = 0; f < kFilesPerFolder; ++f) {
      auto unit = std::make_unique<TUnit>(Now());
      unit->Name = "page" + std::to_string(f) + ".htm";
      unit->Folder = "d" + std::to_string(d);
      unit->RootIndex = root->RootID;
      unit->Index = root->NumUnits();
      unit->FullPath = ComputedUnitPath(root->FullFolder, *unit);
      project->AddUnit(std::move(unit), *root);
    }
  }
  return project;
}

void RunTool(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.setStandardOutputFile(QProcess::nullDevice());
  tool.start(program, arguments);
  if (!tool.waitForFinished(600000) || tool.exitCode() > 1) std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  TShellBench bench(argc, argv);
  const fs::path base = fs::path(bench.home.path().toStdString()) / "bench";
  const fs::path master = base / "master", work = base / "www";
  MakeFiles(master);
  QStringList sedArguments{"-i", QString("s/%1/%2/g").arg(kWord, kReplacement)};
  for (int d = 0; d < kFolders; ++d)
    for (int f = 0; f < kFilesPerFolder; ++f)
      sedArguments << QString::fromStdString((work / FileName(d, f)).string());

  TMainForm form;
  form.show();
  while (!form.Life().StartDone())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  FreshCopy(master, work);
  const std::unique_ptr<TProject> project = MakeProject(work);
  Program().CurrentProject = project.get();
  TFindForm& find = FindForm();
  find.Pages->setCurrentIndex(1);
  find.FindTextBox->setCurrentText(kWord);
  find.ReplaceTextBox->setCurrentText(kReplacement);
  find.AllProjChk->setChecked(true);

  int hits = 0;
  const bench::TPair finding = bench::Compare(
      bench::RunWarm, kRounds,
      [&] {
        form.MessList()->clear();
        find.FindBtnClick();
        hits = form.MessList()->count();
      },
      [&] {
        RunTool("grep", {"-rFc", kWord, QString::fromStdString(work.string())});
      });
  const bench::TPair replacing = bench::Compare(
      bench::RunWarm, kRounds,
      [&] {
        FreshCopy(master, work);
        find.ReplaceBtnClick();
      },
      [&] {
        FreshCopy(master, work);
        RunTool("sed", sedArguments);
      });
  Program().CurrentProject = nullptr;

  bench::PrintTitle("Project-wide find, 2,000 files, 100 MB (" + std::to_string(hits) + " hits)",
                    "grep -rFc");
  bench::PrintCheckedMillisRow("find", finding, kGoal);
  bench::PrintTitle("Project-wide replace, 2,000 files, 100 MB", "sed -i");
  bench::PrintCheckedMillisRow("replace", replacing, kGoal);
  return bench::GoalsExitCode();
}
