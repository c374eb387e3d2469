#pragma once
// The namespace the folder tree shows: the file system under a virtual desktop. The desktop holds
// the home folder, the computer and the entries of the user's desktop folder; the computer holds
// "/" and the mounted volumes of real devices (platform/folders/volumes.h); below them are folders and
// files. In item lists (controls/itemidlist.h) an item of the desktop or of the computer holds
// its whole path (it starts with "/"), the computer a marker (a zero byte and the shell's number
// for it), and every other item one native name. A path parses to the computer, its volume (the
// longest mount point holding it), then its folders.
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/itemidlist.h"

namespace shellns {

// Attribute bits of an item (the shell's SFGAO values).
enum Attribute : unsigned {
  kCanRename = 0x10,  // in a folder this process may change
  kHasPropSheet = 0x40,
  kLink = 0x10000,
  kHidden = 0x80000,
  kFileSysAncestor = 0x10000000,
  kFolder = 0x20000000,
  kFileSystem = 0x40000000,
  kHasSubfolder = 0x80000000,
};
// What a listing takes (the shell's SHCONTF values).
enum Listing : unsigned { kListFolders = 0x20, kListNonFolders = 0x40, kListHidden = 0x80 };

// What the tree keeps of an item besides its address.
struct TItemInfo {
  unsigned attributes = 0;
  QString caption;
  // Sort keys: the desktop's home folder and computer, and the computer's "/", come first
  // (rank 0 and 1); the case-folded caption; the size, the extension and the time of files.
  int rank = 2;
  QString sortName;
  QString type;
  long long size = 0;
  long long mtimeNs = 0;
};

struct TShellItem {
  TItemIdList item;  // relative to its folder
  TItemInfo info;
};

TItemIdList DesktopList();
TItemIdList ComputerList();
// The native path of an absolute list; "" for the desktop and the computer.
std::string PidlToPath(std::string_view absolute);
// The item an absolute list addresses; nullopt when it is not there.
std::optional<TItemInfo> DescribeItem(std::string_view absolute);
// The items of the folder an absolute list addresses, by the listing bits; nullopt when it
// cannot be listed.
std::optional<std::vector<TShellItem>> ListFolder(std::string_view absolute, unsigned listing);
// The absolute list of an existing native path ("/" first); nullopt otherwise.
std::optional<TItemIdList> ParsePath(std::string_view native);
// Gives the item a new native name in its folder, never replacing another entry; its new
// relative list, or nullopt when the name is not a plain name, the item cannot be renamed or the
// system refuses.
std::optional<TItemIdList> RenameItem(std::string_view absolute, const std::string& newName);
// The order of two items of one folder by a column (0 name, 1 size, 2 type, 3 date): folders
// first, then rank, the column, the name ignoring case and the name.
int CompareItems(int column, const TItemInfo& a, const TItemInfo& b);

}  // namespace shellns
