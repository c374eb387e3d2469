/*
 * Presents the file system as a tree of item id lists with the desktop at its root and the
 * computer and its volumes below it. An item's data is a marker starting with a zero byte, an
 * absolute path, or a bare name that continues the path before it. PidlToPath turns a list into a
 * path and ParsePath builds a list from one; describing, listing and renaming go through
 * PidlToPath and then ask the disk. Nothing is cached here, so a result reflects the disk at the
 * time of the call.
 */
#include "controls/shellnamespace.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStorageInfo>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/files/diskname.h"
#include "platform/files/files.h"
#include "platform/folders/folderentries.h"
#include "platform/folders/volumes.h"
#include "platform/shown/shownname.h"
#include "platform/text/wintext.h"

namespace shellns {
namespace {

// The computer's marker: a zero byte and the shell's number for the drives folder.
constexpr std::string_view kComputer("\0\x11", 2);

// No path or file name can begin with a zero byte, so markers cannot be confused with them.
bool IsMarker(std::string_view data) { return data.empty() || data[0] == '\0'; }

// Needs at least one item; the callers deal with the desktop's empty list first.
std::string_view LastData(std::string_view list) {
  return PidlData(PidlItem(list, PidlCount(list) - 1));
}

// The root already ends in a slash, so / and usr give /usr and not //usr.
std::string Join(const std::string& folder, std::string_view name) {
  return (folder == "/" ? folder : folder + "/") + std::string(name);
}

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// A name in Windows-1251 bytes (written by a Windows program) shows as its letters.
QString NameCaption(std::string_view name) { return files::NativeNameToQt(name); }

std::string HomeFolder() { return QFile::encodeName(QDir::homePath()).toStdString(); }

TItemInfo Captioned(TItemInfo info, QString caption) {
  // The folded copy must be taken before the caption is moved away on the next line.
  info.sortName = caption.toCaseFolded();
  info.caption = std::move(caption);
  return info;
}

// The desktop and the computer.
TItemInfo VirtualInfo(const std::string& caption, int rank) {
  TItemInfo info;
  // kFileSystem is missing on purpose of the tree: code that tests it, such as TShellIcons::For,
  // tells these two from real folders by it.
  info.attributes = kFolder | kHasSubfolder | kFileSysAncestor;
  info.rank = rank;
  return Captioned(info, wintext::ToQt(caption));
}

// A volume is assumed to hold folders: looking could wake a sleeping or slow device.
TItemInfo VolumeInfo(const std::string& mountPoint) {
  TItemInfo info;
  info.attributes = kFolder | kFileSystem | kFileSysAncestor | kHasPropSheet | kHasSubfolder;
  // Ranks sort before names, so the root volume comes ahead of the other mount points.
  info.rank = mountPoint == "/" ? 0 : 2;
  const QString native = QFile::decodeName(QByteArray::fromStdString(mountPoint));
  const QStorageInfo volume(native);
  // For a path that is not a mount point QStorageInfo describes the volume around it, whose label
  // would be wrong here. The path itself is the caption then, as it is for a volume without a
  // label.
  const bool labelled = volume.rootPath() == native && !volume.name().isEmpty();
  return Captioned(info, labelled ? volume.name() : native);
}

TItemInfo EntryInfo(const files::TFolderEntry& entry, QString caption, bool canRename) {
  TItemInfo info;
  info.attributes = kFileSystem | kHasPropSheet;
  if (entry.folder) info.attributes |= kFolder | kFileSysAncestor;
  if (entry.hasSubfolder) info.attributes |= kHasSubfolder;
  if (entry.link) info.attributes |= kLink;
  if (entry.hidden) info.attributes |= kHidden;
  if (canRename) info.attributes |= kCanRename;
  if (!entry.folder) {
    const qsizetype dot = caption.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 marks a hidden name and not an extension: .bashrc has no type, Notes.TXT
    // has txt.
    if (dot > 0) info.type = caption.mid(dot + 1).toCaseFolded();
    info.size = entry.size;
    info.mtimeNs = entry.mtimeNs;
  }
  return Captioned(info, std::move(caption));
}

bool Wanted(const files::TFolderEntry& entry, unsigned listing) {
  // The entry's kind must be asked for, and a hidden entry needs kListHidden as well.
  return (listing & (entry.folder ? kListFolders : kListNonFolders)) &&
         (!entry.hidden || (listing & kListHidden));
}

// Appends the entries of a folder, each as an item made of its name.
void AddEntries(std::vector<TShellItem>& items, const std::vector<files::TFolderEntry>& entries,
                const std::string& folder, unsigned listing,
                TItemIdList (*itemOf)(const std::string& folder, const std::string& name)) {
  // Asked once for all the entries, because a rename needs write access to the folder and not to
  // the entry.
  const bool writable = files::FolderWritable(folder);
  for (const files::TFolderEntry& entry : entries)
    if (Wanted(entry, listing))
      items.push_back(
          {itemOf(folder, entry.name), EntryInfo(entry, NameCaption(entry.name), writable)});
}

std::vector<TShellItem> ListDesktop(unsigned listing) {
  std::vector<TShellItem> items;
  const std::string home = HomeFolder();
  if (listing & kListFolders) {
    // A home folder that cannot be described is left out; the computer is still listed.
    if (auto info = DescribeItem(PidlOfData(home))) items.push_back({PidlOfData(home), *info});
    items.push_back({ComputerList(), VirtualInfo("Компьютер"_w, 1)});
  }
  const std::string desk =
      QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))
          .toStdString();
  // If the desktop folder is the home folder itself, its entries are not repeated beside the home
  // item.
  if (desk == home) return items;
  // An unreadable desktop folder is no failure: the items gathered so far are returned.
  if (const auto entries = files::ReadFolderEntries(desk))
    AddEntries(items, *entries, desk, listing,
               [](const std::string& folder, const std::string& name) {
                 // The desktop is virtual and gives no path to continue, so its entries carry
                 // their whole path; PidlToPath could not resolve a bare name here.
                 return PidlOfData(Join(folder, name));
               });
  return items;
}

std::vector<TShellItem> ListComputer(unsigned listing) {
  std::vector<TShellItem> items;
  if (listing & kListFolders)
    for (const std::string& point : volumes::Get().MountPoints())
      items.push_back({PidlOfData(point), VolumeInfo(point)});
  return items;
}

// Exactly two items with the computer first, which means a mount point and not a folder inside it.
bool OnComputer(std::string_view absolute) {
  return PidlCount(absolute) == 2 && PidlData(PidlItem(absolute, 0)) == kComputer;
}

}  // namespace

TItemIdList DesktopList() { return TItemIdList(2, '\0'); }
TItemIdList ComputerList() { return PidlOfData(kComputer); }

// Walks the items from the root: a marker clears the path, an absolute path replaces it and a name
// is joined to it. The computer, /media/usb and docs give /media/usb/docs. The result is empty for
// the desktop, for the computer and for a name with no path before it.
std::string PidlToPath(std::string_view absolute) {
  std::string path;
  for (int i = 0;; ++i) {
    const std::string_view item = PidlItem(absolute, i);
    if (item.empty()) return path;
    const std::string_view data = PidlData(item);
    if (IsMarker(data))
      path.clear();
    else if (data[0] == '/')
      path = data;
    else if (path.empty())
      return {};
    else
      path = Join(path, data);
  }
}

std::optional<TItemInfo> DescribeItem(std::string_view absolute) {
  if (PidlCount(absolute) == 0) return VirtualInfo("Рабочий стол"_w, 2);
  if (IsMarker(LastData(absolute))) {
    // The computer is the one marker known here; any other describes nothing.
    if (LastData(absolute) != kComputer) return std::nullopt;
    return VirtualInfo("Компьютер"_w, 1);
  }
  const std::string path = PidlToPath(absolute);
  if (path.empty()) return std::nullopt;
  if (OnComputer(absolute)) {
    // A volume must still be a folder that can be reached; after an unmount that removed its mount
    // point the item is no longer described.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
    return VolumeInfo(path);
  }
  const auto entry = files::ReadFolderEntry(path);
  if (!entry) return std::nullopt;
  // The home folder is special just as a direct child of the desktop: it gets a fixed caption,
  // comes first and cannot be renamed. Reached through the computer it is an ordinary folder.
  if (PidlCount(absolute) == 1 && path == HomeFolder()) {
    TItemInfo home = EntryInfo(*entry, {}, false);
    home.rank = 0;
    return Captioned(home, wintext::ToQt("Домашняя папка"_w));
  }
  return EntryInfo(*entry, NameCaption(entry->name), files::FolderWritable(ParentOf(path)));
}

std::optional<std::vector<TShellItem>> ListFolder(std::string_view absolute, unsigned listing) {
  if (PidlCount(absolute) == 0) return ListDesktop(listing);
  if (LastData(absolute) == kComputer) return ListComputer(listing);
  const std::string path = PidlToPath(absolute);
  // An unresolvable or unreadable folder gives nullopt, while a readable folder without entries
  // gives an empty list; callers can tell the two apart.
  const auto entries = path.empty() ? std::nullopt : files::ReadFolderEntries(path);
  if (!entries) return std::nullopt;
  std::vector<TShellItem> items;
  items.reserve(entries->size());
  AddEntries(items, *entries, path, listing,
             [](const std::string&, const std::string& name) { return PidlOfData(name); });
  return items;
}

std::optional<TItemIdList> ParsePath(std::string_view native) {
  if (native.empty() || native[0] != '/') return std::nullopt;
  std::vector<std::string_view> parts;
  for (size_t at = 0; at < native.size();) {
    const size_t end = std::min(native.find('/', at), native.size());
    const std::string_view part = native.substr(at, end - at);
    // ".." is resolved on the text before any link is followed, so /a/link/.. becomes /a. At the
    // root it has no effect.
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    // Steps over the slash. Doubled and trailing slashes yield empty parts, which are dropped
    // above.
    at = end + 1;
  }
  std::string path;
  for (const std::string_view part : parts) path += "/" + std::string(part);
  if (path.empty()) path = "/";
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  std::string volume = "/";
  // The longest mount point that holds the path wins. The test of the next character keeps
  // /media/usb from claiming /media/usb2.
  for (const std::string& point : volumes::Get().MountPoints())
    if (point.size() > volume.size() && path.compare(0, point.size(), point) == 0 &&
        (path.size() == point.size() || path[point.size()] == '/'))
      volume = point;
  TItemIdList list = PidlConcat(ComputerList(), PidlOfData(volume));
  // The number of slashes in a mount point is the number of parts it covers, except for the root,
  // which covers none. /media/usb/docs/a on the volume /media/usb skips two parts and gives the
  // computer, /media/usb, docs and a.
  const size_t inside = volume == "/" ? 0 : std::count(volume.begin(), volume.end(), '/');
  for (size_t i = inside; i < parts.size(); ++i) list = PidlConcat(list, PidlOfData(parts[i]));
  return list;
}

std::optional<TItemIdList> RenameItem(std::string_view absolute, const std::string& newName) {
  // A slash would move the item to another folder, and a zero byte would cut the name short in the
  // system calls below.
  if (newName.empty() || newName == "." || newName == ".." ||
      newName.find_first_of(std::string_view("/\0", 2)) != std::string::npos)
    return std::nullopt;
  const auto info = DescribeItem(absolute);
  if (!info || !(info->attributes & kCanRename)) return std::nullopt;
  const std::string path = PidlToPath(absolute);
  const std::string target = Join(ParentOf(path), newName);
  // A disk that takes no such name is not asked: a FUSE FAT disk drops what it fails to rename.
  if (!files::DiskNameRefusal(files::FromNative(target)).empty()) return std::nullopt;
  // The flag makes the call fail if the target exists, where a plain rename would replace it.
  if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
    // A file system without the no-replace flag: the name is checked first.
    struct stat existing {};
    // errno is tested first because lstat may change it. lstat does not follow links, so a
    // dangling link under the new name also counts as taken.
    if (errno != EINVAL || lstat(target.c_str(), &existing) == 0 ||
        rename(path.c_str(), target.c_str()) != 0)
      return std::nullopt;
  }
  // Returns the renamed item alone and not its whole list. It keeps the old form: a desktop entry
  // stored as a path gets the new path, others the bare name.
  return PidlOfData(LastData(absolute)[0] == '/' ? target : newName);
}

// Folders precede files and lower ranks precede higher ones whichever column is chosen. Columns 1,
// 2 and 3 then compare size, type and time, and any other column goes straight to the name.
int CompareItems(int column, const TItemInfo& a, const TItemInfo& b) {
  // Reduces a difference to -1, 0 or 1 in its own type, as a gap in nanoseconds would not fit the
  // int returned.
  const auto sign = [](auto difference) { return difference < 0 ? -1 : difference > 0 ? 1 : 0; };
  const bool folderA = a.attributes & kFolder, folderB = b.attributes & kFolder;
  if (folderA != folderB) return folderA ? -1 : 1;
  if (a.rank != b.rank) return sign(a.rank - b.rank);
  int order = 0;
  if (column == 1) order = sign(a.size - b.size);
  if (column == 2) order = sign(a.type.compare(b.type));
  if (column == 3) order = sign(a.mtimeNs - b.mtimeNs);
  if (order == 0) order = sign(a.sortName.compare(b.sortName));
  // Names that differ in case alone, such as readme and README, have equal sort names; the caption
  // gives them a fixed order.
  return order != 0 ? order : sign(a.caption.compare(b.caption));
}

}  // namespace shellns
