#pragma once
// Names in a native folder matched ignoring letter case, as files written on Windows name them.
// While a TFolderNamesScope lives on a thread, each folder is read once and its names are looked
// up by hash; the folder is read again when its modification time changes.
#include <memory>
#include <string>
#include <vector>

namespace files {

// The names in a native folder as the disk has their bytes, sorted.
std::vector<std::string> EntryNames(const std::string& folder);

// The first of the sorted names in `folder` that stands for the UTF-8 name `wanted` ignoring letter
// case; "" for none. A disk name that is not UTF-8 was written by a Windows program in
// Windows-1251 and stands for its letters.
std::string NameIgnoringCase(const std::string& folder, const std::string& wanted);
// The name in `folder` written by a Windows program in Windows-1251 bytes that spells the UTF-8
// name `wanted` letter for letter, in the same case; "" for none.
std::string NameInWindowsBytes(const std::string& folder, const std::string& wanted);

// Keeps the folders read by NameIgnoringCase on this thread for its lifetime: a loop over many
// files of one folder reads the folder once instead of once per file. Scopes nest.
class TFolderNamesScope {
 public:
  TFolderNamesScope();
  ~TFolderNamesScope();
  TFolderNamesScope(const TFolderNamesScope&) = delete;
  TFolderNamesScope& operator=(const TFolderNamesScope&) = delete;

  struct TListings;

 private:
  std::unique_ptr<TListings> FListings;  // empty in a nested scope
};

}  // namespace files
