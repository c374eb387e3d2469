#pragma once
// The old bytes of a file rewritten in place, kept until its new bytes are complete: a private
// folder under the user's data folder holds a folder for each such file, named by the file's
// whole path below it ("kept/home/u/site/page.html/"). In it the write keeps the copy
// ("old-text") and its record (keptrecord.h), and holds a lock ("lock") while it runs; a copy
// that no write holds was left by a write that never finished. A copy the user chose to keep
// stays there under the file's name and the date until the user deletes it.
#include <string>

#include "platform/files/keptrecord.h"

namespace fileio {

inline constexpr char kKeptText[] = "old-text";
inline constexpr char kKeptRecord[] = "record";

// The private folder (mode 0700), native; "" with errno when it cannot be made.
std::string KeptBytesFolder();
// Its native name, made or not.
std::string KeptFolderName();
// The native folder of the copy of the native file target (an absolute path) in that folder.
std::string KeptSlot(const std::string& folder, const std::string& target);
// Makes the slot's folders and takes its lock: the descriptor that holds it, or -1 with errno
// (EBUSY while another write holds it). A copy an older run kept at the slot's own name moves
// into the slot under a name of its own (see SetAside).
int LockSlot(const std::string& folder, const std::string& slot);
// Deletes what a write leaves in the slot besides its copy and the copies set aside, the lock
// too, and the folders left empty; closes lock.
void FreeSlot(const std::string& folder, const std::string& slot, int lock);
// The record of the slot's copy; false when there is none whole.
bool ReadRecord(const std::string& slot, TKeptRecord& record);
// Deletes the copy and then its record.
void DropCopy(const std::string& slot);

// What the copy left in a slot says of the file open as page (-1 when it cannot be opened).
enum class LeftCopy {
  None,   // no copy
  Whole,  // the file holds the text from before or from after the write
  Cut,    // the file is the one written, and holds neither
  Other,  // the copy is of another file at that path, or has no record
};
LeftCopy JudgeLeftCopy(const std::string& slot, int page);
// A copy left in the slot for the open file fd: deleted where the file holds the text from
// before or after that write (true); otherwise it waits for the file's opening, and the refusal
// is noted (false). True without a copy.
bool ClearLeftCopy(const std::string& slot, int fd);
// The same for the file at name in the folder opened, from outside a write: false with the
// refusal noted while a copy of its cut text waits, or while a write holds it.
bool NoLeftCopyWaits(int dir, const std::string& name);

// A name in the slot for a copy set aside: the date and the file's name (at most NAME_MAX bytes),
// free when asked.
std::string AsideName(const std::string& slot);
// Renames the copy to aside and drops its record; false with errno.
bool SetAside(const std::string& slot, const std::string& aside);

}  // namespace fileio
