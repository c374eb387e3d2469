/*
 * Turns the MAIN and PROXY sections of a site file into one settings record, read into a local
 * object first and handed over once the whole read has succeeded.
 */
#include "site/ftpsetup/ftpsitereading.h"

#include <algorithm>

#include "platform/settings/inifile.h"
#include "project/model/ftpsitefile.h"
#include "project/model/projectmodel.h"
#include "project/settings/storedtext.h"

namespace {

// Equals the number of entries in the dialog's SocksTypeBox and must change with it: type 4 is
// kept, type 5 becomes -1.
constexpr int kProxyTypes = 5;

}  // namespace

bool ReadFtpSiteFile(const std::string& fileName, TFTPInfo& info) {
  TFTPInfo read;
  try {
    const TMemIniFile ini(fileName);
    read.FTPServer = ini.ReadString("MAIN", "URL", "localhost");
    read.FTPuser = ReadProfileCredential(ini, "MAIN", "login", "anonymous", fileName);
    // The clamp works on the wide value before the cast: 70000 becomes 65535, and so does
    // 4294967317, which a plain cast to a 32-bit int would turn into 21.
    read.FTPport = int(std::clamp<long long>(ini.ReadInteger("MAIN", "port", 21), 0, kMaxFtpPort));
    read.FTPsavepass = ini.ReadBool("MAIN", "savepass", true);
    read.FTPpass =
        read.FTPsavepass ? ReadProfileCredential(ini, "MAIN", "assword", "527@", fileName) : "";
    read.FTPDir = ini.ReadString("MAIN", "directory", "");
    read.FTPbinary = ini.ReadBool("MAIN", "binarymode", true);
    ReadServerNamesKeys(ini, read);
    read.FTPuseproxy = ini.ReadBool("PROXY", "useproxy", false);
    read.UsePLogin = ini.ReadBool("PROXY", "usesocks", false);
    read.SavePPass = ini.ReadBool("PROXY", "savepass", false);
    const long long type = ini.ReadInteger("PROXY", "type", -1);
    read.SocksType = type >= 0 && type < kProxyTypes ? int(type) : -1;
    read.ProxyServer = ini.ReadString("PROXY", "URL", "");
    read.ProxyUser = ReadProfileCredential(ini, "PROXY", "login", "", fileName);
    read.ProxyPass =
        read.SavePPass ? ReadProfileCredential(ini, "PROXY", "assword", "", fileName) : "";
    read.SocksPort =
        int(std::clamp<long long>(ini.ReadInteger("PROXY", "port", 0), 0, kMaxFtpPort));
  } catch (const EIniFileError&) {
    return false;
  }
  info = read;
  return true;
}
