#pragma once
// A file written in place, for a folder that takes no new file although the file may be written.
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/files/fileio.h"

namespace fileio {

// True when a new file cannot be made in the folder opened although the regular file at name
// there may be written; error is why the new file was refused.
bool OnlyFileWritable(int folder, const std::string& name, int error);

// Writes fill's bytes (size of them; -1 when not known before) into the existing file at name in
// the folder opened, itself: opened there without following a link, and judged on what was
// opened (a regular file; one with other names too, a hard link, is refused in a folder others
// may write). Nothing of the file changes before its old bytes are kept with a record of the old
// and the new text (see keptcopy.h) and room for the new ones is reserved on its disk; then the new
// bytes go over the old ones and the tail is cut. A failure puts the old bytes and the file's
// time back and drops the kept copy; where that fails too, the copy stays and the message names
// it. A write that never finishes (a kill) leaves the copy, looked at when the file is next
// opened. A copy left so before is never written over: where the file does not hold its text
// from before or after that write, the write is refused until the file is opened.
// The file gets mode before its new bytes go in (see GiveMode for shown); a mode for the user
// alone is refused for a file of another user. held, when given, is the bytes fill writes, held
// by the caller: they are printed and written from where they are, and fill is not called.
bool WriteInPlace(int folder, const std::string& name, mode_t mode, bool sync, long long size,
                  const std::function<bool(int)>& fill,
                  ShownToOthers shown = ShownToOthers::Refused,
                  const std::string_view* held = nullptr);
// Puts the bytes of the open kept copy of the file at name in the folder opened back into it in
// place (opened and judged as WriteInPlace does).
bool PutBackInPlace(int folder, const std::string& name, int copy, bool sync);

// The steps of WriteInPlace, in order, for the tests that stop it at each one.
enum class InPlaceStep {
  SlotLocked = 1,  // the copy's folder made and locked
  CopyWritten,     // the old bytes in the copy's temporary file
  RecordWritten,   // the record in place
  CopyNamed,       // the copy under its name: the file may change from here on
  Reserved,        // room for the new bytes taken
  Overwritten,     // the new bytes over the old, the tail not cut
  Cut,             // the tail cut, the file not yet on the disk
  Synced,          // the file on the disk, the copy still there
  CopyDropped,     // the copy deleted, the slot not yet freed
  Last = CopyDropped
};
// Called at each step of every write in place while set; for tests.
void SetInPlaceStepHook(std::function<void(InPlaceStep)> hook);

}  // namespace fileio
