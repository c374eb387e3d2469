#pragma once
// The place a whole-file write reaches: the folder holding the name, opened once, and what stands
// at the name there, judged by fstatat without following. A link the rule lets the write follow
// is opened itself (O_PATH), judged by its owner and read from what was opened; the folder it
// leads to is opened from there and its name judged the same way. Nothing is looked up by its
// path again: the write goes into the folder held, under the name judged.
#include <sys/stat.h>

#include <string>

namespace fileio {

// What a write may meet at the name.
enum class NameRule {
  // A file shared as it stands (a team's page): the user's and the system's links are followed,
  // one another user made is refused; a file of another owner is written as the team's.
  Shared,
  // A file of the user's own (settings, templates, dictionaries): as Shared, and a file of another
  // owner at the name is refused too.
  UsersOwn,
  // A file of the program's own: whatever stands at the name (a link too) is replaced, never
  // followed; only a folder there is refused.
  Replaced,
};

class TWholeTarget {
 public:
  TWholeTarget() = default;
  ~TWholeTarget();
  TWholeTarget(const TWholeTarget&) = delete;
  TWholeTarget& operator=(const TWholeTarget&) = delete;

  // Reaches the native path by the rule; false with the refusal noted (LastWriteFailure).
  bool Reach(const std::string& native, NameRule rule);

  int Folder() const { return folder_; }
  const std::string& Name() const { return name_; }
  // The native path of the name in the folder held, links resolved: for messages and the kept
  // copy's place, never opened.
  const std::string& Path() const { return path_; }
  // Something other than a link stands at the name; Info() is its status then.
  bool Exists() const { return exists_; }
  const struct stat& Info() const { return info_; }
  // This process may write the file at the name (judged on the name in the folder held).
  bool Writable() const;

 private:
  bool Judge(const struct stat& at, NameRule rule);

  int folder_ = -1;
  std::string name_, path_;
  bool exists_ = false;
  struct stat info_ {};
};

// The native path of the folder opened (as the system resolved it), "" when unknown.
std::string PathOfFolder(int folder);
// The native path of the name in the folder opened, for messages and the kept copy's place.
std::string PathIn(int folder, const std::string& name);
// Others than the user (and the system) may put files in the folder of that status.
bool OthersMayWrite(const struct stat& folder);

}  // namespace fileio
