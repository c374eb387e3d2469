#pragma once
// Why the last write of a file failed, kept per thread by the file routines that write (whole
// files, copies, the settings store), so that a message shown later can tell the user the cause.
#include <string>
#include <string_view>

namespace files {

// The errno value of the last failed write of this thread; 0 when none failed yet.
int LastWriteError();
void NoteWriteError(int error);
// A failed write whose message says more than its cause: LastWriteFailure gives the cause's words
// and then detail, until the next noted error.
void NoteWriteFailure(int error, const std::string& detail);
// A write the program refused itself, with its cause in words for the user (EINVAL as the
// error): LastWriteFailure gives that text until the next noted error.
void NoteWriteRefusal(const std::string& reason);
// Why a file could not be written, for an errno value ("на диске нет места"). ECANCELED stands
// for a write the user chose not to make: there is nothing to tell.
std::string WriteFailureReason(int error);
// The same for the last failed write.
std::string LastWriteFailure();

// Why a whole-file write (WriteFileBytes) of the path (Windows form) would fail, as an errno
// value; 0 when it would not. With makesFolders the missing folders on the way count as made.
int WriteBlocker(std::string_view path, bool makesFolders = false);
// The same for RewriteFileBytes, the one judge of what it refuses: a missing, read-only or other
// than plain file, a link another user put at the name, a file an unfinished save left cut. The
// cause is noted (LastWriteFailure).
int RewriteBlocker(std::string_view path);

}  // namespace files
