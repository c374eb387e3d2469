#pragma once
// Files and paths. The system keeps paths in the Windows form, the native name bytes with "\"
// separators (UTF-8 on this system, or whatever bytes a name from another system has). Every disk
// access goes through ToNative, which turns such a path into a native path:
//  - "\" becomes "/"; a drive path ("C:\MySite") maps into the home folder ("~/MySite"), a path
//    that starts with "\" is absolute ("\home\u\site" is "/home/u/site");
//  - each component whose exact name is missing on disk is matched ignoring letter case, but a
//    path to write keeps its file name as written (another case is another file);
//  - a path inside the installation folder (ProgramDir) reads the user's copy under the XDG data
//    folder first, and is always written there (the installation folder may be read-only).
// FromNative gives the Windows form of a native path, byte for byte. Disk names are used as the
// bytes they are, UTF-8 or not; a disk name in Windows-1251 bytes (written by a Windows program)
// is also found by the letters it stands for.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/memory/mappedblock.h"
#include "platform/time/datetime.h"

class QFile;
class QString;

namespace files {

enum class Access { Read, Write };
std::string ToNative(std::string_view winPath, Access access = Access::Read);
std::string FromNative(std::string_view nativePath);

// Paths as the user sees and types them: the native form. ShownPath gives a Windows-form path,
// full or relative, in that form without looking at the disk ("\home\u\a.html" shows as
// "/home/u/a.html", "C:\MySite" as the home folder + "/MySite"); ShownPathText is the same as
// text, for messages. TypedPath reads a typed path back into the Windows form; "/"
// and "\" both separate its folders.
QString ShownPath(std::string_view winPath);
std::string ShownPathText(std::string_view winPath);
std::string TypedPath(const QString& typed);

// The installation folder, Windows form with a trailing "\" (set at start from the executable).
const std::string& ProgramDir();
void SetProgramDir(std::string_view winPath);
// The user's data folder (XDG data home + "brindlepress"), Windows form with a trailing "\".
std::string UserDataDir();
// The system's temporary folder, Windows form with a trailing "\".
std::string TempDir();
// The user's home folder, Windows form with a trailing "\".
std::string HomeDir();
// The full path (Windows form) of a program found on PATH by its name; "" when none.
std::string FindProgram(std::string_view name);

// Identity and state of a file on disk: equal stamps mean the file was neither replaced (a
// rename over it, an atomic write, gives another inode) nor changed (a write, a copy of the
// same size with its time kept, a time set, all change the status-change time). A missing file
// has the stamp FileStamp{}.
struct FileStamp {
  bool exists = false;
  unsigned long long device = 0, inode = 0;
  long long size = 0, mtimeNs = 0, ctimeNs = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(std::string_view winPath);
// The stamp to keep for a file seen with the stamp seen, after a write of it failed that began
// when it had the stamp before: a failed in-place write puts the file's old bytes and time back,
// which changes only its status-change time; the file is then still the one seen.
FileStamp StampAfterFailedWrite(std::string_view winPath, const FileStamp& before,
                                const FileStamp& seen);
// Both paths reach one existing file or folder on disk, whatever links, letter case or
// spelling lead there.
bool SameEntry(std::string_view a, std::string_view b);
// Both names stand for one file: the same text, or one file on disk. A name whose letter case
// matches no file reads the file that another case names; names of two files differ.
bool SameFileName(std::string_view a, std::string_view b);
// What the name holds when it is itself a symbolic link (its text, native); "" when it is none.
std::string LinkTextOf(std::string_view winPath);
// The file a name leads to (Windows form, every link followed), and the login name of its owner
// (the number where the system names none); false when it leads to no file.
bool LinkedFileOf(std::string_view winPath, std::string& file, std::string& owner);

// Opens a file for reading by the exact bytes of its native name; file takes the descriptor. On
// failure (a folder cannot be opened) reason, when given, tells why in words for the user.
bool OpenForReading(std::string_view winPath, QFile& file, std::string* reason = nullptr);
// True when OpenForReading would open the file; reason as there.
bool CanRead(std::string_view winPath, std::string* reason = nullptr);
// Why a file could not be read, for an errno value ("файл не найден").
std::string ReadFailureReason(int error);

}  // namespace files

// Stand-ins of the file routines the system's code uses; all take Windows-form paths.
bool FileExists(std::string_view path);  // a file, not a folder
bool DirectoryExists(std::string_view path);
// True for an existing file or folder.
bool FileExistsByAttributes(std::string_view name);
bool ForceDirectories(std::string_view path);
bool CreateDir(std::string_view path);
bool RemoveDir(std::string_view path);
bool DeleteFile(std::string_view path);
bool RenameFile(std::string_view from, std::string_view to);
bool CopyFile(std::string_view from, std::string_view to, bool failIfExists);
// Whole-file reads and writes; writes go through a temporary file and a rename.
bool ReadFileBytes(std::string_view path, std::string& out);
// A file's bytes read whole into a block of their own (see TMappedBlock), for a large file read
// once and dropped: its fresh pages cost less there than in a string.
class TFileBytes {
 public:
  bool Read(std::string_view path);  // false when the file cannot be read; the bytes stay then
  std::string_view View() const { return {block_.Data(), size_}; }

 private:
  TMappedBlock block_;
  std::size_t size_ = 0;
};
// Who may read the file a whole-file write makes: as before (an existing file keeps its mode, a
// new one gets what the umask allows), or the user alone, for a file of the program's own that
// holds a password or a user's text (mode 0600; a wider mode of an existing file is narrowed, and
// a link standing at its name is replaced, not followed). The write reaches the name once, by
// the descriptor of its folder, and goes there or fails and says why: a link another user made
// at the name is refused, never written through; the user's own links and the system's lead to
// their files. OwnAsBefore is AsBefore for a file of the user's own (settings, templates,
// dictionaries): a file of another owner at its name is refused too, never taken for the user's.
enum class FileReaders { AsBefore, OwnAsBefore, UserOnly };
bool WriteFileBytes(std::string_view path, std::string_view data,
                    FileReaders readers = FileReaders::AsBefore);
// A file that holds a password, written as WriteFileBytes writes a FileReaders::UserOnly one (a
// link at its name is replaced, never written through). Where the file made is not the user's
// alone (a disk that keeps no modes shows every file to everyone), the bytes shared() gives go
// in instead of data; userAlone tells which went in.
bool WriteSecretFileBytes(std::string_view path, std::string_view data,
                          const std::function<std::string()>& shared, bool& userAlone);
// True when WriteFileBytes could write the file; the file is left as it is.
bool CanWriteFile(std::string_view path);
// New bytes for an existing file, as `sed -i` writes them: a temporary file in the same folder
// takes the bytes and the file's mode and is renamed over it (a link keeps pointing at it), so
// the file holds the old or the new bytes, never a mix. Unlike WriteFileBytes nothing waits for
// the disk, which keeps rewriting many files fast. A missing or read-only file (no write bit, or
// not writable by this process) is refused.
bool RewriteFileBytes(std::string_view path, std::string_view data);
long long FileSizeOf(std::string_view path);            // -1 when missing
bool FileAgeOf(std::string_view path, TDateTime& out);  // last-write time, local
// Both of the above from one look at the file; false (nothing set) when it is missing.
bool FileAgeAndSizeOf(std::string_view path, TDateTime& age, long long& size);
bool SetFileAge(std::string_view path, TDateTime t);

// Whether the name matches the mask: "*" stands for any run of characters, "?" for one, other
// characters match themselves ignoring letter case.
bool MatchesMask(std::string_view name, std::string_view mask);

struct TSearchRec {
  std::string Name;  // the native bytes
  long long Size = 0;
  TDateTime Time = 0;
  bool Directory = false;
};
// Entries of a folder matching a mask ("*", "?", matched ignoring case; "*.*" matches all),
// without "." and "..", sorted by name ignoring case. A folder inside the installation folder
// lists the user's copies together with the installed entries they do not replace.
std::vector<TSearchRec> ListDirectory(std::string_view dir, std::string_view mask = "*");

// Path text routines (Windows form).
std::string ExtractFilePath(std::string_view path);  // up to and including the last "\" or ":"
std::string ExtractFileDir(std::string_view path);   // the same without the trailing "\"
std::string ExtractFileName(std::string_view path);
std::string ExtractFileExt(std::string_view path);  // with the dot; "" when none
std::string ChangeFileExt(std::string_view path, std::string_view ext);
std::string ExtractFileDrive(std::string_view path);  // "C:" or ""
std::string IncludeTrailingBackslash(std::string_view path);
std::string ExcludeTrailingBackslash(std::string_view path);
std::string ExpandFileName(std::string_view path);  // absolute, "." and ".." resolved
