#pragma once
// Reading an FTP server file (".ftp") the way the "FTP settings" dialog loads it.
#include <string>

class TFTPInfo;

// The highest TCP port, which the dialog's port boxes take.
inline constexpr int kMaxFtpPort = 65535;

// Fills info from the file; missing keys give "localhost", "anonymous", port 21, a stored
// password ("527@" when the file has none), binary mode, no proxy and no proxy type. A password
// whose "savepass" is off is read as empty. The port and the proxy type are held to what the
// dialog's controls can show. False, info untouched, when the file cannot be read.
bool ReadFtpSiteFile(const std::string& fileName, TFTPInfo& info);
