#include "site/ftp/uploadplan.h"

#include "platform/binaryfile.h"
#include "project/model/projectmodel.h"
#include "project/text/codepage.h"

namespace {

void AddLevels(const std::string& path, std::vector<std::string>& levels) {
  std::string level;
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

std::string RemoteText(const std::string& text, int codePage) {
  return codePage == 0 || codePage == cpWin ? text : ConvertCodePage(text, -codePage);
}

std::vector<std::string> RemoteLevels(const std::string& folder, const std::string& subFolder) {
  std::vector<std::string> levels;
  AddLevels(folder, levels);
  AddLevels(subFolder, levels);
  return levels;
}

std::string RemoteFolder(const std::string& start, const std::vector<std::string>& levels) {
  std::string path = start;
  for (const std::string& level : levels) {
    if (path.empty() || path.back() != '/') path += '/';
    path += level;
  }
  return path;
}

std::string ChmodArgument(const TUnit& unit) {
  const std::string& text = unit.Chmod;
  if (text.empty()) return unit.UnitType.TypeId == 5 ? "755" : "";
  if (text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return "";
  return std::stoi(text) <= 777 ? text : "";
}

bool SendsAsText(bool binaryFlag, const TUnit& unit, const std::string& localFile) {
  return !binaryFlag && unit.UnitType.IsText() && !IsBinaryFile(localFile);
}
