#pragma once
// Descriptor routines the file routines share: reads and writes that go on after an interrupt,
// the regular files they open, and the write that puts a file's new bytes in place.
#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/time/datetime.h"

namespace files {
struct NameSeen;
}

namespace fileio {

class TWholeTarget;

// Too long for the system whatever its native form: refused before that form is made.
bool BeyondSystemLength(std::string_view path);
// The status of a file by the exact bytes of its native name (path in Windows form).
bool StatOf(std::string_view path, struct stat& info);
// The last-write time of a status, local.
TDateTime ModifiedTime(const struct stat& info);
bool SameFile(const struct stat& a, const struct stat& b);

// Reads from fd into block until size bytes are in or the file ends: the bytes read, -1 on an
// error.
ssize_t ReadUpTo(int fd, char* block, size_t size);
// The bytes of an open file, expected to hold size bytes (a file that grows is read to its end).
// The buffer is mapped in one call before the read fills it.
bool ReadAll(int fd, off_t size, std::string& bytes);
bool WriteAll(int fd, std::string_view data);
// Copies the rest of the open file in to the open file out.
bool CopyRest(int in, int out);
// Notes the cause of a refusal; false.
bool Refuse(int error);

// A descriptor of the regular file at the native path, opened for reading, or -1 with the error:
// EISDIR for a folder, ENODEV for anything else that is not a regular file (a pipe, a device),
// which is never opened. The name is looked up once (links on it followed, as a read may) and
// what it reached is judged on its descriptor. size, when given, takes the file's size.
int OpenRegular(const std::string& native, int& error, off_t* size = nullptr);

// False with the refusal noted (in words: where the name leads, whose the file is) when a link or
// a file of another owner stands at the name that was not there when it was seen; without a
// record, when a link another user made stands there (see files::StrangerAtName). Every write
// over an existing file asks this before it writes.
bool NoStrangerAt(std::string_view path, const files::NameSeen* seen);

// The mode of a new file: everything the process's umask allows, without execution.
mode_t NewFileMode();

// What the program makes for itself holds a user's text: only the user reads it.
constexpr mode_t kOwnFileMode = 0600;

// Whether a file asked to keep others out may stay where the disk shows it to them: never, or
// when what goes in is decided by the file's own mode (see WriteSecretFileBytes).
enum class ShownToOthers { Refused, FillDecides };

// The open file takes the mode asked. A disk that keeps no modes (FAT, some FUSE disks) refuses
// any change: the file keeps the disk's own mode there, unless the mode asked keeps others out,
// the disk's does not, and shown says refused (EACCES). False with errno when refused.
bool GiveMode(int fd, mode_t mode, ShownToOthers shown = ShownToOthers::Refused);
// Only the user reads the open file.
bool UserAlone(int fd);

// Makes the file target (reached once, see TWholeTarget) through a new file beside it in the
// folder held, which fill writes and which is renamed over the name there only when it is
// complete and closed: the target holds its old or its new bytes, never a mix, and a failure
// leaves it as it was. sync waits for the disk; noReplace refuses an existing target. Where the
// folder takes no new file but the file may be written, the file is written in place (see
// WriteInPlace). The cause of a failure is noted (LastWriteError). size is how many bytes fill
// writes, -1 when not known before. A copy of the file's old bytes kept by an in-place write that
// never finished stays (see keptcopy.h). shown tells what a disk that keeps no modes does to a
// mode for the user alone (see GiveMode). held, when given, is the bytes fill writes, held by the
// caller (see WriteInPlace).
bool PutInPlace(const TWholeTarget& target, mode_t mode, bool sync, bool noReplace,
                const std::function<bool(int)>& fill, long long size = -1,
                ShownToOthers shown = ShownToOthers::Refused,
                const std::string_view* held = nullptr);
// The same with the new file made in the folder opened (a descriptor) and renamed to name there:
// whatever is put in the folder's place at its path meanwhile, nothing lands elsewhere. target
// is the native path of the file, for messages only.
bool PutInFolder(int folder, const std::string& name, const std::string& target, mode_t mode,
                 bool sync, bool noReplace, const std::function<bool(int)>& fill,
                 long long size = -1, ShownToOthers shown = ShownToOthers::Refused,
                 const std::string_view* held = nullptr);

}  // namespace fileio
