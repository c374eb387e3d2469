#pragma once
// Paths of the companion programs, found in the settings store or on PATH when the owner
// settings load.
#include <string>

struct TCompanionPaths {
  std::string TagDesignerPath;
  std::string TemplateEditorPath;
  std::string FtpClientPath;
  std::string WebSaveFolder;
  std::string TransferManagerPath;
};

// The program-wide values (empty until read).
TCompanionPaths& CompanionPaths();
// Reads them from the settings store; a missing key leaves its path as it is, but for the FTP
// client and the transfer manager, which are looked for on PATH.
void ReadCompanionPaths(TCompanionPaths& paths);
