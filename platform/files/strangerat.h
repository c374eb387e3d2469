#pragma once
// What stood at a name when the program read or wrote the file there, and what stands there now
// that was not there then: a link another put there or aimed elsewhere, or a file of another
// owner. Every write over an existing file asks StrangerAtName before it writes (see
// fileio::NoStrangerAt), so nothing is written through what a stranger put at a name.
#include <memory>
#include <string>
#include <string_view>

class TOpenedFile;

namespace files {

// The link at the name (its native text, "" for none), the file it led to (native, every link
// followed) and that file's owner.
struct NameSeen {
  bool exists = false;
  std::string link, target;
  unsigned owner = 0;
  // The user chose to put a new file of their own in place of whatever stands at the name now.
  bool replace = false;
  // The folder that held the name, opened when it was seen, and the folder and name (native) of
  // the file it led to then (the same unless a link stood at the name): a write over the file goes
  // there, by descriptor, whatever stands at their paths since. No folder when none was there.
  std::shared_ptr<const TOpenedFile> folder, fileFolder;
  std::string fileName;
};
NameSeen NameSeenAt(std::string_view winPath);
// A name the user just chose to write to: its folder opened, nothing seen at the name, so that
// whatever stands there but a plain file of the user's (a link, even the user's own, or another
// owner's file) is a stranger to the write and is asked about.
NameSeen FolderSeenAt(std::string_view winPath);
// What stands at the name that was not there when it was seen: another folder at the path of the
// folder that held it (a link put in its place: where it leads and whose it is), a link put there
// or aimed elsewhere since, or a file of another owner; in words for a message ("ссылка на файл ...
// пользователя
// ...", "файл пользователя ..."), "" when nothing. Without a record (nullptr) only a link made by
// another user is such a stranger: the user's own links, and the system's, are followed.
std::string StrangerAtName(std::string_view winPath, const NameSeen* seen);

}  // namespace files

// As WriteFileBytes writes a file whose readers stay as before, over the file that was read at
// path when seen was taken: where a stranger stands there now, nothing is written and the
// refusal names it (files::LastWriteFailure); with seen.replace a new file of the user's takes its
// place in the folder now at the path (a link is replaced, not followed; another's file is never
// written into). The bytes go by descriptor into the folder seen, as a new file renamed over the
// name there: whatever is put at the name or in the folder's place meanwhile, the write lands
// there or fails and says so, never elsewhere. after, when given, takes the record of the file
// written (what to write over next time; the name is not looked up again).
bool WriteSeenFileBytes(std::string_view path, std::string_view data, const files::NameSeen& seen,
                        files::NameSeen* after = nullptr);
