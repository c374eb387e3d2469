/*
 * Expands the macros of configured paths and does the folder and file work that goes with such
 * paths. ExpandPathMacros runs the program and user names first, then the folders, and the
 * environment last, so text put in by one step is scanned again by the steps after it. Paths are
 * held with backslashes, and CanCreateFile turns its path into a native one just before opening
 * it. The listener list stands apart from this: a vector whose handlers run in the order they were
 * added.
 */
#include "spell/support/spellutils.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>

#include "platform/files/files.h"
#include "platform/text/wintext.h"

std::string GetVersionText() { return "3.4.3 Pro"; }

void TEventList::Add(const void* listener, Event event) {
  entries_.push_back({listener, std::move(event)});
}

// Takes out the first entry of the key only: a listener added twice needs two calls. An unknown
// key changes nothing.
void TEventList::Remove(const void* listener) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.listener == listener; });
  if (it != entries_.end()) entries_.erase(it);
}

// Walks the live vector, so a handler must not call Add or Remove on the same list; that would
// invalidate the running loop.
void TEventList::Notify(void* sender) const {
  for (const Entry& e : entries_) e.event(sender);
}

namespace {

// A variable that is set but empty counts as missing, so the result is never empty.
std::string UserName() {
  const char* name = std::getenv("USER");
  if (!name || !*name) name = std::getenv("LOGNAME");
  return name && *name ? std::string(name) : "default";
}

std::string ProgramFolder() { return RemoveTrailingBackslash(files::ProgramDir()); }

std::string ProgramName() {
  QFileInfo exe(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
  return wintext::FromQt(exe.completeBaseName());
}

// %NAME% references of the environment; unknown names stay as written.
std::string ExpandEnvironment(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    // A "%" with no partner gives npos, like an ordinary character, and is copied as it stands.
    size_t close = text[i] == '%' ? text.find('%', i + 1) : std::string_view::npos;
    if (close == std::string_view::npos) {
      out += text[i++];
      continue;
    }
    std::string name = std::string(text.substr(i + 1, close - i - 1));
    const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
    // A variable set to an empty value is still known: its reference disappears from the text.
    if (value) {
      out += std::string(value);
      i = close + 1;
    } else {
      // The closing "%" is not consumed, because it may open the next reference: with X unset,
      // "%X%HOME%" gives "%X" followed by the value of HOME.
      out += text.substr(i, close - i);
      i = close;
    }
  }
  return out;
}

}  // namespace

std::string GetSpecialFolder(int folderId) {
  QString path;
  if (folderId == kFolderAppData)
    path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  else if (folderId == kFolderMyDocuments)
    path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // An id other than the two known ones leaves the path empty as well.
  if (path.isEmpty()) return "";
  return RemoveTrailingBackslash(files::FromNative(path.toStdString()));
}

std::string ReplaceFirstMacro(std::string_view macro, std::string_view value,
                              std::string_view text) {
  size_t at = text.find(macro);
  if (at == std::string_view::npos) return std::string(text);
  std::string out(text);
  out.replace(at, macro.size(), value);
  return out;
}

std::string ExpandAppMacros(std::string_view text) {
  std::string s = ReplaceFirstMacro("%AppName%", ProgramName(), text);
  if (s.find("%UserName%") != std::string::npos) s = ReplaceFirstMacro("%UserName%", UserName(), s);
  return s;
}

std::string ExpandFolderMacros(std::string_view text) {
  std::string s = ReplaceFirstMacro("%AppDir%", ProgramFolder(), text);
  if (s.find("%AppData%") != std::string::npos) {
    std::string appData = GetSpecialFolder(kFolderAppData);
    s = ReplaceFirstMacro("%AppData%", appData.empty() ? ProgramFolder() : appData, s);
  }
  if (s.find("%MyDocuments%") != std::string::npos)
    s = ReplaceFirstMacro("%MyDocuments%", GetSpecialFolder(kFolderMyDocuments), s);
  return ExpandEnvironment(s);
}

std::string ExpandPathMacros(std::string_view text) {
  return ExpandFolderMacros(ExpandAppMacros(text));
}

// Drops one backslash at most, so a path ending in two keeps one.
std::string RemoveTrailingBackslash(std::string_view path) {
  if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  return std::string(path);
}

// Creates missing parents before the folder itself. The recursion ends at an existing folder, at a
// path of at most two characters, at one without a backslash, or where the parent equals the path,
// which would otherwise recurse forever.
void ForceFolders(std::string_view path) {
  if (path.empty() || DirectoryExists(path)) return;
  std::string p = RemoveTrailingBackslash(path);
  std::string parent = ExtractFilePath(p);
  if (p.size() > 2 && p.find('\\') != std::string::npos && parent != IncludeTrailingBackslash(p))
    ForceFolders(parent);
  CreateDir(p);
}

bool CanCreateFile(std::string_view name, bool probe) {
  if (name.empty()) return false;
  std::string native = files::ToNative(name, files::Access::Write);
  // Opened without O_CREAT and O_TRUNC, so an existing file keeps its content.
  int fd = open(native.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd >= 0) {
    close(fd);
    return true;
  }
  // O_EXCL makes success mean that this call created the file, so the unlink below cannot remove
  // one that appeared after the first open.
  fd = open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  close(fd);
  if (probe) unlink(native.c_str());
  return true;
}
