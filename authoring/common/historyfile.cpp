/*
 * Keeps a list of texts in step with a line-based file in the current user's preferences folder.
 * Load and Save do nothing but return false when there is no user or folder. Entries is public and
 * may be edited directly, which bypasses the duplicate check and limit that Add applies.
 */
#include "authoring/common/historyfile.h"

#include <algorithm>

#include "platform/files/files.h"
#include "platform/text/storedform.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"

THistoryFile::THistoryFile(std::string fileName, int limit, bool newestFirst)
    : FFileName(std::move(fileName)), FLimit(limit), FNewestFirst(newestFirst) {}

std::string THistoryFile::Path() const {
  const TCurrentUser* user = Program().CurrentUser;
  if (!user || user->PrefFolder.empty()) return {};
  return user->PrefFolder + FFileName;
}

bool THistoryFile::Load() {
  std::string bytes;
  const std::string path = Path();
  if (path.empty() || !ReadFileBytes(path, bytes)) return false;
  // The old entries are dropped only after a successful read, so a failed load leaves them as they
  // were.
  Entries.clear();
  size_t start = 0;
  // "a\r\nb" gives "a" and "b": a last line without a break counts, a final break adds no empty
  // entry, and blank lines in between are kept.
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Entries.push_back(storedform::Text(line));  // a stored Windows-1251 text
    start = end + 1;
  }
  return true;
}

bool THistoryFile::Save() const {
  const std::string path = Path();
  if (path.empty()) return false;
  std::string bytes;
  for (const std::string& entry : Entries) bytes += storedform::TextBytes(entry) + "\r\n";
  return WriteFileBytes(path, bytes, FileReaders::UserOnly);  // the user's texts
}

bool THistoryFile::Add(const std::string& text) {
  if (!IsNewComboText(text, Entries)) return false;
  if (FNewestFirst) {
    Entries.insert(Entries.begin(), text);
    // One entry came in, so removing one is enough to hold a list that was within the limit.
    if (FLimit > 0 && static_cast<int>(Entries.size()) > FLimit) Entries.pop_back();
  } else {
    Entries.push_back(text);
    if (FLimit > 0 && static_cast<int>(Entries.size()) > FLimit) Entries.erase(Entries.begin());
  }
  return true;
}

bool IsNewComboText(const std::string& text, const std::vector<std::string>& entries) {
  return std::find(entries.begin(), entries.end(), text) == entries.end();
}
