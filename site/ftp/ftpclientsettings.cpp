/*
 * Fills an FTP client from one set of settings and remembers, for the program's run, which log-in
 * encoding each server took. ConfigureFtpClient gives the client two log-ins when the encodings
 * differ, ordered by that memory. After the connect, NoteLogInTaken looks at the name and password
 * left in the client and updates the memory for the next ConfigureFtpClient.
 */
#include "site/ftp/ftpclientsettings.h"

#include <set>
#include <tuple>

#include "platform/text/credentialtext.h"
#include "project/programstate.h"
#include "project/settings/sysuser.h"

namespace {

using TLogIn = TFtpClient::TLogIn;

// The servers and log-ins that took the Windows-1251 bytes in this run.
using TServerLogIn = std::tuple<std::string, int, std::string, std::string>;
std::set<TServerLogIn>& Win1251Takers() {
  static std::set<TServerLogIn> takers;
  return takers;
}

// The password is part of the key, so a changed password starts again with the UTF-8 bytes.
TServerLogIn Key(const TFTPInfo& info) {
  return {info.FTPServer, info.FTPport, info.FTPuser, info.FTPpass};
}

// The log-in in Windows-1251 bytes, when those differ from the UTF-8 ones and exist.
std::optional<TLogIn> Win1251LogIn(const TFTPInfo& info, const TLogIn& utf8) {
  const auto user = wintext::CredentialToWin1251(info.FTPuser);
  const auto pass = wintext::CredentialToWin1251(info.FTPpass);
  if (!user || !pass || (*user == utf8.User && *pass == utf8.Pass)) return std::nullopt;
  return TLogIn{*user, *pass};
}

}  // namespace

void ConfigureFtpClient(TFtpClient& client, const TFTPInfo& info) {
  const TSysUser* user = Program().SysUser;
  client.Host = info.FTPServer;
  client.Port = info.FTPport;
  TLogIn logIn{info.FTPuser, info.FTPpass};
  client.OtherLogIn = Win1251LogIn(info, logIn);
  // After the swap OtherLogIn holds the UTF-8 bytes, so the second try remains, only in the other
  // order.
  if (client.OtherLogIn && Win1251Takers().contains(Key(info)))
    std::swap(logIn, *client.OtherLogIn);
  client.Username = logIn.User;
  client.Password = logIn.Pass;
  client.Account = info.FTPaccount;
  client.BufSz = user ? user->BufSz : 8192;
  client.Passive = !user || user->FTPpassive;
  client.ProxyType = TFtpClient::TProxyType::None;
  // The range is checked before the cast, so 0 or 5 leaves the client at None.
  if (info.FTPuseproxy && info.SocksType >= 1 && info.SocksType <= 4) {
    client.ProxyType = TFtpClient::TProxyType(info.SocksType);
    client.ProxyHost = info.ProxyServer;
    client.ProxyPort = info.SocksPort;
    client.ProxyUser = info.ProxyUser;
    client.ProxyPass = info.ProxyPass;
  }
}

void NoteLogInTaken(const TFtpClient& client, const TFTPInfo& info) {
  // Without a second log-in there is nothing to tell apart.
  if (!client.OtherLogIn) return;
  const TLogIn utf8{info.FTPuser, info.FTPpass};
  if (client.Username == utf8.User && client.Password == utf8.Pass)
    Win1251Takers().erase(Key(info));
  else
    Win1251Takers().insert(Key(info));
}
