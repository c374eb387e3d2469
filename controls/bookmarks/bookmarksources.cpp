/*
 * Locates the bookmark stores of several browsers and gathers them into one list of groups.
 * ReadBookmarkLocations resolves registry values and user folders into a plain struct;
 * CollectBookmarks then works from that struct, calling one Add function per kind of store. These
 * functions append to the same data, so the order of the calls fixes the order of the groups. A
 * missing store does not stop the others.
 */
#include "controls/bookmarks/bookmarksources.h"

#include <QStandardPaths>
#include <algorithm>

#include "controls/bookmarks/bookmarktext.h"
#include "controls/bookmarks/chromiumbookmarks.h"
#include "controls/bookmarks/favoritesfolder.h"
#include "controls/bookmarks/firefoxbookmarks.h"
#include "controls/bookmarks/netscapebookmarks.h"
#include "controls/bookmarks/operahotlist.h"
#include "controls/bookmarks/profilescan.h"
#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/settings/registry.h"
#include "platform/text/wintext.h"

namespace {

using namespace bookmarks;

const char* const kShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char* const kNavigatorUsers = "Software\\Netscape\\Netscape Navigator\\Users";

// A key that cannot be opened gives "", which the callers store as a location that is not there.
std::string ReadValue(RegRoot root, const std::string& key, const char* name) {
  TRegistry reg(root);
  return reg.OpenKeyReadOnly(key) ? reg.ReadString(name) : "";
}

// The bookmark file parsed into the folder; an unreadable file leaves it empty.
void ParseNetscapeFile(const std::string& path, TBookmarkEntry& folder) {
  std::string text;
  if (ReadFileBytes(path, text)) folder.Children = ParseNetscapeBookmarks(text);
}

std::string Problem(const std::string& path, const std::string& reason) {
  return "Закладки не прочитаны: "_w + files::ShownPathText(path) + " (" + reason + ")";
}

void AddFavorites(const TBookmarkLocations& where, TBookmarkData& data) {
  if (where.FavoritesFolder.empty() || !DirectoryExists(where.FavoritesFolder)) return;
  data.Groups.push_back(TBookmarkEntry::MakeFolder("MS IE Favorites"));
  data.Groups.back().Children = ScanFavoritesFolder(where.FavoritesFolder);
}

// Profiles that follow each other with the same Browser share a group, so the list must keep a
// browser's profiles together; otherwise a second group with the same caption appears. The group
// is made before its first profile is read and stays, even empty, when the reading fails.
void AddChromium(const TBookmarkLocations& where, TBookmarkData& data) {
  TBookmarkEntry* group = nullptr;
  for (const TChromiumProfile& profile : ChromiumProfiles(where.ConfigFolder)) {
    // The pointer into Groups stays valid because Groups grows only here, where it is assigned
    // anew.
    if (!group || group->Caption != profile.Browser)
      group = &data.Groups.emplace_back(TBookmarkEntry::MakeFolder(profile.Browser));
    TBookmarkEntry entry = TBookmarkEntry::MakeFolder(profile.Profile);
    // The preset reason is reported when the file cannot be read, as the parser is then not
    // called. The entry is local, so whatever a failed parse put into it is dropped.
    std::string json, reason = "файл не читается"_w;
    if (ReadFileBytes(profile.File, json) && ParseChromiumBookmarks(json, entry.Children, reason))
      group->Children.push_back(std::move(entry));
    else
      data.Problems.push_back(Problem(profile.File, reason));
  }
}

// An existing file gets its group even when nothing can be read from it.
void AddNavigator(const TBookmarkLocations& where, TBookmarkData& data) {
  if (where.NavigatorFile.empty() || !FileExists(where.NavigatorFile)) return;
  ParseNetscapeFile(where.NavigatorFile,
                    data.Groups.emplace_back(TBookmarkEntry::MakeFolder("Navigator Bookmarks")));
}

void AddCommunicator(const TBookmarkLocations& where, TBookmarkData& data) {
  // The group is made with its first user or profile.
  std::size_t index = 0;
  bool made = false;
  // Makes the group on the first call and finds it again by index afterwards; an index, unlike a
  // pointer, stays good if Groups is reallocated.
  const auto group = [&]() -> TBookmarkEntry& {
    if (!made) {
      made = true;
      index = data.Groups.size();
      data.Groups.push_back(TBookmarkEntry::MakeFolder("Communicator Users Bookmarks"));
    }
    return data.Groups[index];
  };
  std::vector<std::string> seen;
  const auto addProfile = [&](const std::string& name, const std::string& folder) {
    ParseNetscapeFile(folder + "\\bookmark.htm",
                      group().Children.emplace_back(TBookmarkEntry::MakeFolder(name)));
  };
  // Registered users are enough for the group to appear, even if none of them has a bookmark file.
  if (!where.CommunicatorUsers.empty()) group();
  for (const auto& [user, folder] : where.CommunicatorUsers) {
    if (FileExists(folder + "\\bookmark.htm")) addProfile(user, folder);
    // Remembered in lower case, because Windows paths ignore case, and also when the folder has no
    // bookmark file. The profiles of nsreg.dat are checked against this list below.
    seen.push_back(wintext::LowerCase(folder));
  }
  std::string registry;
  // Without nsreg.dat the users added above still stand.
  if (!ReadFileBytes(where.WindowsFolder + "nsreg.dat", registry)) return;
  for (const std::string& folder : NsregProfileFolders(registry)) {
    const std::string lower = wintext::LowerCase(folder);
    if (std::find(seen.begin(), seen.end(), lower) != seen.end() ||
        !FileExists(folder + "\\bookmark.htm"))
      continue;
    seen.push_back(lower);
    // The last part of the path names the profile: a folder ending in "\john_smith" is shown as
    // "John Smith". Without a backslash rfind gives npos, npos + 1 wraps to 0, and the whole text
    // is used.
    addProfile(ProfileDisplayName(folder.substr(folder.rfind('\\') + 1)), folder);
  }
}

void AddNetscape6(const TBookmarkLocations& where, TBookmarkData& data) {
  std::string registry;
  if (where.AppDataFolder.empty() ||
      !ReadFileBytes(IncludeTrailingBackslash(where.AppDataFolder) + "Mozilla\\registry.dat",
                     registry))
    return;
  TBookmarkEntry* group = nullptr;
  for (const std::string& path : RegistryDatPaths(registry)) {
    if (!FileExists(path + "\\bookmarks.html")) continue;
    // Made only once a profile with a bookmark file turns up, so there is no empty group.
    if (!group)
      group = &data.Groups.emplace_back(TBookmarkEntry::MakeFolder("Netscape 6 Users Bookmarks"));
    // The name comes from the folder above the profile's own: for "C:\Users50\my_name\abc.slt" the
    // file path is "C:\Users50\my_name\", without its backslash it ends in "my_name", and the
    // caption becomes "My Name".
    const std::string parent = ExtractFileName(ExcludeTrailingBackslash(ExtractFilePath(path)));
    ParseNetscapeFile(
        path + "\\bookmarks.html",
        group->Children.emplace_back(TBookmarkEntry::MakeFolder(ProfileDisplayName(parent))));
  }
}

// Each profile is read from places.sqlite if that exists, and from bookmarks.html only if it does
// not. A profile with neither file is still listed, as an empty folder.
void AddFirefox(const TBookmarkLocations& where, TBookmarkData& data) {
  const std::vector<TFirefoxProfile> profiles =
      FirefoxProfiles(where.MozillaFolder.empty() ? "" : where.MozillaFolder + "profiles.ini");
  TBookmarkEntry group = TBookmarkEntry::MakeFolder("Firefox");
  for (const TFirefoxProfile& profile : profiles) {
    TBookmarkEntry entry = TBookmarkEntry::MakeFolder(profile.Name);
    const std::string places = profile.Folder + "\\places.sqlite";
    std::string reason;
    // A database that fails to read drops the whole profile, with any entries already read, and
    // does not fall back to bookmarks.html.
    if (FileExists(places) && !ReadPlacesBookmarks(places, entry.Children, reason)) {
      data.Problems.push_back(Problem(places, reason));
      continue;
    }
    if (!FileExists(places) && FileExists(profile.Folder + "\\bookmarks.html"))
      ParseNetscapeFile(profile.Folder + "\\bookmarks.html", entry);
    group.Children.push_back(std::move(entry));
  }
  // The group is built aside and added last, so it is absent when no profile was kept.
  if (!group.Children.empty()) data.Groups.push_back(std::move(group));
}

// Follows two steps: the settings file names the hot list, and the hot list holds the entries. A
// failure at either step leaves the group out without a line in Problems.
void AddOpera(const std::string& ini, const char* caption, TBookmarkData& data) {
  if (!FileExists(ini)) return;
  std::string hotlist, text;
  try {
    // A settings file that cannot be parsed counts as one that names no hot list; the exception
    // must not escape, or the sources after it would be lost.
    hotlist = TMemIniFile(ini, TIniCode::Utf8).ReadString("USER PREFS", "HOT LIST FILE VER2", "");
  } catch (const EIniFileError&) {
    return;
  }
  if (hotlist.empty() || !ReadFileBytes(hotlist, text)) return;
  TBookmarkEntry group = TBookmarkEntry::MakeFolder(caption);
  group.Children = ParseOperaHotlist(text);
  if (!group.Children.empty()) data.Groups.push_back(std::move(group));
}

}  // namespace

// All locations are looked up whatever the flags say; the flags are only stored, and
// CollectBookmarks applies them. WindowsFolder keeps its default.
TBookmarkLocations ReadBookmarkLocations(unsigned browsers) {
  TBookmarkLocations where;
  where.Browsers = browsers;
  where.FavoritesFolder = ReadValue(RegRoot::CurrentUser, kShellFolders, "Favorites");
  where.AppDataFolder = ReadValue(RegRoot::CurrentUser, kShellFolders, "AppData");
  where.NavigatorFile =
      ReadValue(RegRoot::CurrentUser, "Software\\Netscape\\Netscape Navigator\\Bookmark List",
                "File Location");
  where.OperaFolder = ReadValue(RegRoot::CurrentUser, "Software\\Opera Software", "Last Directory");
  // Each subkey is one user, whose folder is the subkey's "DirRoot" value.
  TRegistry users(RegRoot::LocalMachine);
  if (users.OpenKeyReadOnly(kNavigatorUsers))
    for (const std::string& user : users.GetKeyNames())
      where.CommunicatorUsers.emplace_back(
          user,
          ReadValue(RegRoot::LocalMachine, std::string(kNavigatorUsers) + "\\" + user, "DirRoot"));
  where.MozillaFolder = files::HomeDir() + ".mozilla\\firefox\\";
  where.ConfigFolder = files::FromNative(
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString());
  return where;
}

// The flags are bits that combine freely: 33 is tbMSIE + tbOpera5 and reads the favourites, the
// Chromium profiles and the Opera 5 hot list. One flag may cover an old store and its modern
// successor.
TBookmarkData CollectBookmarks(const TBookmarkLocations& where) {
  TBookmarkData data;
  if (where.Browsers & tbMSIE) {
    AddFavorites(where, data);
    AddChromium(where, data);
  }
  if (where.Browsers & tbNavigator) AddNavigator(where, data);
  if (where.Browsers & tbCommunicator) AddCommunicator(where, data);
  if (where.Browsers & tbNetscape6) {
    AddNetscape6(where, data);
    AddFirefox(where, data);
  }
  std::string opera = where.OperaFolder;
  // Adds the separator only where it is missing. An empty folder stays empty, so that the tests
  // below skip Opera 5 and 6 instead of looking in the root.
  if (!opera.empty() && opera.back() != '\\' && opera.back() != '/') opera += '\\';
  if (where.Browsers & tbOpera)
    AddOpera(where.WindowsFolder + "opera.ini", "Opera 4 Hotlist", data);
  if (where.Browsers & tbOpera5 && !opera.empty())
    AddOpera(opera + "opera.ini", "Opera 5 Hotlist", data);
  if (where.Browsers & tbOpera6 && !opera.empty())
    AddOpera(opera + "opera6.ini", "Opera 6 Hotlist", data);
  return data;
}
