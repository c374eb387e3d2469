#include "project/model/ftppasswordstore.h"

#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/useronly.h"
#include "project/model/projectmodel.h"
#include "project/settings/storedtext.h"

namespace {

// A saved password with the server and login it belongs to.
struct TKeptPassword {
  const std::string& server;
  const std::string& login;
  std::string& password;
  bool saved;
};

// The main and the proxy password of the settings.
std::vector<TKeptPassword> PasswordsOf(TFTPInfo& ftp) {
  return {{ftp.FTPServer, ftp.FTPuser, ftp.FTPpass, ftp.FTPsavepass},
          {ftp.ProxyServer, ftp.ProxyUser, ftp.ProxyPass, ftp.SavePPass}};
}

// Every FTP setting of the project.
std::vector<TFTPInfo*> SettingsOf(TProject& project) {
  std::vector<TFTPInfo*> out{&project.FTP};
  for (const auto& root : project.Roots) out.push_back(&root->FTP);
  return out;
}

// The section of the entry for the server and login; "" when there is none.
std::string EntryOf(const TMemIniFile& store, std::string_view server, std::string_view login) {
  for (const std::string& section : store.ReadSections())
    if (store.ReadString(section, "Server", "") == server &&
        ReadProfileCredential(store, section, "Login", "", store.FileName()) == login)
      return section;
  return {};
}

}  // namespace

std::string PasswordStoreFile() { return files::UserDataDir() + "ftppasswords.ini"; }

TFTPInfo WithoutPasswords(const TFTPInfo& ftp) {
  TFTPInfo out = ftp;
  out.FTPpass.clear();
  out.ProxyPass.clear();
  return out;
}

int KeepPasswordsAside(TProject& project) {
  try {
    int count = 0;
    TMemIniFile store(PasswordStoreFile());
    store.SetUserOnly();
    bool changed = false;
    for (TFTPInfo* ftp : SettingsOf(project))
      for (const TKeptPassword& kept : PasswordsOf(*ftp)) {
        if (!kept.saved || kept.password.empty()) continue;
        ++count;
        std::string section = EntryOf(store, kept.server, kept.login);
        if (!section.empty() && ReadProfileCredential(store, section, "Password", "",
                                                      store.FileName()) == kept.password)
          continue;
        if (section.empty()) {
          for (size_t n = store.ReadSections().size() + 1; section.empty(); ++n)
            if (!store.SectionExists("Site" + std::to_string(n)))
              section = "Site" + std::to_string(n);
          store.WriteText(section, "Server", kept.server);
          WriteProfileCredential(store, section, "Login", kept.login);
        }
        WriteProfileCredential(store, section, "Password", kept.password);
        changed = true;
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
  if (!FileExists(file)) return;
  try {
    const TMemIniFile store(file);
    for (TFTPInfo* ftp : SettingsOf(project))
      for (const TKeptPassword& kept : PasswordsOf(*ftp)) {
        if (!kept.saved || !kept.password.empty() || kept.server.empty()) continue;
        const std::string section = EntryOf(store, kept.server, kept.login);
        if (!section.empty())
          kept.password = ReadProfileCredential(store, section, "Password", "", file);
      }
  } catch (const EIniFileError&) {
  }
}
