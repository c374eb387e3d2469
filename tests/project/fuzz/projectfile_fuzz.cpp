// Loads arbitrary bytes as a project file through the program's entry, LoadProjectFile. A file
// that loads is saved over itself, as the program saves, and must load back to the same model;
// loading and saving stay linear in the file's size.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files/files.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "tests/project/projectdump.h"
#include "tests/support/fuzz_env.h"

namespace {

// What a save keeps of the model: dates without the time of day where the file has none,
// passwords only where their save flags are on, the file names only of the decoration's
// picture and style sheet.
void KeepSaved(TProject& project) {
  for (TDateTime* date : {&project.DateOfBegin, &project.DateOfFinish, &project.LastFTP})
    *date = std::floor(*date);
  auto keep = [](TFTPInfo& ftp, TDecoration& decoration) {
    if (!ftp.FTPsavepass) ftp.FTPpass.clear();
    if (!ftp.SavePPass) ftp.ProxyPass.clear();
    decoration.BGImage = ExtractFileName(decoration.BGImage);
    decoration.StyleFile = ExtractFileName(decoration.StyleFile);
  };
  keep(project.FTP, project.Decoration);
  for (const auto& root : project.Roots) keep(root->FTP, root->Decoration);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzzenv::Repeated(data, size);
  fuzzenv::WithinBound(text.size(), [&] {
    fuzzenv::FreshFolder();
    const std::string file = fuzzenv::Write("fuzz.bpj", text);
    Program() = TProgramState{};
    TProject loaded("", "", file, "", true);
    Program().CurrentProject = &loaded;
    if (!loaded.LoadProjectFile(file)) return;
    if (!loaded.SaveProjectFile(file)) __builtin_trap();

    TProject reloaded("", "", file, "", true);
    Program().CurrentProject = &reloaded;
    if (!reloaded.LoadProjectFile(file) || reloaded.Damaged) __builtin_trap();
    KeepSaved(loaded);
    KeepSaved(reloaded);
    if (DumpProject(loaded) != DumpProject(reloaded)) __builtin_trap();
    Program() = TProgramState{};
  });
  return 0;
}
