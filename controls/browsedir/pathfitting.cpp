/*
 * Shortens paths and other texts step by step until a caller-supplied measure says they fit, and
 * normalises the trailing backslash of folder paths. FitPathToWindow splits a path into drive,
 * folder and name, and lets ShortenFolderPart drop one folder per pass.
 */
#include "controls/browsedir/pathfitting.h"

#include "platform/files/files.h"
#include "platform/text/utf8chars.h"

namespace browsedir {

void ShortenFolderPart(std::string& folder) {
  if (folder == "\\") {
    folder.clear();
    return;
  }
  const bool rooted = !folder.empty() && folder.front() == '\\';
  if (rooted) folder.erase(0, 1);
  if (!folder.empty() && folder.front() == '.') folder.erase(0, 4);
  const std::size_t slash = folder.find('\\');
  folder = slash == std::string::npos ? "" : "...\\" + folder.substr(slash + 1);
  if (rooted) folder.insert(0, "\\");
}

std::string FitPathToWindow(const std::string& path, int width, const TTextWidth& measure) {
  std::string folder = ExtractFilePath(path), drive;
  const std::string name = ExtractFileName(path);
  if (folder.size() >= 2 && folder[1] == ':') {
    drive = folder.substr(0, 2);
    folder.erase(0, 2);
  }
  std::string fitted = path;
  // "D:\a\b\f.txt" shrinks to "D:\...\b\f.txt", "D:\...\f.txt", "...\f.txt" and "f.txt". The name
  // itself is never cut, so the result can still be wider than asked.
  while ((!drive.empty() || !folder.empty()) && measure(fitted) > width) {
    if (folder == "\\...\\") {
      folder = "...\\";
      drive.clear();
    } else if (folder.empty()) {
      drive.clear();
    } else {
      ShortenFolderPart(folder);
    }
    fitted = drive + folder + name;
  }
  return fitted;
}

std::string FitTextToWindow(const std::string& text, int width, const TTextWidth& measure) {
  std::string kept = text, fitted = text;
  while (!kept.empty() && measure(fitted) > width) {
    // Cuts at the start of the last UTF-8 character, so none is split. The dots are added to a
    // copy; once kept is empty, "..." is returned whatever its width.
    kept.resize(utf8::PrevChar(kept, kept.size()));
    fitted = kept + "...";
  }
  return fitted;
}

std::string StripTrailingBackslash(const std::string& path) {
  return !path.empty() && path.back() == '\\' ? path.substr(0, path.size() - 1) : path;
}

std::string BrowseSelectionText(const std::string& path) {
  if (path.size() >= 4 || path.size() < 2 || path[1] != ':')
    return path == "\\" ? path : StripTrailingBackslash(path);
  return path.size() == 2 ? path + "\\" : path;
}

}  // namespace browsedir
