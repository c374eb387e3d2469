/*
 * Moves FTP settings between TFTPInfo and the INI layout of a companion client's site file. Both
 * exporters go through WriteSiteKeys: ExportClientSettings updates a file in place, while
 * ExportFtpSessionFile builds the text in memory and writes it as a new owner-only file.
 * ImportClientSettings reads the same sections and key names, so a key renamed on one side must be
 * renamed on the other. Session files are remembered in one static list, which is emptied on
 * request or at program exit.
 */
#include "project/model/ftpsitefile.h"

#include <string_view>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/ownfiles.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/mainwindow.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/storedtext.h"

namespace {

// The texts in which the two exporters differ; all other keys come straight from TFTPInfo. Callers
// fill it by position, so the order of the fields matters.
struct TSiteTexts {
  std::string mainAlias;
  std::string mainPassword;
  std::string proxyAlias;
  std::string proxyPassword;
};

// A code page key of its own ("" for the default, which has no key).
void WriteCodePageKey(TMemIniFile& ini, const char* key, int value) {
  // Deleting is needed because the ini may hold an existing file: a key from an earlier export
  // would otherwise outlive the return to the default.
  if (value == 0)
    ini.DeleteKey("MAIN", key);
  else
    ini.WriteInteger("MAIN", key, value);
}

// The range is checked on the wide value, before the cast: 4294967297 gives 0 here, where casting
// first could turn it into 1. A missing key, -1 and 3 also give 0.
int CodePageKey(const TMemIniFile& ini, const char* key) {
  const long long value = ini.ReadInteger("MAIN", key, 0);
  return value >= 0 && value <= 2 ? int(value) : 0;
}

// Writes the passwords as passed in texts and never looks at ftp.FTPpass or ftp.ProxyPass: whether
// a password may go into the file is the caller's decision.
void WriteSiteKeys(TMemIniFile& ini, const TFTPInfo& ftp, const TSiteTexts& texts) {
  ini.WriteString("APPLICATION", "name", "Loomery");
  ini.WriteString("APPLICATION", "vendor", "Quorvane");
  ini.WriteInteger("APPLICATION", "major_ver", 4);
  ini.WriteInteger("APPLICATION", "minor_ver", 3);
  ini.WriteText("MAIN", "alias", texts.mainAlias);
  ini.WriteText("MAIN", "URL", ftp.FTPServer);
  WriteProfileCredential(ini, "MAIN", "login", ftp.FTPuser);
  WriteProfileCredential(ini, "MAIN", "assword", texts.mainPassword);  // the client's own key name
  ini.WriteInteger("MAIN", "port", ftp.FTPport);
  ini.WriteText("MAIN", "directory", ftp.FTPDir);
  ini.WriteBool("MAIN", "binarymode", ftp.FTPbinary);
  ini.WriteBool("MAIN", "savepass", ftp.FTPsavepass);
  WriteCodePageKey(ini, "server_names", ftp.FTPCodePage);
  WriteCodePageKey(ini, "server_names_found", ftp.FTPCodePageFound);
  ini.WriteBool("PROXY", "useproxy", ftp.FTPuseproxy);
  ini.WriteBool("PROXY", "usesocks", ftp.UsePLogin);
  ini.WriteBool("PROXY", "savepass", ftp.SavePPass);
  ini.WriteInteger("PROXY", "type", ftp.SocksType);
  ini.WriteText("PROXY", "alias", texts.proxyAlias);
  ini.WriteText("PROXY", "URL", ftp.ProxyServer);
  WriteProfileCredential(ini, "PROXY", "login", ftp.ProxyUser);
  WriteProfileCredential(ini, "PROXY", "assword", texts.proxyPassword);
  ini.WriteInteger("PROXY", "port", ftp.SocksPort);
}

// Owns files on disk by name: destroying the object deletes them. RemoveAll forgets the names as
// it goes, so a second call, or the destructor after it, has nothing left to do.
class TSessionFiles {
 public:
  ~TSessionFiles() { RemoveAll(); }
  void Add(const std::string& fileName) { names_.push_back(fileName); }
  void RemoveAll() {
    for (const std::string& name : names_) DeleteFile(name);
    names_.clear();
  }

 private:
  std::vector<std::string> names_;
};

// Made at the first call and destroyed at normal program exit, which is what removes the remaining
// session files then.
TSessionFiles& SessionFiles() {
  static TSessionFiles files;
  return files;
}

}  // namespace

void ReadServerNamesKeys(const TMemIniFile& ini, TFTPInfo& info) {
  info.FTPCodePage = CodePageKey(ini, "server_names");
  info.FTPCodePageFound = CodePageKey(ini, "server_names_found");
}

bool TFTPInfo::ExportClientSettings(const std::string& fileName) const {
  try {
    // Updated key by key, so keys of other writers (the FTP menu's "in_submenu") stay.
    TMemIniFile ini(fileName);
    // Has to come before UpdateFile, which is the step that puts the password on disk.
    ini.SetUserOnly();  // the password
    // With a save flag off, an empty text goes in the password's place, so the export also
    // replaces a password that an earlier one left in the file.
    WriteSiteKeys(ini, *this,
                  {"Untitled", FTPsavepass ? FTPpass : "", "Untitled", SavePPass ? ProxyPass : ""});
    ini.UpdateFile();
    return true;
  } catch (const EIniFileError&) {
    return false;
  }
}

bool TFTPInfo::ImportClientSettings(const std::string& fileName) {
  try {
    const TMemIniFile ini(fileName);
    // Here and below the current value is passed as the default, so a missing key leaves the field
    // alone. The two code pages are the exception: without their keys they become 0.
    FTPServer = ReadProfileText(ini, "MAIN", "URL", FTPServer);
    FTPuser = ReadProfileCredential(ini, "MAIN", "login", FTPuser, fileName);
    FTPpass = ReadProfileCredential(ini, "MAIN", "assword", FTPpass, fileName);
    FTPport = static_cast<int>(ini.ReadInteger("MAIN", "port", FTPport));
    FTPDir = ReadProfileText(ini, "MAIN", "directory", FTPDir);
    FTPbinary = ini.ReadBool("MAIN", "binarymode", FTPbinary);
    FTPsavepass = ini.ReadBool("MAIN", "savepass", FTPsavepass);
    ReadServerNamesKeys(ini, *this);
    FTPuseproxy = ini.ReadBool("PROXY", "useproxy", FTPuseproxy);
    UsePLogin = ini.ReadBool("PROXY", "usesocks", UsePLogin);
    SavePPass = ini.ReadBool("PROXY", "savepass", SavePPass);
    SocksType = static_cast<int>(ini.ReadInteger("PROXY", "type", SocksType));
    ProxyServer = ReadProfileText(ini, "PROXY", "URL", ProxyServer);
    ProxyUser = ReadProfileCredential(ini, "PROXY", "login", ProxyUser, fileName);
    ProxyPass = ReadProfileCredential(ini, "PROXY", "assword", ProxyPass, fileName);
    SocksPort = static_cast<int>(ini.ReadInteger("PROXY", "port", SocksPort));
  } catch (const EIniFileError&) {
    return false;
  }
  // False also means that the file was read but no password is known; the other fields have been
  // updated by then.
  return !FTPpass.empty();
}

bool ExportFtpSessionFile(const TProjectRoot& root, const std::string& fileName) {
  const TProject* project = Program().CurrentProject;
  const std::string projectAlias = project ? project->Alias : std::string();
  // The client must be able to log in: passwords go in whatever the save flags say.
  std::string text;
  try {
    // No file name: the text is built in memory and reaches the disk only through
    // WriteOwnFileBytes.
    TMemIniFile ini;
    WriteSiteKeys(ini, root.FTP,
                  {projectAlias + " (" + root.RootAlias + ")", root.FTP.FTPpass, "untitled",
                   root.FTP.ProxyPass});
    text = ini.Text();
  } catch (const EIniFileError&) {
    text.clear();
  }
  // An empty text stands for a failed build, so both kinds of failure end in the same message.
  if (text.empty() || !WriteOwnFileBytes(fileName, text)) {
    desktop::ShowMessage("Общая ошибка системы"_w);
    return false;
  }
  // Listed only after a successful write. Project "Shop" with root "Main" has the alias "Shop
  // (Main)" in it.
  SessionFiles().Add(fileName);
  return true;
}

void RemoveFtpSessionFiles() { SessionFiles().RemoveAll(); }
