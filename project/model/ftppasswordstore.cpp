#include "project/model/ftppasswordstore.h"

#include <string_view>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/plantedfile.h"
#include "platform/files/useronly.h"
#include "platform/settings/inifile.h"
#include "project/model/projectmodel.h"
#include "project/settings/storedtext.h"

namespace {

// The keys of an entry's two passwords.
constexpr const char* kPassword = "Password";
constexpr const char* kProxyPassword = "ProxyPassword";

// A saved password of the settings, with the key it is kept under.
struct TKeptPassword {
  const char* key;
  std::string& password;
  bool saved;
};

// The main and the proxy password of the settings.
std::vector<TKeptPassword> PasswordsOf(TFTPInfo& ftp) {
  return {{kPassword, ftp.FTPpass, ftp.FTPsavepass},
          {kProxyPassword, ftp.ProxyPass, ftp.SavePPass}};
}

// Every FTP setting of the project.
std::vector<TFTPInfo*> SettingsOf(TProject& project) {
  std::vector<TFTPInfo*> out{&project.FTP};
  for (const auto& root : project.Roots) out.push_back(&root->FTP);
  return out;
}

// An entry holds the passwords for one project file and one whole endpoint: the server, its
// port and login, and the proxy with its port and login, so that no other project, server, port
// or proxy ever gets them.
bool IsEntryOf(const TMemIniFile& store, const std::string& section, const std::string& project,
               const TFTPInfo& ftp) {
  const std::string& file = store.FileName();
  return store.ValueExists(section, "Project") &&
         store.ReadString(section, "Server", "") == ftp.FTPServer &&
         store.ReadInteger(section, "Port", -1) == ftp.FTPport &&
         ReadProfileCredential(store, section, "Login", "", file) == ftp.FTPuser &&
         store.ReadString(section, "Proxy", "") == ftp.ProxyServer &&
         store.ReadInteger(section, "ProxyPort", -1) == ftp.SocksPort &&
         ReadProfileCredential(store, section, "ProxyLogin", "", file) == ftp.ProxyUser &&
         files::SameFileName(store.ReadString(section, "Project", ""), project);
}

// The section of the entry; "" when there is none.
std::string EntryOf(const TMemIniFile& store, const std::string& project, const TFTPInfo& ftp) {
  for (const std::string& section : store.ReadSections())
    if (IsEntryOf(store, section, project, ftp)) return section;
  return {};
}

std::string NewEntry(TMemIniFile& store, const std::string& project, const TFTPInfo& ftp) {
  std::string section;
  for (size_t n = store.ReadSections().size() + 1; section.empty(); ++n)
    if (!store.SectionExists("Site" + std::to_string(n))) section = "Site" + std::to_string(n);
  store.WriteText(section, "Project", project);
  store.WriteText(section, "Server", ftp.FTPServer);
  store.WriteInteger(section, "Port", ftp.FTPport);
  WriteProfileCredential(store, section, "Login", ftp.FTPuser);
  store.WriteText(section, "Proxy", ftp.ProxyServer);
  store.WriteInteger(section, "ProxyPort", ftp.SocksPort);
  WriteProfileCredential(store, section, "ProxyLogin", ftp.ProxyUser);
  return section;
}

}  // namespace

std::string PasswordStoreFile() { return files::UserDataDir() + "ftppasswords.ini"; }

TFTPInfo WithoutPasswords(const TFTPInfo& ftp) {
  TFTPInfo out = ftp;
  out.FTPpass.clear();
  out.ProxyPass.clear();
  return out;
}

int KeepPasswordsAside(TProject& project, const std::string& projectFile) {
  try {
    int count = 0;
    TMemIniFile store(PasswordStoreFile());
    store.SetUserOnly();
    bool changed = false;
    for (TFTPInfo* ftp : SettingsOf(project)) {
      std::string section = EntryOf(store, projectFile, *ftp);
      for (const TKeptPassword& kept : PasswordsOf(*ftp)) {
        if (!kept.saved || kept.password.empty()) continue;
        ++count;
        if (!section.empty() &&
            ReadProfileCredential(store, section, kept.key, "", store.FileName()) == kept.password)
          continue;
        if (section.empty()) section = NewEntry(store, projectFile, *ftp);
        WriteProfileCredential(store, section, kept.key, kept.password);
        changed = true;
      }
    }
    if (changed && !ForceUserOnlyDirectories(files::UserDataDir(), true)) return -1;
    if (changed) store.UpdateFile();
    return count;
  } catch (const EIniFileError&) {
    return -1;
  }
}

void TakeKeptPasswords(TProject& project) {
  const std::string file = PasswordStoreFile();
  // A project file of someone else gets none, whatever it names.
  if (!FileExists(file) || !files::UsersOwnFile(project.FileName)) return;
  try {
    const TMemIniFile store(file);
    for (TFTPInfo* ftp : SettingsOf(project)) {
      if (ftp->FTPServer.empty()) continue;
      const std::string section = EntryOf(store, project.FileName, *ftp);
      if (section.empty()) continue;
      for (const TKeptPassword& kept : PasswordsOf(*ftp))
        if (kept.saved && kept.password.empty())
          kept.password = ReadProfileCredential(store, section, kept.key, "", file);
    }
  } catch (const EIniFileError&) {
  }
}
