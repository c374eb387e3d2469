/*
 * Works out which address a page's file has on the local web server. LocalHttpAddress compares the
 * file's lowercased folder with the base folder and, for a project file, with the base joined to
 * its stored folders; a match is appended to the server's URL, and no match leaves the file URL.
 * Folders are carried with a trailing backslash throughout, so that they can be joined and
 * compared as plain text.
 */
#include "shell/preview/localaddress.h"

#include <QUrl>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/text/textroutines.h"

namespace {

// A folder path with one trailing backslash; an empty one stays empty.
std::string Folder(const std::string& path) {
  return path.empty() || path.back() == '\\' ? path : path + '\\';
}

std::string Lower(const std::string& text) { return wintext::LowerCase(text); }

// Expects the trailing backslash and drops it before searching: "c:\a\b\" gives "c:\a\", while
// "c:\" gives an empty string.
std::string ParentOf(const std::string& dir) {
  const std::string trimmed = dir.empty() ? dir : dir.substr(0, dir.size() - 1);
  const size_t slash = trimmed.rfind('\\');
  return slash == std::string::npos ? "" : trimmed.substr(0, slash + 1);
}

// The URL with a relative path of backslash-separated parts appended, each part encoded.
std::string UrlPlus(const std::string& url, const std::string& relative) {
  std::string result = url.empty() || url.back() == '/' ? url : url + '/';
  bool first = true;
  for (const std::string& part : SplitToList(relative, "\\")) {
    if (part.empty()) continue;
    if (!first) result += '/';
    // Encoding part by part keeps the separators out of it: "my docs\a b.htm" is appended as
    // "my%20docs/a%20b.htm".
    result += QUrl::toPercentEncoding(wintext::ToQt(part)).toStdString();
    first = false;
  }
  if (!relative.empty() && relative.back() == '\\') result += '/';
  return result;
}

std::string NameOf(const std::string& fileName) {
  const size_t slash = fileName.rfind('\\');
  return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

}  // namespace

std::string FileAddress(const std::string& fileName) {
  return QUrl::fromLocalFile(QString::fromStdString(files::ToNative(fileName)))
      .toString(QUrl::FullyEncoded)
      .toStdString();
}

std::string LocalHttpAddress(const TLocalTarget& target, const std::string& localBaseDir,
                             const std::string& localUrl) {
  const std::string name = NameOf(target.FileName);
  const std::string dir = Lower(target.FileName.substr(0, target.FileName.size() - name.size()));
  const std::string base = Lower(Folder(localBaseDir));
  std::string address = FileAddress(target.FileName);
  if (target.ProjectFile) {
    const std::string folder = Folder(target.Folder), sub = Folder(target.SubFolder);
    if (!target.RootLocalURL.empty() || localBaseDir.empty())
      return UrlPlus(target.RootLocalURL, folder + sub + name);
    const std::string root = Folder(target.RootDir);
    // The stored folder is tried without and then with the root's folder in front. With base
    // "c:\www\", root "site\" and folder "news\", a file in "C:\www\site\news\" matches on the
    // second pass and gets "site/news/" in its URL.
    for (const std::string& prefix : {std::string(), root}) {
      const std::string start = base + Lower(prefix);
      if (dir == start || dir == start + Lower(folder) || dir == start + Lower(folder + sub))
        address = UrlPlus(localUrl, prefix + folder + sub + name);
    }
    return address;
  }
  if (base.empty()) return address;
  if (dir == base) return UrlPlus(localUrl, name);
  // At most two folders below the base.
  const std::string parent = ParentOf(dir);
  // The lowercased base serves for comparing; the remainder is cut from the original name, so its
  // case survives: with base "c:\www\", "C:\www\A\b.htm" leaves "A\b.htm".
  if (parent == base || (!parent.empty() && ParentOf(parent) == base))
    return UrlPlus(localUrl, target.FileName.substr(base.size()));
  return address;
}
