/*
 * Finds out whether the disk that is to hold a file refuses a character of its name, and words
 * that refusal for the user. DiskNameRefusal takes the first such character, resolves the folder
 * and looks up its file system type in the kernel's mount table; an empty string means no refusal
 * was found. RefusedName and NoteWriteErrorOf build on it and note the result.
 */
#include "platform/files/namerefusal.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>

#include "platform/files/diskname.h"
#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"

namespace fileio {
namespace {

// A mount table field with its octal escapes ("\040" for a blank) undone.
std::string Unescaped(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // Three characters must follow the backslash, as in "\040", which becomes 32, a blank; a
    // shorter tail is copied as it stands.
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string digits(field.substr(i + 1, 3));
      out += static_cast<char>(std::strtol(digits.c_str(), nullptr, 8));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

struct TMount {
  std::string point;
  std::string type;
};

// The mount holding the folder (a real path): the longest mount point it lies in.
TMount MountOf(const std::string& folder) {
  TMount best;
  std::ifstream table("/proc/self/mountinfo");
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point, field;
    fields >> id >> parent >> device >> root >> point;
    // The number of optional fields varies from line to line, so the type is found by the "-"
    // before it.
    while (fields >> field && field != "-") {
    }
    std::string type;
    fields >> type;
    point = Unescaped(point);
    // The slash check keeps /mnt/usb from claiming /mnt/usb2.
    const bool inside = folder == point || point == "/" ||
                        (folder.starts_with(point) && folder[point.size()] == '/');
    // With equal points the later line wins: a disk mounted over another at the same point hides
    // the earlier one.
    if (inside && point.size() >= best.point.size()) best = {point, type};
  }
  return best;
}

bool RefusesOddNames(std::string_view type) {
  for (std::string_view kind : {"vfat", "msdos", "exfat", "ntfs", "ntfs3", "fuseblk"})
    if (type == kind) return true;
  return type.starts_with("fuse.");
}

}  // namespace

std::string DiskNameRefusal(const std::string& nativePath) {
  const std::size_t slash = nativePath.rfind('/');
  const std::string name = nativePath.substr(slash + 1);
  const std::size_t bad = name.find_first_of(":*?\"<>|\\");
  if (bad == std::string::npos || slash == std::string::npos) return {};
  // The folder is resolved, not the file, which may not exist yet. The slash is kept so that a
  // file in the root gives "/" and not an empty path.
  const std::unique_ptr<char, decltype(&std::free)> real(
      realpath(nativePath.substr(0, slash + 1).c_str(), nullptr), &std::free);
  if (!real) return {};
  const TMount mount = MountOf(real.get());
  if (!RefusesOddNames(mount.type)) return {};
  const std::string type = mount.type.starts_with("fuse.") ? mount.type.substr(5) : mount.type;
  return "диск "_w + files::ShownPathText(files::FromNative(mount.point)) + " (" + type +
         ") не принимает в именах знак "_w + name[bad];
}

bool RefusedName(const std::string& nativeTarget) {
  const std::string refusal = DiskNameRefusal(nativeTarget);
  if (!refusal.empty()) files::NoteWriteRefusal(refusal);
  return !refusal.empty();
}

void NoteWriteErrorOf(const std::string& nativeTarget, int error) {
  // Other errors, such as a full disk, are noted as they are, even when the name has an odd
  // character.
  const std::string refusal =
      error == EINVAL || error == EPERM ? DiskNameRefusal(nativeTarget) : std::string();
  if (refusal.empty())
    files::NoteWriteError(error);
  else
    files::NoteWriteRefusal(refusal);
}

}  // namespace fileio

std::string files::DiskNameRefusal(std::string_view path) {
  return fileio::DiskNameRefusal(files::ToNative(path, files::Access::Write));
}
