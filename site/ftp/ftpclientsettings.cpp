#include "site/ftp/ftpclientsettings.h"

#include "platform/credentialtext.h"
#include "project/programstate.h"
#include "project/settings/sysuser.h"

void ConfigureFtpClient(TFtpClient& client, const TFTPInfo& info) {
  const TSysUser* user = Program().SysUser;
  client.Host = info.FTPServer;
  client.Port = info.FTPport;
  client.Username = wintext::CredentialToUtf8(info.FTPuser);
  client.Password = wintext::CredentialToUtf8(info.FTPpass);
  client.Account = info.FTPaccount;
  client.BufSz = user ? user->BufSz : 8192;
  client.Passive = user && user->FTPpassive;
  client.ProxyType = TFtpClient::TProxyType::None;
  if (info.FTPuseproxy && info.SocksType >= 1 && info.SocksType <= 4) {
    client.ProxyType = TFtpClient::TProxyType(info.SocksType);
    client.ProxyHost = info.ProxyServer;
    client.ProxyPort = info.SocksPort;
    client.ProxyUser = wintext::CredentialToUtf8(info.ProxyUser);
    client.ProxyPass = wintext::CredentialToUtf8(info.ProxyPass);
  }
}
