#pragma once
// Files and paths. The system keeps paths in the Windows form, Windows-1251 bytes with "\"
// separators, in memory and in stored files. Every disk access goes through ToNative, which
// turns such a path into a native UTF-8 path:
//  - "\" becomes "/"; a drive path ("C:\MySite") maps into the home folder ("~/MySite"), a path
//    that starts with "\" is absolute ("\home\u\site" is "/home/u/site");
//  - each component whose exact name is missing on disk is matched ignoring letter case;
//  - a path inside the installation folder (ProgramDir) reads the user's copy under the XDG data
//    folder first, and is always written there (the installation folder may be read-only).
// FromNative gives the Windows form of a native path; names with characters outside Windows-1251
// are carried in the escaped form of wintext::FromUtf8Name, so every native path round-trips.
#include <string>
#include <string_view>
#include <vector>

#include "platform/datetime.h"

namespace files {

enum class Access { Read, Write };
std::string ToNative(std::string_view winPath, Access access = Access::Read);
std::string FromNative(std::string_view nativePath);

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

// Identity of a file on disk: equal stamps mean the file was not replaced or changed (an atomic
// write gives the file a new inode). A missing file has the stamp FileStamp{}.
struct FileStamp {
  bool exists = false;
  unsigned long long device = 0, inode = 0;
  long long size = 0, mtimeNs = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(std::string_view winPath);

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
bool WriteFileBytes(std::string_view path, std::string_view data);
// New bytes for an existing file, as `sed -i` writes them: a temporary file in the same folder
// takes the bytes and the file's mode and is renamed over it (a link keeps pointing at it), so
// the file holds the old or the new bytes, never a mix. Unlike WriteFileBytes nothing waits for
// the disk, which keeps rewriting many files fast. A missing or read-only file (no write bit, or
// not writable by this process) is refused.
bool RewriteFileBytes(std::string_view path, std::string_view data);
long long FileSizeOf(std::string_view path);            // -1 when missing
bool FileAgeOf(std::string_view path, TDateTime& out);  // last-write time, local
bool SetFileAge(std::string_view path, TDateTime t);

// Whether the name matches the mask: "*" stands for any run of characters, "?" for one, other
// characters match themselves ignoring letter case.
bool MatchesMask(std::string_view name, std::string_view mask);

struct TSearchRec {
  std::string Name;  // Windows-1251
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
