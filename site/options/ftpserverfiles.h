#pragma once
// The FTP server files of the FTP servers page: one ".ftp" file per server in the FTP folder.
#include <string>
#include <vector>

struct TFtpServerRow {
  std::string Address;
  std::string BasePath;
  std::string UserName;
  std::string FileName;  // full path
  bool InSubmenu = false;
};

// The file a new server is saved to: host, "_" and the last part of the folder, ".ftp". Characters
// that cannot stand in a file name and ".." become "_"; empty when no name is left.
std::string FtpServerFileName(const std::string& ftpFolder, const std::string& host,
                              const std::string& folder);
// The first of file, then its name with "_2", "_3" ... before the extension, that does not exist.
std::string FreeFtpServerFileName(const std::string& file);
// One row of a server file; a file that cannot be read gives the defaults.
TFtpServerRow ReadFtpServerRow(const std::string& fileName);
// The ".ftp" files of the folder in name order.
std::vector<TFtpServerRow> ScanFtpServers(const std::string& ftpFolder);
// Writes "in_submenu"; raises EIniFileError when the file cannot be written.
void SetFtpInSubmenu(const std::string& fileName, bool value);
// The menu entry of a server: its file name without extension.
std::string FtpMenuName(const std::string& fileName);
// The menu entries of the folder's servers marked for the "FTP servers" menu, in name order.
std::vector<std::string> SavedFtpServerNames(const std::string& ftpFolder);
