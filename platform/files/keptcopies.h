#pragma once
// The old bytes of a page that an unfinished in-place write left in the kept folder (see
// platform/files/keptcopy.h), looked at when the page is next opened.
#include <string>
#include <string_view>

namespace files {

enum class KeptKind {
  None,   // nothing left, or nothing lost: the file holds the text from before or after the write
  Cut,    // the file was cut by the write: the copy holds its text from before
  Other,  // a copy of another file at that path (or of unknown origin): set aside to look at
};
struct TKeptCopy {
  KeptKind kind = KeptKind::None;
  std::string copy;  // native
};

// What an unfinished in-place write left for the file winPath. A copy the file no longer needs
// is deleted; one that is not the file's is set aside under a name of its own and never goes
// over the file. None while a running write holds the copy.
TKeptCopy CheckKeptCopy(std::string_view winPath);
// Where SetKeptCopyAside puts the copy of a cut file: beside it, named by the date and the
// file's name (native).
std::string KeptAsideName(std::string_view winPath);
// Keeps the copy under aside until the user deletes it; false with errno.
bool SetKeptCopyAside(std::string_view winPath, const std::string& aside);
// Puts the copy's bytes back into the cut file, then deletes the copy; false with the cause
// noted (LastWriteFailure), the copy then stays.
bool PutBackKeptCopy(std::string_view winPath);

}  // namespace files
