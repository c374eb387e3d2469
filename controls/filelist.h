#pragma once
// The parts of a filtered file list: a filter box filled from a file-dialog filter, the files of
// a folder that match a filter's mask, and the clean-up of the names several patterns matched.
#include <string>
#include <vector>

class QComboBox;
class QListWidget;
class QListWidgetItem;

// The mask that matches every file.
inline constexpr const char* kAllFilesMask = "*.*";

// Adds one item per "name|mask|" pair of the filter (Windows-1251), the mask as its data.
void AddFilterItems(QComboBox& box, const std::string& filter);
// The mask of the box's chosen item.
std::string FilterMask(const QComboBox& box);

// The names of the folder's files (hidden ones left out) matching a pattern of the
// ";"-separated mask, sorted ignoring case; a name matched by several patterns stands once for
// each of them.
std::vector<std::string> FolderFileNames(const std::string& folder, const std::string& mask);
// Replaces the list's entries with the names, each shown as files::ShownName shows it.
void SetListNames(QListWidget& list, const std::vector<std::string>& names);
// The name of an entry: the one SetListNames gave it, else its text.
std::string ListName(const QListWidgetItem& item);
// With at least two entries and a mask other than "*.*": each entry equal to the one before it
// is deleted and the first entry is selected.
void RemoveDuplicateEntries(QListWidget& list, const std::string& mask);
