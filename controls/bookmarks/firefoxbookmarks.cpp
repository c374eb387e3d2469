/*
 * Lists Firefox profiles from an ini file and reads the bookmarks of one from its SQLite database.
 * ReadPlacesBookmarks copies the database to a temporary folder, ReadPlaces loads the rows into a
 * map by id, and AddChildren walks that map from the root row, reporting to TBookmarkLevels. The
 * levels are created only after the whole query has succeeded, so a failed read leaves the
 * caller's entries untouched.
 */
#include "controls/bookmarks/firefoxbookmarks.h"

#include <sqlite3.h>

#include <QTemporaryDir>
#include <map>
#include <memory>
#include <set>

#include "controls/bookmarks/bookmarklevels.h"
#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"

namespace bookmarks {

namespace {

// moz_bookmarks.type
constexpr int kUrlType = 1, kFolderType = 2, kSeparatorType = 3;

// One bookmark row with its joined address. An element may exist before its own row is read,
// because a child creates its parent's element; a parent id that has no row keeps type 0 and an
// empty guid.
struct TPlace {
  int type = 0;
  std::string title, url, guid;
  std::vector<long long> children;  // in position order
};
using TPlaces = std::map<long long, TPlace>;

// The caption of a built-in root folder by its id; the stored title otherwise.
std::string FolderCaption(const TPlace& place) {
  static const std::map<std::string, std::string> kRoots = {
      {"menu________", "Меню закладок"_w},
      {"toolbar_____", "Панель закладок"_w},
      {"unfiled_____", "Другие закладки"_w},
      {"mobile______", "Мобильные закладки"_w}};
  const auto root = kRoots.find(place.guid);
  return root != kRoots.end() ? root->second : std::string(place.title);
}

// The children of the place into the levels; each place is visited once (a damaged database
// may hold cycles), and folders nest only so deep.
void AddChildren(const TPlaces& places, const TPlace& folder, TBookmarkLevels& levels,
                 std::set<long long>& seen, int depth) {
  // The caller has already opened this folder, so one past the limit is still reported, only
  // without its children.
  if (depth > TBookmarkLevels::kMaxDepth) return;
  for (const long long id : folder.children) {
    const auto it = places.find(id);
    // seen is shared by the whole walk and holds the root as well, so a folder listing one of its
    // ancestors as a child does not descend again.
    if (it == places.end() || !seen.insert(id).second) continue;
    const TPlace& place = it->second;
    if (place.type == kSeparatorType) {
      levels.Add(TBookmarkEntry::MakeSeparator());
    } else if (place.type == kUrlType && !place.url.empty() && place.url.rfind("place:", 0)) {
      levels.Add(TBookmarkEntry::MakeLink(std::string(place.title), place.url));
    } else if (place.type == kFolderType && place.guid != "tags________") {
      levels.Open(TBookmarkEntry::MakeFolder(FolderCaption(place)));
      AddChildren(places, place, levels, seen, depth + 1);
      levels.Close();
    }
  }
}

// SQLite gives a null pointer for an SQL NULL, from which no std::string may be built; it becomes
// "". The copy is needed because SQLite's buffer does not outlast the next step.
std::string Column(sqlite3_stmt* row, int column) {
  const unsigned char* text = sqlite3_column_text(row, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

// Every bookmark row of the database; false when it cannot be read.
bool ReadPlaces(const std::string& nativeFile, TPlaces& places) {
  sqlite3* db = nullptr;
  const bool opened =
      sqlite3_open_v2(nativeFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  // A failed open can still leave a handle that must be closed, so it gets its owner before the
  // result is tested. Being declared before the finalizer, it is closed after the statement is
  // finalized; sqlite3_close refuses while statements remain.
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);
  sqlite3_stmt* query = nullptr;
  if (!opened || sqlite3_prepare_v2(
                     db,
                     "SELECT b.id, b.parent, b.type, b.title, p.url, b.guid FROM moz_bookmarks b "
                     "LEFT JOIN moz_places p ON b.fk = p.id ORDER BY b.parent, b.position",
                     -1, &query, nullptr) != SQLITE_OK)
    return false;
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(query, &sqlite3_finalize);
  int step;
  while ((step = sqlite3_step(query)) == SQLITE_ROW) {
    const long long id = sqlite3_column_int64(query, 0);
    // Finds the element a child may have created earlier and keeps the children already in it.
    TPlace& place = places[id];
    place.type = sqlite3_column_int(query, 2);
    place.title = Column(query, 3);
    place.url = Column(query, 4);
    place.guid = Column(query, 5);
    // Rows arrive sorted by parent and position, so appending keeps each list in order. Adding the
    // parent's element does not move place, since map elements stay where they are.
    if (const long long parent = sqlite3_column_int64(query, 1); parent != id)
      places[parent].children.push_back(id);
  }
  // Any other result means the query broke off part-way, and the rows read so far count as a
  // failure.
  return step == SQLITE_DONE;
}

}  // namespace

std::vector<TFirefoxProfile> FirefoxProfiles(const std::string& iniPath) {
  std::vector<TFirefoxProfile> profiles;
  if (!FileExists(iniPath)) return profiles;
  std::set<std::string> seen;
  try {
    const TMemIniFile ini(iniPath, TIniCode::Utf8);  // the browser writes UTF-8
    for (const std::string& section : ini.ReadSections()) {
      if (wintext::AsciiLowerCase(section).rfind("profile", 0) != 0) continue;
      std::string path = ini.ReadString(section, "Path", "");
      if (path.empty()) continue;
      for (char& c : path)
        if (c == '/') c = '\\';
      // A missing IsRelative counts as "1", so the path is joined to the ini file's folder:
      // "Profiles/ab" has become "Profiles\ab" by then.
      std::string folder = ExcludeTrailingBackslash(ExpandFileName(
          ini.ReadString(section, "IsRelative", "1") == "1" ? ExtractFilePath(iniPath) + path
                                                            : path));
      if (folder.empty()) folder.push_back('\\');  // the root folder keeps its backslash
      // Compared in lower case; of two sections naming one folder the first gives the profile.
      if (seen.insert(wintext::LowerCase(folder)).second)
        profiles.push_back({std::string(ini.ReadString(section, "Name", "")), folder});
    }
  } catch (const EIniFileError&) {
    // Profiles collected before the error are dropped too.
    return {};
  }
  return profiles;
}

bool ReadPlacesBookmarks(const std::string& path, std::vector<TBookmarkEntry>& entries,
                         std::string& reason) {
  QTemporaryDir copy;
  const QString database = copy.filePath("places.sqlite");
  // The log can hold changes not yet in the main file, and SQLite looks for it beside the database
  // under this suffix. Only the log may be absent; a missing main file reaches CopyFile.
  for (const char* suffix : {"", "-wal"}) {
    const std::string from = path + suffix;
    if ((*suffix && !FileExists(from)) ||
        CopyFile(from, files::FromNative((database + suffix).toStdString()), false))
      continue;
    reason = "файл занят или недоступен"_w;
    return false;
  }
  TPlaces places;
  if (!copy.isValid() || !ReadPlaces(database.toStdString(), places)) {
    reason = "файл повреждён"_w;
    return false;
  }
  TBookmarkLevels levels(entries);
  std::set<long long> seen;
  // The root itself is not opened as a folder, so its children become the top-level entries.
  for (const auto& [id, place] : places)
    if (place.guid == "root________" && seen.insert(id).second)
      AddChildren(places, place, levels, seen, 0);
  return true;
}

}  // namespace bookmarks
