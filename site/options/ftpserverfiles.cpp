/*
 * Handles a folder in which each FTP server is one settings file: choosing a file name, reading a
 * file into a table row, listing the folder and marking servers for the menu. A new server's name
 * comes from FtpServerFileName and is then made unique by FreeFtpServerFileName.
 * SavedFtpServerNames scans the folder afresh at each call, so nothing is cached between calls.
 */
#include "site/options/ftpserverfiles.h"

#include <algorithm>
#include <cstring>

#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "project/settings/storedtext.h"

namespace {

std::string SafeNamePart(std::string text) {
  // strchr also finds the terminating zero of its list, so a zero character needs the extra test
  // to stay unreplaced.
  for (char& c : text)
    if (std::strchr("\\/:*?\"<>|", c) && c != '\0') c = '_';
  // Searching on from the replaced place catches longer runs: "...." becomes "_.." and then "__".
  for (std::size_t at = text.find(".."); at != std::string::npos; at = text.find("..", at))
    text.replace(at, 2, "_");
  return text;
}

}  // namespace

// Host "ftp.a.org" with folder "\pub\site\" gives "ftp.a.org_site.ftp": one trailing backslash is
// dropped first, or the last part would be empty. An empty host with a folder such as "\" leaves
// just "_", which counts as no name.
std::string FtpServerFileName(const std::string& ftpFolder, const std::string& host,
                              const std::string& folder) {
  std::string suffix;
  if (!folder.empty()) {
    std::string text = folder;
    if (text.back() == '\\') text.pop_back();
    const std::size_t cut = text.find_last_of("\\:");
    suffix = "_" + (cut == std::string::npos ? text : text.substr(cut + 1));
  }
  const std::string name = SafeNamePart(host + suffix);
  if (name.empty() || name == "_") return "";
  return IncludeTrailingBackslash(ftpFolder) + name + ".ftp";
}

std::string FreeFtpServerFileName(const std::string& file) {
  std::string free = file;
  // Each try is built from file and not from the last try, so the names run "a.ftp", "a_2.ftp",
  // "a_3.ftp" and not "a_2_3.ftp".
  for (int n = 2; FileExistsByAttributes(free); ++n)
    free = ChangeFileExt(file, "") + "_" + std::to_string(n) + ExtractFileExt(file);
  return free;
}

TFtpServerRow ReadFtpServerRow(const std::string& fileName) {
  // These defaults also serve as fallbacks for missing keys, so a readable file without "URL"
  // shows the error text as its address too.
  TFtpServerRow row{"Error processing file", "", "anonimous", fileName, false};
  try {
    const TMemIniFile ini(fileName);
    row.Address = ini.ReadString("MAIN", "URL", row.Address);
    row.BasePath = ini.ReadString("MAIN", "directory", "");
    row.UserName = ReadProfileCredential(ini, "MAIN", "login", row.UserName, fileName);
    row.InSubmenu = ini.ReadBool("MAIN", "in_submenu", false);
  } catch (const EIniFileError&) {
    // The row shows "Error processing file" in place of the address.
  }
  return row;
}

std::vector<TFtpServerRow> ScanFtpServers(const std::string& ftpFolder) {
  std::vector<TFtpServerRow> rows;
  for (const TSearchRec& entry : ListDirectory(ftpFolder, "*.*")) {
    if (entry.Directory) continue;
    std::string ext = ExtractFileExt(entry.Name);
    // Lower case lets "SITE.FTP" be listed as well.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".ftp")
      rows.push_back(ReadFtpServerRow(IncludeTrailingBackslash(ftpFolder) + entry.Name));
  }
  return rows;
}

void SetFtpInSubmenu(const std::string& fileName, bool value) {
  TMemIniFile ini(fileName);
  // Has to come before UpdateFile, which writes the file.
  ini.SetUserOnly();  // the server's password
  ini.WriteBool("MAIN", "in_submenu", value);
  ini.UpdateFile();
}

std::string FtpMenuName(const std::string& fileName) {
  return ChangeFileExt(ExtractFileName(fileName), "");
}

std::vector<std::string> SavedFtpServerNames(const std::string& ftpFolder) {
  std::vector<std::string> names;
  for (const TFtpServerRow& row : ScanFtpServers(ftpFolder))
    if (row.InSubmenu) names.push_back(FtpMenuName(row.FileName));
  return names;
}
