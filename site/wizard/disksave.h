#pragma once
// "Save to Disk" of the upload wizard: copies the marked files of the checked roots (mirrors
// excluded) below a local folder, one folder per root.
#include <functional>
#include <string>

class TProject;

enum class TDiskCopyResult { Ok, NoSpace, Failed };
// Copies a file without overwriting; a seam for tests.
using TCopyFunc = std::function<TDiskCopyResult(const std::string& from, const std::string& to)>;
TDiskCopyResult CopyWithoutOverwrite(const std::string& from, const std::string& to);

struct TDiskSave {
  std::string Target;  // the target folder with a trailing backslash
  bool CountAsUploaded = false;
  std::function<bool(int rootIndex)> IsRootChecked;
  TCopyFunc Copy = CopyWithoutOverwrite;
  std::function<void()> ProcessMessages;
};

// The destination of a file: target + root folder + folder + subfolder + name.
std::string DiskSavePath(const std::string& target, const std::string& rootDir,
                         const std::string& folder, const std::string& subFolder,
                         const std::string& name);
// Runs the copy with its questions; true when it went through every root (not cancelled). A file
// whose place ("..", links resolved) lies outside Target is not written; each root's such files
// are named in one message.
bool SaveToDisk(TProject& project, const TDiskSave& save);
