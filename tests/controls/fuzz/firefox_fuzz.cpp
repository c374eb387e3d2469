// Reads arbitrary bytes as a Firefox "profiles.ini" and, after its first zero byte, as the
// bookmark rows of a "places.sqlite" ("id|parent|type|title|url|guid" a line; the database is
// made from them, so that damaged trees, not damaged database pages, are what is tried): the
// profiles are distinct folders, the menus hold no more entries than the rows and nest no deeper
// than the menus may, and the reading stays linear.
#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "controls/bookmarks/bookmarklevels.h"
#include "controls/bookmarks/firefoxbookmarks.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "tests/support/fuzz_env.h"

namespace {

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '|');) fields.push_back(field);
  fields.resize(6);
  return fields;
}

// The database of the rows; the number of rows.
int WritePlaces(const std::string& path, const std::string& rows) {
  sqlite3* db = nullptr;
  if (sqlite3_open(files::ToNative(path).c_str(), &db) != SQLITE_OK) __builtin_trap();
  sqlite3_exec(db,
               "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url TEXT);"
               "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER,"
               " parent INTEGER, position INTEGER, title TEXT, guid TEXT);"
               "BEGIN;",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* place = nullptr;
  sqlite3_stmt* mark = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO moz_places VALUES (?1, ?2)", -1, &place, nullptr);
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO moz_bookmarks VALUES (?1, ?2, ?1, ?3, ?4, ?5, ?6)",
                     -1, &mark, nullptr);
  std::istringstream lines(rows);
  int count = 0, position = 0;
  for (std::string line; std::getline(lines, line); ++position) {
    const std::vector<std::string> f = Fields(line);
    const long long id = std::atoll(f[0].c_str());
    sqlite3_bind_int64(place, 1, id);
    sqlite3_bind_text(place, 2, f[4].c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(place);
    sqlite3_reset(place);
    sqlite3_bind_int64(mark, 1, id);
    sqlite3_bind_int(mark, 2, std::atoi(f[2].c_str()));
    sqlite3_bind_int64(mark, 3, std::atoll(f[1].c_str()));
    sqlite3_bind_int(mark, 4, position);
    sqlite3_bind_text(mark, 5, f[3].c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(mark, 6, f[5].c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(mark) == SQLITE_DONE) ++count;
    sqlite3_reset(mark);
  }
  sqlite3_finalize(place);
  sqlite3_finalize(mark);
  sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return count;
}

// Entries in all, and the deepest nesting of folders.
void Measure(const std::vector<TBookmarkEntry>& entries, int depth, std::size_t& count,
             int& deepest) {
  deepest = std::max(deepest, depth);
  for (const TBookmarkEntry& entry : entries) {
    ++count;
    Measure(entry.Children, depth + 1, count, deepest);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzzenv::Repeated(data, size);
  const std::size_t zero = text.find('\0');
  const std::string ini = text.substr(0, zero);
  const std::string rows = zero == std::string::npos ? "" : text.substr(zero + 1);
  fuzzenv::WithinBound(text.size(), [&] {
    fuzzenv::FreshFolder();

    std::set<std::string> folders;
    for (const bookmarks::TFirefoxProfile& profile :
         bookmarks::FirefoxProfiles(fuzzenv::Write("profiles.ini", ini)))
      if (profile.Folder.empty() || !folders.insert(wintext::LowerCase(profile.Folder)).second)
        __builtin_trap();

    const std::string database = fuzzenv::Path("places.sqlite");
    const int count = WritePlaces(database, rows);
    std::vector<TBookmarkEntry> entries;
    std::string reason;
    if (!bookmarks::ReadPlacesBookmarks(database, entries, reason)) __builtin_trap();
    std::size_t listed = 0;
    int deepest = 0;
    Measure(entries, 0, listed, deepest);
    if (listed > static_cast<std::size_t>(count) || deepest > TBookmarkLevels::kMaxDepth + 1)
      __builtin_trap();
  });
  return 0;
}
