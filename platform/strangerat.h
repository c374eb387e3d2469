#pragma once
// What stood at a name when the program read or wrote the file there, and what stands there now
// that was not there then: a link another put there or aimed elsewhere, or a file of another
// owner. Every write over an existing file asks StrangerAtName before it writes (see
// fileio::NoStrangerAt), so nothing is written through what a stranger put at a name.
#include <string>
#include <string_view>

namespace files {

// The link at the name (its native text, "" for none), the file it led to (native, every link
// followed) and that file's owner.
struct NameSeen {
  bool exists = false;
  std::string link, target;
  unsigned owner = 0;
  // The user chose to put a new file of their own in place of whatever stands at the name now.
  bool replace = false;
};
NameSeen NameSeenAt(std::string_view winPath);
// What stands at the name that was not there when it was seen: a link put there or aimed elsewhere
// since, or a file of another owner; in words for a message ("ссылка на файл ... пользователя
// ...", "файл пользователя ..."), "" when nothing. Without a record (nullptr) only a link made by
// another user is such a stranger: the user's own links, and the system's, are followed.
std::string StrangerAtName(std::string_view winPath, const NameSeen* seen);

}  // namespace files

// As WriteFileBytes writes a file whose readers stay as before, over the file that was read at
// path when seen was taken: where a stranger stands there now, nothing is written and the
// refusal names it (files::LastWriteFailure); with seen.replace a new file of the user's takes its
// place (a link is replaced, not followed; another's file is never written into).
bool WriteSeenFileBytes(std::string_view path, std::string_view data, const files::NameSeen& seen);
