/*
 * Finds a file's name on disk from a wanted name by comparing letters, not bytes, so the lookups
 * decode disk names to QString first. Inside a TFolderNamesScope, NameIgnoringCase goes through
 * listings shared by the thread, which are checked against the folder's stamp on every call.
 * Outside one it reads the folder each time.
 */
#include "platform/files/casenames.h"

#include <QHashFunctions>
#include <QString>
#include <algorithm>
#include <unordered_map>

#include <dirent.h>
#include <sys/stat.h>

#include "platform/text/wintext.h"

namespace files {
namespace {

// A disk name as the letters it stands for: UTF-8, or the Windows-1251 of a Windows program.
QString AsQt(const std::string& onDisk) { return wintext::PeerToQt(onDisk); }

// The folder's identity and modification time: a change of either means other names.
struct TFolderStamp {
  dev_t device = 0;
  ino_t inode = 0;
  long long modified = 0;
  bool operator==(const TFolderStamp&) const = default;
};

TFolderStamp StampOf(const std::string& folder) {
  struct stat info {};
  if (stat(folder.empty() ? "." : folder.c_str(), &info) != 0) return {};
  return {info.st_dev, info.st_ino, info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec};
}

struct THashOfQt {
  size_t operator()(const QString& text) const { return qHash(text); }
};

}  // namespace

struct TFolderNamesScope::TListings {
  struct TListing {
    TFolderStamp stamp;
    std::unordered_map<QString, std::string, THashOfQt> byFoldedName;  // the first sorted name wins
  };
  std::unordered_map<std::string, TListing> folders;

  const TListing& Of(const std::string& folder) {
    // Taken before the names are read, so a change during the reading can show as a new stamp on
    // the next call.
    const TFolderStamp stamp = StampOf(folder);
    TListing& listing = folders[folder];
    // Inode 0 marks a folder whose status could not be read; its listing is never reused.
    if (listing.stamp == stamp && stamp.inode != 0) return listing;
    listing.stamp = stamp;
    listing.byFoldedName.clear();
    // try_emplace keeps the first of equal keys: of "A.txt" and "a.txt", "A.txt" sorts first by
    // bytes and wins, as in the scan without a scope.
    for (std::string& name : EntryNames(folder))
      listing.byFoldedName.try_emplace(AsQt(name).toCaseFolded(), std::move(name));
    return listing;
  }
};

namespace {
thread_local TFolderNamesScope::TListings* activeListings = nullptr;
}  // namespace

TFolderNamesScope::TFolderNamesScope() {
  // A nested scope leaves FListings empty, so its destructor does not end the outer scope's
  // listings.
  if (activeListings) return;
  FListings = std::make_unique<TListings>();
  activeListings = FListings.get();
}

TFolderNamesScope::~TFolderNamesScope() {
  if (FListings) activeListings = nullptr;
}

std::vector<std::string> EntryNames(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.empty() ? "." : folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string NameIgnoringCase(const std::string& folder, const std::string& wanted) {
  const QString key = QString::fromStdString(wanted);
  if (activeListings) {
    const auto& names = activeListings->Of(folder).byFoldedName;
    const auto found = names.find(key.toCaseFolded());
    return found == names.end() ? std::string() : found->second;
  }
  for (const std::string& name : EntryNames(folder))
    if (AsQt(name).compare(key, Qt::CaseInsensitive) == 0) return name;
  return {};
}

std::string NameInWindowsBytes(const std::string& folder, const std::string& wanted) {
  const QString key = QString::fromStdString(wanted);
  // Reads the folder even inside a scope, since a listing keeps one name per folded key and could
  // hide the exact one.
  for (const std::string& name : EntryNames(folder))
    if (!wintext::IsUtf8(name) && AsQt(name) == key) return name;
  return {};
}

}  // namespace files
