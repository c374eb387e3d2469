// Path text routines (Windows form).
#include <QDir>

#include "platform/files/files.h"

std::string ExtractFilePath(std::string_view path) {
  size_t p = path.find_last_of("\\:");
  return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string ExtractFileDir(std::string_view path) {
  size_t p = path.find_last_of("\\:");
  if (p == std::string_view::npos) return {};
  // The separator is dropped except after a colon or another backslash, so a root stays a root:
  // "C:\a\b" gives "C:\a", but "C:\b" gives "C:\".
  if (p > 0 && path[p] == '\\' && path[p - 1] != ':' && path[p - 1] != '\\')
    return std::string(path.substr(0, p));
  return std::string(path.substr(0, p + 1));
}

std::string ExtractFileName(std::string_view path) {
  size_t p = path.find_last_of("\\:");
  return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

std::string ExtractFileExt(std::string_view path) {
  // Separators are searched for too, so a dot in a folder's name starts no extension: "a.b\c"
  // gives "". A name such as ".x" is all extension.
  size_t p = path.find_last_of(".\\:");
  if (p == std::string_view::npos || path[p] != '.') return {};
  return std::string(path.substr(p));
}

// ext must bring its own dot; an empty one strips the extension.
std::string ChangeFileExt(std::string_view path, std::string_view ext) {
  size_t p = path.find_last_of(".\\:");
  std::string base(p != std::string_view::npos && path[p] == '.' ? path.substr(0, p) : path);
  return base + std::string(ext);
}

std::string ExtractFileDrive(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') return std::string(path.substr(0, 2));
  return {};
}

std::string IncludeTrailingBackslash(std::string_view path) {
  std::string p(path);
  if (p.empty() || p.back() != '\\') p += '\\';
  return p;
}

std::string ExcludeTrailingBackslash(std::string_view path) {
  std::string p(path);
  if (!p.empty() && p.back() == '\\') p.pop_back();
  return p;
}

std::string ExpandFileName(std::string_view path) {
  if (path.empty()) return {};
  std::string drive = ExtractFileDrive(path);
  std::string rest(path.substr(drive.size()));
  std::string prefix;
  if (!drive.empty()) {
    // A path with a drive is taken from the drive's root, not from a current folder: "C:a" becomes
    // "C:\a".
    prefix = drive;
  } else if (rest.empty() || rest[0] != '\\') {
    std::string cwd = files::FromNative(QDir::currentPath().toStdString());
    rest = cwd + "\\" + rest;
  }
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= rest.size()) {
    size_t e = rest.find('\\', start);
    if (e == std::string::npos) e = rest.size();
    std::string part = rest.substr(start, e - start);
    if (part == "..") {
      // At the root ".." has nothing to remove and is ignored: "\..\a" gives "\a".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = e + 1;
  }
  std::string out = prefix;
  for (const auto& part : parts) out += "\\" + part;
  // The splitting drops empty parts, so a final backslash is put back here: "C:\" stays "C:\",
  // while "C:" stays "C:".
  if (!rest.empty() && rest.back() == '\\') out += "\\";
  // Nothing is left of a path such as "\a\..", which then means the root.
  return out.empty() ? "\\" : out;
}
