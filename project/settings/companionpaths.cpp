#include "project/settings/companionpaths.h"

#include "platform/registry.h"
#include "project/text/textroutines.h"

TCompanionPaths& CompanionPaths() {
  static TCompanionPaths paths;
  return paths;
}

void ReadCompanionPaths(TCompanionPaths& paths) {
  TRegistry reg(RegRoot::CurrentUser);
  if (reg.OpenKeyReadOnly("\\Software\\Quorvane\\Brindlepress\\SDK")) {
    paths.TagDesignerPath = reg.ReadString("path");
    paths.TemplateEditorPath = reg.ReadString("pathT");
  }
  // The second client wins when both are installed.
  if (reg.OpenKeyReadOnly("\\Software\\QVN\\QVNFTP"))
    paths.FtpClientPath = AppendBackslash(reg.ReadString("path")) + "qvnftp.exe";
  if (reg.OpenKeyReadOnly("\\Software\\Quorvane\\Brindlepress\\FTP"))
    paths.FtpClientPath = AppendBackslash(reg.ReadString("path")) + "zerozoduvo.exe";
  if (reg.OpenKeyReadOnly("\\Software\\Quorvane\\Heapfetch")) {
    paths.WebSaveFolder = AppendBackslash(reg.ReadString("DefFolder"));
    TRegistry machine(RegRoot::LocalMachine);
    if (machine.OpenKeyReadOnly(
            "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\hpfetch.exe"))
      paths.TransferManagerPath = machine.ReadString("");
  }
}
