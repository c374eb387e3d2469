#include "project/settings/companionpaths.h"

#include "platform/files/files.h"
#include "platform/settings/registry.h"
#include "project/settings/regvalues.h"
#include "project/text/textroutines.h"

namespace {

constexpr const char* kOldFtpClient = "qvnftp";
constexpr const char* kFtpClient = "zerozoduvo";
constexpr const char* kTransferManager = "hpfetch";

// The program in the folder a settings key names (a bare name, looked for on PATH when started,
// for an empty folder).
std::string ProgramIn(const TRegistry& reg, const char* program) {
  return AppendBackslash(ReadStringOr(reg, "path", "")) + program;
}

}  // namespace

TCompanionPaths& CompanionPaths() {
  static TCompanionPaths paths;
  return paths;
}

void ReadCompanionPaths(TCompanionPaths& paths) {
  TRegistry reg(RegRoot::CurrentUser);
  if (reg.OpenKeyReadOnly("\\Software\\Quorvane\\Brindlepress\\SDK")) {
    paths.TagDesignerPath = ReadStringOr(reg, "path", "");
    paths.TemplateEditorPath = ReadStringOr(reg, "pathT", "");
  }
  // The second client wins when both are installed; without either key, the one found on PATH.
  if (reg.OpenKeyReadOnly("\\Software\\QVN\\QVNFTP")) paths.FtpClientPath = ProgramIn(reg, kOldFtpClient);
  if (reg.OpenKeyReadOnly("\\Software\\Quorvane\\Brindlepress\\FTP"))
    paths.FtpClientPath = ProgramIn(reg, kFtpClient);
  if (paths.FtpClientPath.empty()) paths.FtpClientPath = files::FindProgram(kFtpClient);
  if (paths.FtpClientPath.empty()) paths.FtpClientPath = files::FindProgram(kOldFtpClient);
  if (reg.OpenKeyReadOnly("\\Software\\Quorvane\\Heapfetch")) {
    paths.WebSaveFolder = AppendBackslash(ReadStringOr(reg, "DefFolder", ""));
    paths.TransferManagerPath = files::FindProgram(kTransferManager);
  }
}
