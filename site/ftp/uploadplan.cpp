/*
 * Works out what an upload calls each file on the server and how it is sent. RemoteNames turns a
 * unit's folders and name into server names, and RelativePath joins them with "/" into the path
 * that the clash check compares. The remaining functions check that a path stays below the start
 * folder, build the absolute folder, and choose the CHMOD argument and the text or binary mode.
 */
#include "site/ftp/uploadplan.h"

#include <QString>
#include <algorithm>

#include "platform/files/binaryfile.h"
#include "platform/files/files.h"
#include "platform/text/backslashname.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"

namespace {

void AddLevels(const std::string& path, std::vector<std::string>& levels) {
  std::string level;
  // The added "\" closes the last level. Empty levels are dropped, so "a//b\" gives "a" and "b".
  for (char c : path + "\\") {
    if (c != '\\' && c != '/') {
      level += c;
    } else if (!level.empty()) {
      levels.push_back(level);
      level.clear();
    }
  }
}

}  // namespace

std::vector<std::string> RemoteLevels(const std::string& folder, const std::string& subFolder) {
  std::vector<std::string> levels;
  AddLevels(folder, levels);
  AddLevels(subFolder, levels);
  return levels;
}

std::string ServerName(const std::string& name) {
  // A disk name in bytes of another code page is a Windows program's Windows-1251.
  return wintext::PeerText(files::NameToDisk(name));
}

TRemoteNames RemoteNames(const TUnit& unit) {
  TRemoteNames names{RemoteLevels(unit.Folder, unit.SubFolder), ServerName(unit.Name)};
  for (std::string& level : names.Levels) level = ServerName(level);
  return names;
}

std::string RelativePath(const TRemoteNames& names) {
  std::string path;
  for (const std::string& level : names.Levels) path += level + '/';
  return path + names.Name;
}

bool LeavesStartFolder(const std::string& relativePath) {
  if (relativePath.starts_with('/') || relativePath.starts_with('\\')) return true;
  for (size_t start = 0, end; start <= relativePath.size(); start = end + 1) {
    end = std::min(relativePath.find_first_of("/\\", start), relativePath.size());
    const std::string_view part = std::string_view(relativePath).substr(start, end - start);
    // Dots and spaces after ".." still count as going up, so "a/.. /b" and "..." are caught, while
    // "..a" is an ordinary name.
    if (part.starts_with("..") && part.find_first_not_of(". ", 2) == std::string_view::npos)
      return true;
  }
  return false;
}

std::map<const TUnit*, const TUnit*> ServerNameClashes(
    const std::vector<std::unique_ptr<TUnit>>& units) {
  std::map<QString, const TUnit*> firstOfPath;
  std::map<const TUnit*, const TUnit*> clashes;
  for (const auto& unit : units) {
    // Case folding makes "Index.html" and "index.html" clash.
    const QString path = QString::fromUtf8(RelativePath(RemoteNames(*unit))).toCaseFolded();
    const auto [first, added] = firstOfPath.emplace(path, unit.get());
    if (added) continue;
    clashes.emplace(unit.get(), first->second);
    // emplace keeps an entry already there: of three units A, B and C with one path, A maps to B,
    // while B and C map to A.
    clashes.emplace(first->second, unit.get());
  }
  return clashes;
}

std::string ServerNameClashText(const TUnit& unit, const TUnit& other) {
  return "на сервере FTP его имя "_w +
         wintext::FromQt(wintext::PeerToQt(RelativePath(RemoteNames(unit)))) +
         " совпадает с именем файла "_w + files::ShownPathText(other.FullPath) +
         " (или отличается лишь регистром букв, которого сервер на Windows не различает); "
         "ни один из них не отправлен: переименуйте один."_w;
}

std::string RemoteFolder(const std::string& start, const std::vector<std::string>& levels) {
  std::string path = start;
  for (const std::string& level : levels) {
    // An empty start gets a slash as well, so the levels "a" and "b" give "/a/b"; without levels
    // start comes back unchanged.
    if (path.empty() || path.back() != '/') path += '/';
    path += level;
  }
  return path;
}

std::string ChmodArgument(const TUnit& unit) {
  const std::string& text = unit.Chmod;
  if (text.empty()) return unit.UnitType.TypeId == 5 ? "755" : "";
  // Nine digits are the most that surely fit an int; a longer number could make std::stoi throw.
  if (text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return "";
  return std::stoi(text) <= 777 ? text : "";
}

bool SendsAsText(bool binaryFlag, const TUnit& unit, const TOpenedFile& localFile) {
  // The file itself is examined last, only when neither the flag nor the unit's type has ruled out
  // text.
  return !binaryFlag && unit.UnitType.IsText() && !IsBinaryFile(localFile);
}
